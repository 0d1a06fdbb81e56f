/*
 * Ties each scenario keyword to the function that creates its command. The table pairs the
 * keyword's text with a CreateCommand instance for one class, and the constructor hands the pairs
 * to the registry from top to bottom, so registration follows the table's order. That order gives
 * the index: "addaim" is 0, "animation" is 3 and "delay" is 9. A row inserted higher up shifts the
 * index of every row below it.
 */
#include "game/scenario/cCommandFactory.h"

#include "game/commands/cAddAim.h"
#include "game/commands/cAddInventory.h"
#include "game/commands/cAddItem.h"
#include "game/commands/cAnimationCommand.h"
#include "game/commands/cAnimationLoopCommand.h"
#include "game/commands/cAnimationStopCommand.h"
#include "game/commands/cChangeDialog.h"
#include "game/commands/cClick.h"
#include "game/commands/cClickBut.h"
#include "game/commands/cDelay.h"
#include "game/commands/cDisable.h"
#include "game/commands/cDisableBut.h"
#include "game/commands/cDropInventory.h"
#include "game/commands/cEnable.h"
#include "game/commands/cEnableBut.h"
#include "game/commands/cFlowCommand.h"
#include "game/commands/cGameCommand.h"
#include "game/commands/cHide.h"
#include "game/commands/cHideBut.h"
#include "game/commands/cHideFade.h"
#include "game/commands/cHideFadeBut.h"
#include "game/commands/cHintCommand.h"
#include "game/commands/cIsEnabled.h"
#include "game/commands/cIsInInventory.h"
#include "game/commands/cIsVisible.h"
#include "game/commands/cLocationCommand.h"
#include "game/commands/cMusicCommand.h"
#include "game/commands/cRemoveAim.h"
#include "game/commands/cShow.h"
#include "game/commands/cShowBut.h"
#include "game/commands/cShowFade.h"
#include "game/commands/cShowFadeBut.h"
#include "game/commands/cSoundCommand.h"
#include "game/commands/cSoundEffectsCommand.h"
#include "game/commands/cSoundLoopCommand.h"
#include "game/commands/cSoundStopCommand.h"
#include "game/commands/cState.h"
#include "game/commands/cSubLocation.h"

namespace
{
// One row of the table. The rows fill it by position, so a member added or moved here changes what
// each brace pair means.
struct sKeyword
{
	// Points at a string literal, which lives as long as the program, so the table owns no text
	// and has none to free.
	const char* keyword;
	// The creator fixes the class for the row's keyword; the compiler does not check that the two
	// belong together.
	cCommandFactory::tCreator creator;
};

// A keyword's index is its position here.
const sKeyword kKeywordTable[] = {
	{"addaim", &CreateCommand<cAddAim>},
	{"addinventory", &CreateCommand<cAddInventory>},
	{"additem", &CreateCommand<cAddItem>},
	{"animation", &CreateCommand<cAnimationCommand>},
	{"animation_loop", &CreateCommand<cAnimationLoopCommand>},
	{"animation_stop", &CreateCommand<cAnimationStopCommand>},
	{"changedialog", &CreateCommand<cChangeDialog>},
	{"click", &CreateCommand<cClick>},
	{"click_but", &CreateCommand<cClickBut>},
	{"delay", &CreateCommand<cDelay>},
	{"disable", &CreateCommand<cDisable>},
	{"disable_but", &CreateCommand<cDisableBut>},
	{"dropinventory", &CreateCommand<cDropInventory>},
	{"enable", &CreateCommand<cEnable>},
	{"enable_but", &CreateCommand<cEnableBut>},
	{"hide", &CreateCommand<cHide>},
	{"hide_but", &CreateCommand<cHideBut>},
	{"hidefade", &CreateCommand<cHideFade>},
	{"hidefade_but", &CreateCommand<cHideFadeBut>},
	{"hint", &CreateCommand<cHintCommand>},
	{"isenabled", &CreateCommand<cIsEnabled>},
	{"isininventory", &CreateCommand<cIsInInventory>},
	{"isvisible", &CreateCommand<cIsVisible>},
	{"location", &CreateCommand<cLocationCommand>},
	{"game", &CreateCommand<cGameCommand>},
	{"music", &CreateCommand<cMusicCommand>},
	{"removeaim", &CreateCommand<cRemoveAim>},
	{"show", &CreateCommand<cShow>},
	{"show_but", &CreateCommand<cShowBut>},
	{"showfade", &CreateCommand<cShowFade>},
	{"showfade_but", &CreateCommand<cShowFadeBut>},
	{"sound", &CreateCommand<cSoundCommand>},
	{"sound_effects", &CreateCommand<cSoundEffectsCommand>},
	{"soundloop", &CreateCommand<cSoundLoopCommand>},
	{"soundstop", &CreateCommand<cSoundStopCommand>},
	{"sublocation", &CreateCommand<cSubLocation>},
	{"state", &CreateCommand<cState>},
	{"command", &CreateCommand<cFlowCommand>},
};
}

cCommandFactory::cCommandFactory()
{
	// Including a command's header is not enough to make it known here: a new command needs a row
	// in the table as well.
	for (const sKeyword& entry : kKeywordTable)
		m_registry.Register(entry.keyword, entry.creator);
}
