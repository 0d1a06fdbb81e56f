// The demo's first location built from the generated content: its objects
// sorted, the two cups grouped under one text, the keeper's two poses in
// one set, its scenario started, and the room drawn.

#include "../engine/foundation/ChildProcess.h"
#include "../engine/foundation/TempFolder.h"
#include "../engine/graphics/GraphicsTestSupport.h"
#include "GameProcess.h"

#include "engine/foundation/SettingsStartup.h"
#include "engine/foundation/cMemoryStream.h"
#include "engine/foundation/cXmlDocument.h"
#include "engine/foundation/cXmlNode.h"
#include "engine/foundation/cLog.h"
#include "engine/graphics/GraphicsResourceTypes.h"
#include "engine/resources/cResourceManager.h"
#include "engine/resources/cTextManager.h"
#include "engine/resources/cXmlResource.h"
#include "engine/scene/cCameraObject.h"
#include "engine/scene/cSceneManager.h"
#include "engine/sound/cSoundResource.h"
#include "game/location/cLocationForm.h"
#include "game/play/GameObjectTypes.h"
#include "game/play/cCharacterSet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sys/wait.h>

namespace
{
// Drawn over black, y growing upward, without alpha.
D3DCOLOR PixelAt(const sPixels& pixels, int x, int y)
{
	// Row 0 of the picture is its top, so y is flipped: in a picture 768 high, y = 740 reads row
	// 768 - 1 - 740 = 27. The mask drops alpha, so two pixels compare equal by colour alone.
	return pixels.At(UINT(x), pixels.height - 1 - UINT(y)) & 0xFFFFFF;
}
}

TEST(LocationContent, TheFirstLocationIsARoomToSearch)
{
	cTempFolder folder;
	ASSERT_TRUE(GenerateContent(folder.Work()));
	// The engine's singletons start inside the child process, so their state does not carry over
	// into the tests that run after this one.
	RunInChild([] {
		StartSettingsAndLog("zv2");
		cGraphics* graphics = StartGraphics(1024, 768);
		cTextManager::GetInstance();
		cSceneManager* scene = cSceneManager::GetInstance();
		RegisterGraphicsResourceTypes();
		cSoundResource::RegisterType(*cResourceManager::GetInstance());
		RegisterCharacterType();
		for (const char* source : {"data", "localization"})
			cResourceManager::GetInstance()->AddSource(source);
		cTextManager::GetInstance()->LoadFromXml(cResourceHandle::InitByName<cXmlResource>("strings"));

		cCameraObject* screen = scene->GetDefaultCamera();
		SetScreenCamera(screen->GetCamera());
		// Without the depth test, overlapping pictures cover each other by the order they are
		// drawn in, not by their depth.
		screen->GetCamera().SetDepthTest(false);
		auto* room = new cLocationForm("location1", nullptr);
		// Hanging the form's children under the screen camera's object puts them in the scene that
		// is updated and rendered below.
		room->GetChildList().SetParent(screen, false);

		EXPECT_EQ(room->GetPickableObjects().size(), 8u)
			<< "painting, door, box, chest, the open box and door, the way on and the keeper's set";
		// This one is fatal because group 0 is indexed next.
		ASSERT_EQ(room->GetISpyGroups().size(), 4u);
		EXPECT_EQ(room->GetISpyGroups()[0].text, L"Cup");
		EXPECT_EQ(room->GetISpyGroups()[0].objects.size(), 2u);
		auto* keeper = dynamic_cast<cCharacterSet*>(room->GetChildList().FindChild("keeper"));
		// The cast gives null both when no "keeper" exists and when it is not a character set;
		// either stops here, before the pointer is used.
		ASSERT_NE(keeper, nullptr);
		EXPECT_EQ(keeper->GetMembers().size(), 2u);
		EXPECT_TRUE(room->GetState("") == room->GetState("startup") || room->GetState("") == room->GetState("explore"))
			<< "in its first state until the chain of \"startup\" has run";

		room->Show();
		// The pixel check on the keeper below needs it drawn, whatever visibility the scenario has
		// given it so far.
		keeper->SetVisible(true);
		// Three steps of 0.1 make 0.3 seconds of scene time, by which the form must have reached
		// kWorking.
		for (int frame = 0; frame < 3; ++frame)
			scene->Update(0.1f);
		EXPECT_EQ(room->GetState(), cGameWindow::kWorking);
		graphics->BeginScene();
		scene->Render();
		const sPixels pixels = ReadBackBuffer();
		graphics->EndScene();
		const D3DCOLOR wall = PixelAt(pixels, 512, 740);
		// Blue is the low byte and red is bits 16 to 23. Comparing the two lets the wall's exact
		// shade change as long as it stays more blue than red.
		EXPECT_GT(wall & 0xFF, (wall >> 16) & 0xFF) << "a bluish wall at the top";
		EXPECT_NE(PixelAt(pixels, 880, 400), wall) << "the door";
		EXPECT_NE(PixelAt(pixels, 590, 300), PixelAt(pixels, 590, 320)) << "the keeper against the floor or wall";

		// The log is read last, so it covers building, showing and drawing the room.
		const std::string log = cTempFolder::ReadFile(cLog::GetInstance()->GetFilePath());
		EXPECT_EQ(log.find("not found"), std::string::npos) << log;
		delete room;
	});
}

namespace
{
// Every element name below the node, and for each "location" whether its
// parent is a "command" whose item is "map".
void CollectKeywords(const cXmlNode& node, std::set<std::string>& keywords, bool& locationsAfterMap)
{
	// The walk records children only, so the name of the node first passed in is not collected.
	for (const cXmlNode* child = node.GetFirstChild(); child; child = child->GetNextSibling())
	{
		keywords.insert(child->GetName());
		if (child->GetName() == "location")
		{
			const cXmlNode* item = node.FindChild("item");
			// The flag can only fall from true to false, so one misplaced "location" decides the
			// result for the whole tree. A "location" inside a "command" whose item is named "map"
			// keeps it; one directly under a "click" clears it.
			locationsAfterMap = locationsAfterMap && node.GetName() == "command" && item &&
				GetXmlAttribute(item, "name", "") == "map";
		}
		CollectKeywords(*child, keywords, locationsAfterMap);
	}
}
}

TEST(LocationContent, TheFirstLocationsStoryUsesTheScenarioCommands)
{
	cTempFolder folder;
	ASSERT_TRUE(GenerateContent(folder.Work()));
	const std::string text = cTempFolder::ReadFile(folder.Work() + "/data/locations/location1.xml");
	cMemoryStream stream;
	stream.Write(text.data(), uint32_t(text.size()));
	cXmlDocument document;
	ASSERT_TRUE(document.Load(static_cast<cStream&>(stream)));
	std::set<std::string> keywords;
	// It has to start as true, since the walk only ever ANDs into it. A story without any
	// "location" would leave it true, but the keyword list below requires one.
	bool locationsAfterMap = true;
	CollectKeywords(document.GetRoot(), keywords, locationsAfterMap);
	// A set counts a name as 0 or 1 however often it occurs, and matches it whole: "show_but" does
	// not stand in for "show".
	for (const char* keyword : {"click", "click_but", "show", "hide", "enable", "disable", "showfade", "hidefade",
			 "show_but", "hide_but", "enable_but", "disable_but", "showfade_but", "hidefade_but", "isenabled", "isvisible",
			 "isininventory", "addinventory", "dropinventory", "additem", "addaim", "removeaim", "changedialog", "hint",
			 "animation", "animation_loop", "animation_stop", "sound", "soundloop", "soundstop", "sound_effects", "delay",
			 "music", "game", "command", "location", "state"})
		EXPECT_EQ(keywords.count(keyword), 1u) << keyword;
	EXPECT_TRUE(locationsAfterMap) << "every location follows a map";
}
