// The game-flow command "command" made by the command factory for a real
// location form, with the game panel, the help window, the diary and map
// window and the main menu around it: each sub-command's effect and wait,
// the object paths of "help", the hint marker's event, and the sub-commands
// whose arguments are missing.

#include "../location/LocationTestSupport.h"

#include "engine/foundation/cMemoryStream.h"
#include "engine/foundation/cXmlDocument.h"
#include "game/commands/cFlowCommand.h"
#include "game/panel/cGamePanel.h"
#include "game/play/GameObjectTypes.h"
#include "game/screens/cComicsWindow.h"
#include "game/screens/cDiaryWindow.h"
#include "game/screens/cHelpManager.h"
#include "game/screens/cMovieWindow.h"

#include <functional>
#include <memory>

namespace
{
// The panel's tree includes diary/lines_parent, which the help test looks up by path, and two
// inventory slots, enough for the two items that are combined.
const char* const kPanelScene = R"(
	<object name="menu_button"/>
	<object name="hint_button"/>
	<object name="diary"><object name="lines_parent"><text name="text_items_0"/></object></object>
	<object name="slots_parent">
		<inventory name="inventory_0"><text name="count"/></inventory>
		<inventory name="inventory_1"><text name="count"/></inventory>
	</object>)";

// An items list scene naming a visible hidden object and an object the
// location keeps out of sight.
const char* const kListScene = R"(<text name="text_items_0"/><object name="key"/><object name="chest"/>)";

// Sets up the windows that the sub-commands reach, then builds and shows the form location1. A
// test makes a command with Command, activates it with Run as often as needed, and looks at the
// windows, the form and the progress in between.
class cFlowCommandTest : public LocationTest
{
protected:
	void SetUp() override
	{
		LocationTest::SetUp();
		// The type is registered only if the scene does not know it yet, and before the panel
		// scene, which contains inventory objects, is used.
		if (scene->GetObjectTypeId("inventory") < 0)
			RegisterInventoryType();
		content.AddScene("gamepanel", kPanelScene);
		content.AddScene("find_list", kListScene);
		cSceneObject* effect = new cSceneObject("effect", root());
		new cSceneObject("target", new cSceneObject("rt", effect));
		panel = new cGamePanel(effect);
		help = new cHelpManager(root());
		auto* mapEffect = new cGameWindow("map_effect", root(), false);
		new cSceneObject("target", new cSceneObject("rt", mapEffect));
		diary = new cDiaryWindow(mapEffect);
		SetDiaryWindow(diary);
		mainMenu = new cGameWindow("mainmenu", root(), false);
		SetMainMenuWindow(mainMenu);
		// The form comes last, so that the panel, the help, the diary and the main menu are in
		// place when its scenario runs.
		form = Build("location1");
		form->Show();
	}

	void TearDown() override
	{
		// The commands were made for the form, so they are destroyed before the base class takes
		// the location down.
		commands.clear();
		// The window pointers and the search flags are global and outlive the test; left set, they
		// would reach into the next one.
		SetDiaryWindow(nullptr);
		SetMainMenuWindow(nullptr);
		g_ispyMode = false;
		g_ispyCollecting = false;
		LocationTest::TearDown();
	}

	// A "command" element with the item's attributes, made by the factory
	// for the location and loaded; kept until the test ends.
	cFlowCommand* Command(const std::string& attributes)
	{
		// The attributes are put in unchanged, so name="map" place="2" becomes <command><item
		// name="map" place="2"/></command>.
		const std::string text = "<command><item " + attributes + "/></command>";
		cMemoryStream stream;
		stream.Write(text.data(), uint32_t(text.size()));
		cXmlDocument document;
		EXPECT_TRUE(document.Load(static_cast<cStream&>(stream))) << text;
		auto* command = dynamic_cast<cFlowCommand*>(cCommandFactory::GetInstance()->Create("command", form));
		EXPECT_NE(command, nullptr);
		// What Load writes to stderr is added to the log. The checks in between do not return
		// early, so the capture is always closed again.
		testing::internal::CaptureStderr();
		EXPECT_TRUE(command->Load(document.GetRoot()));
		log += testing::internal::GetCapturedStderr();
		// A preloaded items list scene moves under the panel as the next frame would move it.
		scene->ApplyRequests();
		// The vector owns the command; the returned pointer is valid until TearDown clears it.
		commands.emplace_back(command);
		return command;
	}

	// One activation step: 0 while it waits, 3 once it has finished.
	static int Run(cScenarioCommand* command)
	{
		// The command may name a successor here, but the tests look only at the return code.
		cScenarioCommand* out = nullptr;
		return command->Run(out);
	}

	cSceneObject* Object(const std::string& path) { return form->FindObject(path); }

	cGamePanel* panel = nullptr;
	cHelpManager* help = nullptr;
	cDiaryWindow* diary = nullptr;
	cGameWindow* mainMenu = nullptr;
	cLocationForm* form = nullptr;
	std::vector<std::unique_ptr<cScenarioCommand>> commands;
};

constexpr int kWaits = cScenarioCommand::kRunning;
constexpr int kDone = cScenarioCommand::kBranchDone;
}

// A row's preparation runs before its command is even loaded, then one activation must finish the
// command. The rows share one form and one progress record, so those that depend on a starting
// value set it themselves.
TEST_F(cFlowCommandTest, SubCommandsActAndFinishAtOnce)
{
	const struct
	{
		const char* item;
		std::function<void()> before;
		std::function<void()> check;
	} rows[] = {
		{R"(name="show_panel")", [&] { panel->SetVisible(false); progress.cursorObjects = {"shelf.book"}; },
			[&] {
				EXPECT_TRUE(panel->IsVisible());
				EXPECT_TRUE(progress.panelShown);
				// Showing the panel must leave the objects attached to the cursor in the record.
				EXPECT_EQ(progress.cursorObjects, std::vector<std::string>{"shelf.book"});
			}},
		{R"(name="show_panel")", [&] { panel->Show(); progress.panelShown = false; },
			[&] { EXPECT_FALSE(progress.panelShown) << "a visible panel is left alone"; }},
		{R"(name="hide_panel")", [&] { panel->Show(); panel->SetState(cGameWindow::kWorking); progress.panelShown = true; },
			[&] {
				EXPECT_FALSE(panel->IsVisible());
				// Hiding is recorded along with the visible change; the next row shows that a
				// panel still appearing stays visible.
				EXPECT_FALSE(progress.panelShown);
			}},
		{R"(name="hide_panel")", [&] { panel->Show(); panel->SetState(cGameWindow::kAppear); },
			[&] { EXPECT_TRUE(panel->IsVisible()) << "only a working panel hides"; }},
		{R"(name="fly_start" from="chest")", [] {}, [&] { EXPECT_EQ(form->GetFlyStartName(), "chest"); }},
		{R"(name="fly_start")", [&] { form->SetFlyStartName("chest"); },
			[&] { EXPECT_EQ(form->GetFlyStartName(), ""); }},
		{R"(name="fill_hint")", [&] { progress.hintCharge = 0.2f; }, [&] { EXPECT_EQ(progress.hintCharge, 1.0f); }},
		{R"(name="add_to_cursor" path="shelf.book.page")", [&] { progress.cursorObjects.clear(); },
			[&] { EXPECT_EQ(progress.cursorObjects, std::vector<std::string>{"shelf.book.page"}); }},
		{R"(name="remove_cursor" path="shelf.vase")",
			[&] {
				// Both objects go in through the form, so that removing shelf.vase has another
				// entry to leave alone. Without a path, the following row removes whatever is
				// attached.
				progress.cursorObjects.clear();
				form->AddToCursor("shelf.book");
				form->AddToCursor("shelf.vase");
			},
			[&] { EXPECT_EQ(progress.cursorObjects, std::vector<std::string>{"shelf.book"}); }},
		{R"(name="remove_cursor")", [&] { form->AddToCursor("shelf.vase"); },
			[&] { EXPECT_TRUE(progress.cursorObjects.empty()); }},
		{R"(name="combine" a="hook" b="rope")",
			[&] {
				// Both parts have to be in the inventory before they can be combined.
				panel->AddInventoryItem(cMatrix::Identity(), "rope", 1, false);
				panel->AddInventoryItem(cMatrix::Identity(), "hook", 1, false);
			},
			[&] { EXPECT_EQ(progress.GetItemCount("rope"), 0) << "the rope went into the combination"; }},
		{R"(name="enable_ispy_help")", [] {}, [&] { EXPECT_TRUE(form->IsIspyHelpEnabled()); }},
		{R"(name="restart_game")", [] {}, [&] { EXPECT_TRUE(progress.restartPending); }},
		{R"(name="ispy" mode="random" count="2" groups="1")", [] {},
			[&] {
				// The two objects to find are taken from a single group, so the target count is 2
				// while the number of groups is 1.
				EXPECT_EQ(form->GetIspyTargetCount(), 2);
				EXPECT_EQ(form->GetActiveISpyGroups().size(), 1u);
			}},
		{R"(name="ispy" mode="start" list="find_list")", [] {},
			[&] {
				// The list scene names key and chest, but only key can be found in the location,
				// so one target remains. The picture of key in the list is hidden as well.
				EXPECT_TRUE(g_ispyMode);
				EXPECT_EQ(progress.ispyListName, "find_list");
				EXPECT_EQ(form->GetIspyTargetCount(), 1) << "the chest is out of sight";
				ASSERT_EQ(form->GetActiveISpyGroups().size(), 1u);
				EXPECT_EQ(form->GetActiveISpyGroups()[0].objects[0]->GetName(), "key");
				EXPECT_FALSE(panel->GetIspyList("find_list")->GetChildList().FindChild("key")->IsVisible());
			}},
		{R"(name="ispy" mode="stop")", [&] { g_ispyMode = true; }, [&] { EXPECT_FALSE(g_ispyMode); }},
		{R"(name="ispy" mode="dance")", [] {}, [&] { EXPECT_FALSE(g_ispyMode); }},
		{R"(name="dance")", [] {}, [&] { EXPECT_TRUE(form->IsShown()); }},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.item);
		row.before();
		EXPECT_EQ(Run(Command(row.item)), kDone);
		row.check();
		// Reset drops the listed groups and the flag is cleared by hand, so a search begun in one
		// row does not show up in the next.
		form->Reset();
		g_ispyMode = false;
	}
}

// The first activation opens the window and turns the ambient sounds off, later ones wait, and the
// one that finds the window no longer waiting turns the sounds on again and finishes.
TEST_F(cFlowCommandTest, CutScenesWaitForTheirWindowWithTheAmbientSoundsOff)
{
	for (const auto& [item, scene] : {std::pair {R"(name="comics" scene="intro")", "intro"},
			 {R"(name="movie" scene="ending" how="notclick")", "ending"}})
	{
		SCOPED_TRACE(item);
		cFlowCommand* command = Command(item);
		// The window is a child of the location and bears the name of its scene. It exists before
		// Run, so activation only has to show it.
		auto* window = dynamic_cast<cGameWaitDialog*>(form->GetChildList().FindChild(scene));
		ASSERT_NE(window, nullptr) << "built when the scenario was read";
		EXPECT_EQ(Run(command), kWaits);
		EXPECT_EQ(command->GetWaitWindow(), window);
		EXPECT_TRUE(window->IsVisible());
		EXPECT_FALSE(form->IsAmbientOn());
		EXPECT_EQ(Run(command), kWaits);
		// This stands in for the player reaching the end of the scene.
		window->SetWaiting(false);
		EXPECT_EQ(Run(command), kDone);
		EXPECT_TRUE(form->IsAmbientOn());
	}
	// The pointer is taken before the second command is made, so the changed flag proves that the
	// new command uses the same window and sets its mode afresh.
	auto* movie = dynamic_cast<cMovieWindow*>(form->GetChildList().FindChild("ending"));
	EXPECT_TRUE(movie->IsNotClicked());
	Run(Command(R"(name="movie" scene="ending" how="click")"));
	EXPECT_FALSE(movie->IsNotClicked());
}

// The map's wait ends in the tick that opens it: the diary's Show clears
// its waiting, so a following "location" runs while the location hides.
TEST_F(cFlowCommandTest, TheMapOpensTheDiaryAndGoesOnAtOnce)
{
	// Places are numbered from 1 in the scenario and stored from 0, so place 2 is the entry 1. It
	// moves from the middle to the end, giving 0, 3, 1.
	progress.mapPlaces = {0, 1, 3};
	cFlowCommand* command = Command(R"(name="map" place="2")");
	EXPECT_EQ(Run(command), kDone);
	EXPECT_EQ(command->GetWaitWindow(), diary);
	EXPECT_TRUE(diary->IsVisible());
	EXPECT_EQ(diary->GetSortKey(), 0);
	EXPECT_EQ(diary->GetTransform().GetLocalMatrix()._43, -50.0f);
	EXPECT_EQ(progress.mapPlaces, (std::vector<int>{0, 3, 1})) << "place 2 opened again, last";
	EXPECT_EQ(diary->GetRevealPhase(), 1);
	EXPECT_FALSE(form->IsShown());
	EXPECT_FALSE(form->IsAmbientOn()) << "the ambient sounds stay off after the map";
	// A second record is loaded under the player's name to read what was really saved. Load takes
	// no name, so it has to be set first.
	cPlayerProgress saved;
	saved.SetName(L"tester");
	ASSERT_TRUE(saved.Load());
	EXPECT_EQ(saved.mapPlaces, progress.mapPlaces) << "the profile was saved";
}

// A location whose first tick after showing reaches "map" opens the map
// for viewing, though the diary last showed a location loading.
TEST_F(cFlowCommandTest, AMapAtTheFirstTickOfAShownLocationOpensForViewing)
{
	// The startup state jumps straight to "maps", so the map is reached without any waiting step
	// in between.
	resources.Add("xml", "atlas", BytesOf(R"(<scenario>
		<state name="startup"><step><item name="boot" goto="maps"/></step></state>
		<state name="maps"><command><item name="map" place="1"/></command></state></scenario>)"));
	cLocationForm* atlas = Build("atlas");
	// The diary is left in loading mode on purpose; opening the map has to switch it back.
	diary->SetNextMode(true);
	// No frame is run after this call, so showing the location must itself carry the scenario as
	// far as the map.
	atlas->Show();
	EXPECT_TRUE(diary->IsVisible());
	EXPECT_FALSE(diary->IsLoadingMode());
}

// The main menu appears and the location hides within the one activation, with no window to wait
// for.
TEST_F(cFlowCommandTest, BackToTheMainMenuLeavesTheLocationAtOnce)
{
	EXPECT_EQ(Run(Command(R"(name="back_mmenu")")), kDone);
	EXPECT_TRUE(mainMenu->IsVisible());
	EXPECT_FALSE(form->IsShown());
	EXPECT_TRUE(g_scenarioChange) << "the location turns transparent at once";
}

// The showing in SetUp allows the first success. That success uses it up, so the command ends its
// branch until the form is shown again.
TEST_F(cFlowCommandTest, OnShowSucceedsOnceAfterEachShowing)
{
	cFlowCommand* command = Command(R"(name="onshow")");
	EXPECT_EQ(Run(command), kDone);
	EXPECT_EQ(Run(command), cScenarioCommand::kNoBranch);
	EXPECT_EQ(Run(command), cScenarioCommand::kNoBranch);
	form->Show();
	EXPECT_EQ(Run(command), kDone);
	EXPECT_EQ(Run(command), cScenarioCommand::kNoBranch);
}

// A path with "loc:" or without a prefix is looked up in the location, and one with "gpanel:" in
// the panel. Slashes and backslashes both separate the names.
TEST_F(cFlowCommandTest, HelpPointsAtResolvedObjectsAndWaitsForTheHelpWindow)
{
	cFlowCommand* command = Command(R"(name="help" arrow="rt" key="first_door" at="loc:door" target="gpanel:diary\lines_parent")");
	EXPECT_EQ(command->ResolveObject("door"), Object("door"));
	EXPECT_EQ(command->ResolveObject("loc:shelf.book"), Object("shelf.book"));
	cSceneObject* lines = panel->GetChildList().FindByPath("diary/lines_parent");
	EXPECT_EQ(command->ResolveObject("gpanel:diary/lines_parent"), lines);
	EXPECT_EQ(command->ResolveObject("gpanel:diary\\lines_parent"), lines);
	// None of these resolve: menu_button exists on the panel, but without the prefix it is sought
	// in the location, and "room:" is not a known prefix.
	for (const char* none : {"", "loc:", "loc:nothing", "gpanel:nothing", "room:door", "menu_button"})
		EXPECT_EQ(command->ResolveObject(none), nullptr) << none;

	EXPECT_EQ(Run(command), kWaits);
	EXPECT_TRUE(help->IsActive());
	EXPECT_EQ(help->GetTarget(), lines);
	EXPECT_EQ(Run(command), kWaits);
	// Hiding the help window is what ends the wait; the activation before it shows that the
	// command does not finish on its own.
	help->Hide();
	EXPECT_EQ(Run(command), kDone);
	// Three arguments: no target.
	EXPECT_EQ(Run(Command(R"(name="help" arrow="rt" key="" at="door")")), kWaits);
	EXPECT_EQ(help->GetTarget(), nullptr);
}

// Something must be listed before a search can start, so one object is listed first. The global
// flag then decides how long the command waits.
TEST_F(cFlowCommandTest, ASearchWaitsUntilItEnds)
{
	Run(Command(R"(name="ispy" mode="random" count="1" groups="1")"));
	cFlowCommand* collect = Command(R"(name="ispy" mode="collect")");
	EXPECT_EQ(Run(collect), kWaits);
	EXPECT_TRUE(g_ispyCollecting);
	EXPECT_EQ(Run(collect), kWaits);
	// Clearing the flag plays the part of the search coming to its end.
	g_ispyCollecting = false;
	EXPECT_EQ(Run(collect), kDone);
	// Nothing listed: no search starts.
	form->Reset();
	// The same command is run again on an empty list and finishes at once, without setting the
	// flag.
	EXPECT_EQ(Run(collect), kDone);
	EXPECT_FALSE(g_ispyCollecting);
}

// The event takes its position from the event context but not the item: "rope" is put there to
// show that it is left out.
TEST_F(cFlowCommandTest, AHintMarksTheClickedObjectWithoutAnItem)
{
	cFlowCommand* hint = Command(R"(name="hint" ignored="x")");
	EXPECT_EQ(Run(hint), kDone);
	ResetEventContext();
	GetEventContext().position = cVector3d(10, 20, 30);
	GetEventContext().item = "rope";
	std::vector<cScenarioEvent> events;
	hint->CollectEvents(events, false);
	ASSERT_EQ(events.size(), 1u);
	EXPECT_EQ(events[0].kind, cScenarioEvent::kUseItem);
	EXPECT_EQ(events[0].object, "");
	EXPECT_EQ(events[0].item, "");
	EXPECT_EQ(events[0].position.x, 10);
	EXPECT_EQ(events[0].position.y, 20);
	EXPECT_EQ(events[0].position.z, 30);
	std::vector<cScenarioEvent> none;
	// Another sub-command adds no event, so the marker belongs to "hint" alone.
	Command(R"(name="show_panel")")->CollectEvents(none, false);
	EXPECT_TRUE(none.empty());
}

// A sub-command without the arguments it reads takes them as empty texts.
TEST_F(cFlowCommandTest, MissingArgumentsReadAsEmptyTexts)
{
	// Each row gives the code expected from a single activation; only "help" waits, since it opens
	// its window even with nothing to point at.
	const struct
	{
		const char* item;
		int code;
		std::function<void(cFlowCommand*)> check;
	} rows[] = {
		{R"(name="comics")", kDone, [](cFlowCommand* c) { EXPECT_EQ(c->GetWaitWindow(), nullptr); }},
		{R"(name="movie")", kDone, [](cFlowCommand* c) { EXPECT_EQ(c->GetWaitWindow(), nullptr); }},
		{R"(name="add_to_cursor")", kDone, [&](cFlowCommand*) { EXPECT_TRUE(progress.cursorObjects.empty()); }},
		{R"(name="ispy")", kDone,
			[&](cFlowCommand*) {
				EXPECT_FALSE(g_ispyMode);
				EXPECT_FALSE(g_ispyCollecting);
				EXPECT_TRUE(form->GetActiveISpyGroups().empty());
			}},
		{R"(name="ispy" mode="random")", kDone, [&](cFlowCommand*) { EXPECT_TRUE(form->GetActiveISpyGroups().empty()); }},
		{R"(name="help")", kWaits,
			[&](cFlowCommand*) {
				EXPECT_TRUE(help->IsActive()) << "a hint without keys and object";
				EXPECT_EQ(help->GetTarget(), nullptr);
				help->Hide();
			}},
		{R"(name="map")", kDone,
			[&](cFlowCommand*) {
				// A missing place reads as 0, which matches no place, so the list keeps its order
				// and nothing is revealed.
				EXPECT_EQ(progress.mapPlaces, (std::vector<int>{0, 1}));
				EXPECT_EQ(diary->GetRevealPhase(), 0) << "\"complete\" 0 opens nothing";
				// The map has hidden the location, so it is shown again before the commands that
				// follow.
				form->Show();
			}},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.item);
		// The places are set again for every row, so the map row can expect exactly 0 and 1.
		progress.mapPlaces = {0, 1};
		cFlowCommand* command = Command(row.item);
		EXPECT_EQ(Run(command), row.code);
		row.check(command);
	}

	// A path naming no object is forgotten as written; the others stay attached.
	form->AddToCursor("shelf.book");
	// The path is put straight into the record, ahead of shelf.book, because it names no object
	// that the form could attach.
	progress.cursorObjects.insert(progress.cursorObjects.begin(), "attic.chest");
	EXPECT_EQ(Run(Command(R"(name="remove_cursor" path="attic.chest")")), kDone);
	EXPECT_EQ(progress.cursorObjects, std::vector<std::string>{"shelf.book"});
	// A path that is not in the list removes nothing. It is not treated like a missing path, which
	// would clear the whole list.
	EXPECT_EQ(Run(Command(R"(name="remove_cursor" path="attic.lamp")")), kDone);
	EXPECT_EQ(progress.cursorObjects, std::vector<std::string>{"shelf.book"});
}
