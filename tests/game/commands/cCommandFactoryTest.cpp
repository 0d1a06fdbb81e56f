/*
 * Checks the table that turns scenario keywords into command objects: each keyword's index, the
 * name of the command made from it, and what registering a keyword twice does. Both tests use the
 * one shared factory, and what the second registers stays there, which the first tolerates because
 * new keywords go to the end.
 */
#include "game/commands/cHide.h"
#include "game/commands/cShow.h"
#include "game/scenario/ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CommandFactory, EveryKeywordOfTheTableMakesItsCommand)
{
	// The order matters as much as the names, since a keyword's position here must equal its index
	// in the registry.
	const char* const table[] = {"addaim", "addinventory", "additem", "animation", "animation_loop", "animation_stop",
		"changedialog", "click", "click_but", "delay", "disable", "disable_but", "dropinventory", "enable", "enable_but",
		"hide", "hide_but", "hidefade", "hidefade_but", "hint", "isenabled", "isininventory", "isvisible", "location",
		"game", "music", "removeaim", "show", "show_but", "showfade", "showfade_but", "sound", "sound_effects",
		"soundloop", "soundstop", "sublocation", "state", "command"};
	const cCommandFactory* factory = Singletone<cCommandFactory>::GetInstance();
	int index = 0;
	for (const char* keyword : table)
	{
		EXPECT_EQ(factory->GetRegistry().GetIndex(keyword), index++) << keyword;
		std::unique_ptr<cScenarioCommand> command(factory->Create(keyword, nullptr));
		ASSERT_TRUE(command) << keyword;
		EXPECT_EQ(command->GetName(), keyword);
	}
	// Keywords are matched exactly, including case and spaces, and an unknown one gives null.
	for (const char* keyword : {"Show", "SHOW", "state_declaration", "item", "", "show "})
		EXPECT_EQ(factory->Create(keyword, nullptr), nullptr) << keyword;
}

TEST(CommandFactory, ARepeatedKeywordKeepsItsCommandAndTakesNoIndex)
{
	cCommandFactory* factory = Singletone<cCommandFactory>::GetInstance();
	const cCommandFactory::tRegistry& registry = factory->GetRegistry();
	int next = 0;
	// The first index without a creator is the next free one.
	while (registry.GetCreator(next))
		++next;
	// Had the second registration of "show" won or used up an index, the cast to cShow would fail
	// or "repeat_probe" would land one place later.
	factory->Register("show", &CreateCommand<cHide>);
	factory->Register("repeat_probe", &CreateCommand<cHide>);
	EXPECT_EQ(registry.GetIndex("repeat_probe"), next);
	EXPECT_EQ(registry.GetName(next), "repeat_probe");
	EXPECT_EQ(registry.GetCreator(next + 1), nullptr);
	std::unique_ptr<cScenarioCommand> show(factory->Create("show", nullptr));
	EXPECT_NE(dynamic_cast<cShow*>(show.get()), nullptr);
}
