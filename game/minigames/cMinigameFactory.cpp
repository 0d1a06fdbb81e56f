/*
 * Ties each minigame name to a function that builds its class, so that callers need only the name
 * and a parent. The constructor copies the fixed table into the registry, which means the built-in
 * names are present before the first Create or outside Register call. Create then looks the name
 * up in the registry and runs the creator found there. Adding a minigame takes its include and one
 * table row.
 */
#include "game/minigames/cMinigameFactory.h"

#include "engine/foundation/cLog.h"
#include "game/minigames/cMinigameBag.h"
#include "game/minigames/cMinigameCodeEnter1.h"
#include "game/minigames/cMinigameCodeEnter2.h"
#include "game/minigames/cMinigameComputer.h"
#include "game/minigames/cMinigameConnectors.h"
#include "game/minigames/cMinigameDevice.h"
#include "game/minigames/cMinigameFaces.h"
#include "game/minigames/cMinigameFan.h"
#include "game/minigames/cMinigameFingers.h"
#include "game/minigames/cMinigameGlass.h"
#include "game/minigames/cMinigameGlobe.h"
#include "game/minigames/cMinigameHammer.h"
#include "game/minigames/cMinigameKey.h"
#include "game/minigames/cMinigameL10Terminal.h"
#include "game/minigames/cMinigameL6Box.h"
#include "game/minigames/cMinigameLock.h"
#include "game/minigames/cMinigamePeriscope.h"
#include "game/minigames/cMinigamePhone.h"
#include "game/minigames/cMinigamePicture.h"
#include "game/minigames/cMinigamePlatens.h"
#include "game/minigames/cMinigameSafe.h"
#include "game/minigames/cMinigameSkull.h"
#include "game/minigames/cMinigameStatue.h"
#include "game/minigames/cMinigameTerminal.h"
#include "game/minigames/cMinigameTower.h"
#include "game/minigames/cMinigameTriangles.h"
#include "game/minigames/cMinigameTube.h"
#include "game/minigames/cMinigameWire.h"

namespace
{
// One table row. The creator is a plain function pointer, so the table needs no objects of the
// minigame classes.
struct sMinigameName
{
	const char* name;
	// CreateMinigame picks the constructor at compile time: a class that can be built from the
	// parent alone, such as cMinigameFaces, gets no name passed, while the others receive the
	// registered one. It allocates without throwing, so a failed allocation gives null.
	cMinigameFactory::tCreator creator;
};

// A name's index is its position here.
const sMinigameName kMinigameTable[] = {
	{"hammer", &CreateMinigame<cMinigameHammer>},
	{"statue", &CreateMinigame<cMinigameStatue>},
	{"bag", &CreateMinigame<cMinigameBag>},
	{"connectors", &CreateMinigame<cMinigameConnectors>},
	{"wire", &CreateMinigame<cMinigameWire>},
	{"key", &CreateMinigame<cMinigameKey>},
	{"periscope", &CreateMinigame<cMinigamePeriscope>},
	{"platens", &CreateMinigame<cMinigamePlatens>},
	{"glass", &CreateMinigame<cMinigameGlass>},
	{"globe", &CreateMinigame<cMinigameGlobe>},
	{"faces", &CreateMinigame<cMinigameFaces>},
	{"tower", &CreateMinigame<cMinigameTower>},
	{"triangles", &CreateMinigame<cMinigameTriangles>},
	{"picture", &CreateMinigame<cMinigamePicture>},
	{"skull", &CreateMinigame<cMinigameSkull>},
	{"device", &CreateMinigame<cMinigameDevice>},
	{"tube", &CreateMinigame<cMinigameTube>},
	{"fingers", &CreateMinigame<cMinigameFingers>},
	{"terminal", &CreateMinigame<cMinigameTerminal>},
	{"l6_box", &CreateMinigame<cMinigameL6Box>},
	{"computer", &CreateMinigame<cMinigameComputer>},
	{"code_enter1", &CreateMinigame<cMinigameCodeEnter1>},
	{"code_enter2", &CreateMinigame<cMinigameCodeEnter2>},
	{"l10_terminal", &CreateMinigame<cMinigameL10Terminal>},
	{"phone", &CreateMinigame<cMinigamePhone>},
	{"safe", &CreateMinigame<cMinigameSafe>},
	{"fan", &CreateMinigame<cMinigameFan>},
	{"lock", &CreateMinigame<cMinigameLock>},
};
}

cMinigameFactory::cMinigameFactory()
{
	// Going through the table in order keeps row and index equal: "faces" is the eleventh row and
	// gets index 10. Inserting a row in the middle shifts the indices of all rows after it.
	for (const sMinigameName& entry : kMinigameTable)
		m_registry.Register(entry.name, entry.creator);
}

cMinigame* cMinigameFactory::Create(const std::string& name, cSceneObject* parent) const
{
	// A negative index means the name is not registered. This branch only writes the log line; the
	// call below still runs and gives the null result.
	if (m_registry.GetIndex(name) < 0)
		LOG(2, "Unknown minigame '%s'", name.c_str());
	// The name is passed twice: first as the key to look up, then as the argument handed to the
	// creator.
	return m_registry.Create(name, name, parent);
}
