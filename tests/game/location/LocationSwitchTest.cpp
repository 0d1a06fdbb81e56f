// Moving between locations on the loader thread: a location left and
// entered again, in one run and after a restart of the process, comes back
// as it was left; without the thread the main thread builds the forms; a
// change asked for during a load waits for it; the left
// form goes exactly once; the hourglass shows while a form is built; the
// form joins the effect window's target and warns when nothing will show
// it; and a form stores itself at its deletion only into the progress of
// the player it was built for.

#include "LocationSwitchSupport.h"

#include "../../engine/foundation/ChildProcess.h"
#include "../../engine/foundation/RefusedThreads.h"

#include "app/GameMain.h"
#include "engine/foundation/cConfig.h"
#include "engine/input/cCursorManager.h"
#include "engine/sound/cSoundManager.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cProfileManager.h"
#include "game/screens/cDiaryWindow.h"

#include <algorithm>
#include <filesystem>

namespace
{
// Counts the forms whose destructor ran.
int s_formsDeleted = 0;

void CountDeletion(cSceneObject*)
{
	++s_formsDeleted;
}

// Starts the first location as the game's start does, without the diary.
bool Enter(cLocationSwitcher& switcher, const std::string& name)
{
	cLocationLoaderThread::Load(name, false);
	return cLocationSwitcher::WaitFor(name, [&] { switcher.Frame(0.02f); });
}

// The current form, counted when it is deleted.
cLocationForm* Current()
{
	g_currentLocation->BindEvent("on_delete", cSceneObject::tEvent(MakeFunctionDelegate(&CountDeletion)));
	return g_currentLocation;
}

cSceneObject* Find(const std::string& path)
{
	return g_currentLocation->GetChildList().FindByPath(path);
}

// What the player did in the first room and in the second.
void ChangeFirstRoom()
{
	Find("chest")->SetVisible(true);
	Find("shelf/vase")->SetEnabled(false);
}

void ChangeSecondRoom()
{
	Find("lamp")->GetMotions().PlayByName("swing");
	Find("lamp/flame")->GetAnimations().PlayByName("glow");
	Find("drawer")->SetVisible(true);
	Find("drawer")->SetEnabled(true);
}

// The rooms as they were left; the scenario went on from where it was.
void ExpectFirstRoomRestored()
{
	EXPECT_TRUE(Find("chest")->IsVisible());
	EXPECT_FALSE(Find("shelf/vase")->IsEnabled());
	EXPECT_TRUE(Find("door")->IsVisible());
	EXPECT_EQ(g_currentLocation->GetStateName(), "explore");
}

void ExpectSecondRoomRestored()
{
	const cMotionPlayer* player = Find("lamp")->GetMotions().GetPlayer();
	ASSERT_NE(player, nullptr);
	EXPECT_TRUE(player->IsPlaying());
	EXPECT_EQ(player->GetCurrentClipName(), "swing");
	EXPECT_EQ(Probe(Find("lamp/flame")).animation, "glow");
	EXPECT_TRUE(Probe(Find("lamp/flame")).playing);
	EXPECT_FALSE(Probe(Find("lamp")).playing) << "the lamp itself was not glowing";
	EXPECT_TRUE(Find("drawer")->IsVisible());
	EXPECT_TRUE(Find("drawer")->IsEnabled());
	EXPECT_EQ(g_currentLocation->GetStateName(), "stay");
}

// The step commands that ran, without the long waits of the rooms.
std::string StartsRun()
{
	std::string starts;
	for (const std::string& step : Trace())
		if (step == "boot!" || step == "arrive!")
			starts += step;
	Trace().clear();
	return starts;
}

// A fresh process's world: the application object first, as the game makes
// it, so that it outlives the sound manager's thread at the end.
void StartProcess()
{
	Singletone<cWin32Application>::GetInstance();
}

int FormsIn(cSceneObject* parent)
{
	int forms = 0;
	for (cSceneObject* child : parent->GetChildList().GetChildren())
		forms += dynamic_cast<cLocationForm*>(child) ? 1 : 0;
	return forms;
}

class LocationSwitchTest : public LocationTest
{
protected:
	void SetUp() override
	{
		StartProcess();
		LocationTest::SetUp();
		AddSecondRoom(world);
		s_formsDeleted = 0;
	}

	// A few frames more for the deletions the last frame marked.
	void Settle()
	{
		for (int i = 0; i < 3; ++i)
			switcher.Frame(0.02f);
	}

	cLocationSwitcher switcher;
};
}

TEST_F(LocationSwitchTest, LeftLocationsComeBackAsTheyWereLeft)
{
	ASSERT_TRUE(Enter(switcher, "location1"));
	EXPECT_EQ(StartsRun(), "boot!");
	Current();
	ChangeFirstRoom();

	ASSERT_TRUE(switcher.SwitchTo("location2"));
	Current();
	EXPECT_EQ(StartsRun(), "arrive!");
	ChangeSecondRoom();

	ASSERT_TRUE(switcher.SwitchTo("location1"));
	Current();
	ExpectFirstRoomRestored();

	ASSERT_TRUE(switcher.SwitchTo("location2"));
	Current();
	ExpectSecondRoomRestored();
	EXPECT_EQ(StartsRun(), "") << "restored, not started again";

	Settle();
	EXPECT_EQ(s_formsDeleted, 3) << "each left form once";
	EXPECT_EQ(FormsIn(root()), 1);
	EXPECT_EQ(root()->GetChildList().FindChild("location2"), g_currentLocation);
	EXPECT_EQ(progress.currentLocation, "location2");
	EXPECT_EQ(switcher.entered, std::vector<std::string>({"location1", "location2", "location1", "location2"}));
}

// When the system refuses the loader thread the main thread builds the
// form, one long frame: the game's start goes on, the diary shown for it
// lets the player on, a change of location goes on too, and no load is
// left marked running.
TEST_F(LocationSwitchTest, WithoutALoaderThreadTheMainThreadBuildsTheForm)
{
	// The diary's music: the sound manager is made with its own thread.
	Singletone<cSoundManager>::GetInstance();
	content.AddScene("diary", "<button name=\"close\"/>");
	auto* mapEffect = new cGameWindow("map_effect", root(), false);
	new cSceneObject("target", new cSceneObject("rt", mapEffect));
	auto* diary = new cDiaryWindow(mapEffect);
	SetDiaryWindow(diary);
	cRefusedThreads refusal;
	testing::internal::CaptureStderr();
	StartGame(nullptr);
	EXPECT_FALSE(g_locationLoading);
	for (int frame = 0; frame < 200 && diary->GetState() != cGameWindow::kWorking; ++frame)
		switcher.Frame(0.02f);
	EXPECT_EQ(diary->GetState(), cGameWindow::kWorking);
	EXPECT_TRUE(diary->IsLoaded());
	cSceneObject* close = diary->GetChildList().FindChild("close");
	EXPECT_TRUE(close->IsEnabled());
	close->GetEvents()["on_click"].Invoke(close);
	EXPECT_NE(diary->GetState(), cGameWindow::kWorking) << "the diary lets the player on";
	const bool entered = cLocationSwitcher::WaitFor("location1", [&] { switcher.Frame(0.02f); });
	const bool switched = entered && switcher.SwitchTo("location2");
	const std::string logged = testing::internal::GetCapturedStderr();
	SetDiaryWindow(nullptr);
	ASSERT_TRUE(entered);
	EXPECT_TRUE(switched);
	EXPECT_FALSE(g_locationLoading);
	for (const char* name : {"location1", "location2"})
		EXPECT_NE(logged.find("Location '" + std::string(name) + "' is built on the main thread"), std::string::npos)
			<< logged;
	EXPECT_EQ(switcher.entered, std::vector<std::string>({"location1", "location2"}));
}

TEST(LocationSwitch, LocationsComeBackAfterARestart)
{
	cTempFolder shared;
	const std::string folder = cTempFolder::EnginePath(shared.Work());
	// One run of the game: each room is changed and left, the second at
	// the game's end.
	RunInChild([&] {
		StartProcess();
		cLocationWorld world;
		AddSecondRoom(world);
		Singletone<cConfig>::GetInstance()->SetValue("engine_directory", folder);
		cLocationSwitcher switcher;
		ASSERT_TRUE(Enter(switcher, "location1"));
		ChangeFirstRoom();
		ASSERT_TRUE(switcher.SwitchTo("location2"));
		ChangeSecondRoom();
		DeleteCurrentLocation();
	});
	// The next run starts where the player left and finds both rooms.
	RunInChild([&] {
		StartProcess();
		cLocationWorld world;
		AddSecondRoom(world);
		Singletone<cConfig>::GetInstance()->SetValue("engine_directory", folder);
		ASSERT_TRUE(world.progress.Load());
		ASSERT_EQ(world.progress.currentLocation, "location2");
		cLocationSwitcher switcher;
		ASSERT_TRUE(Enter(switcher, world.progress.currentLocation));
		ExpectSecondRoomRestored();
		ASSERT_TRUE(switcher.SwitchTo("location1"));
		ExpectFirstRoomRestored();
		EXPECT_EQ(StartsRun(), "");
		DeleteCurrentLocation();
	});
}

// A change to a location without a scene is refused and the player stays;
// a stored location without one starts the game at the start-up location
// ("location1" without a "startup.txt"), which the progress then keeps.
TEST_F(LocationSwitchTest, ALocationWithoutASceneIsNeitherEnteredNorStartedIn)
{
	testing::internal::CaptureStderr();
	progress.currentLocation = "gone";
	StartGame(nullptr);
	const bool entered = cLocationSwitcher::WaitFor("location1", [&] { switcher.Frame(0.02f); });
	EXPECT_FALSE(SetNextLocation("gone"));
	switcher.Frame(0.02f);
	const std::string logged = testing::internal::GetCapturedStderr();
	ASSERT_TRUE(entered);
	EXPECT_NE(logged.find("Stored location 'gone' has no scene; the game starts at the start-up location"),
		std::string::npos) << logged;
	EXPECT_NE(logged.find("Location 'gone' has no scene; the player stays where they are"), std::string::npos);
	EXPECT_EQ(g_nextLocation, "");
	EXPECT_FALSE(g_locationLoading);
	EXPECT_EQ(progress.currentLocation, "location1");
	EXPECT_EQ(switcher.entered, std::vector<std::string>({"location1"}));
}

// While the loader builds the next form, the main thread's passes hold the
// scene lock (held here by the test): the old form stays the current
// location until the new one is complete, the hourglass shows, and a
// change asked for meanwhile starts only once the load has ended.
TEST_F(LocationSwitchTest, AChangeAskedForDuringALoadWaitsForIt)
{
	ASSERT_TRUE(Enter(switcher, "location1"));
	cLocationForm* first = Current();
	cCursorManager* cursors = Singletone<cCursorManager>::GetInstance();
	EXPECT_EQ(cursors->GetCursorName(), "cursor");
	{
		cAutoLock hold(scene->GetLock());
		SetNextLocation("location2");
		switcher.Frame(0.02f);
		for (int attempt = 0; attempt < 5000 && cursors->GetCursorName() != "hours"; ++attempt)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			cursors->Update(0);
		}
		EXPECT_EQ(cursors->GetCursorName(), "hours");
		EXPECT_TRUE(g_locationLoading);
		EXPECT_EQ(g_currentLocation, first) << "the new form is not complete";
		EXPECT_EQ(g_locationToShow.load(), static_cast<cGameWindow*>(first));

		SetNextLocation("location1");
		for (int i = 0; i < 5; ++i)
			switcher.Frame(0.02f);
		EXPECT_TRUE(g_locationLoading);
	}
	// The second room is entered, then left again for the first.
	ASSERT_TRUE(cLocationSwitcher::WaitFor("location1", [&] { switcher.Frame(0.02f); }));
	Settle();
	EXPECT_EQ(switcher.entered, std::vector<std::string>({"location1", "location2", "location1"}))
		<< "one load after the other";
	EXPECT_EQ(s_formsDeleted, 1) << "the first room went once";
	EXPECT_EQ(FormsIn(root()), 1);
	EXPECT_EQ(cursors->GetCursorName(), "cursor");
	EXPECT_EQ(progress.GetLocationStateName("location2"), "stay") << "the second room worked and was stored";
}

// Two rooms whose scenarios keep an items list ready for a search: the
// loader thread preloads the next room's list while the main thread
// deletes the left room, which releases its own. Each room keeps its list
// while it is current, and the list goes with it. Run under the thread
// sanitizer.
TEST_F(LocationSwitchTest, RoomsThatKeepAnItemsListReadyTravelSafely)
{
	content.AddScene("gamepanel", "<object name=\"diary\"/>");
	for (const std::string room : {"search_a", "search_b"})
	{
		resources.Add("xml", room, BytesOf(R"(<scenario><state name="startup"><step><item name="boot"/></step></state>
			<state name="search"><command><item name="ispy" mode="start" list=")" + room + R"(_list"/></command></state>
			</scenario>)"));
		content.AddScene(room, "<object name=\"" + room + "\"/>");
		content.AddScene(room + "_list", "<object name=\"text_items_0\"/>");
	}
	testing::internal::CaptureStderr();
	auto* panel = new cGamePanel(nullptr);
	testing::internal::GetCapturedStderr();
	ASSERT_TRUE(Enter(switcher, "search_a"));
	for (int change = 1; change <= 60; ++change)
	{
		const std::string room = change % 2 ? "search_b" : "search_a";
		const std::string left = change % 2 ? "search_a" : "search_b";
		ASSERT_TRUE(switcher.SwitchTo(room)) << change;
		Settle();
		EXPECT_NE(panel->GetIspyList(room + "_list"), nullptr) << change;
		EXPECT_EQ(panel->GetIspyList(left + "_list"), nullptr) << change;
	}
	DeleteCurrentLocation();
	EXPECT_EQ(panel->GetIspyList("search_a_list"), nullptr);
}

// The form joins the effect window's "rt/target" (the root without one)
// and, when the diary and map window is not there to show it, says so.
TEST_F(LocationSwitchTest, ALoadedFormJoinsTheEffectWindowAndWarnsWhenNothingShowsIt)
{
	auto* effect = new cGameWindow("effect", root(), false);
	cSceneObject* target = new cSceneObject("target", new cSceneObject("rt", effect));
	auto* diary = new cGameWindow("diary", root(), false);
	const struct
	{
		cGameWindow* effect;
		cGameWindow* diary;
		bool diaryVisible;
		bool warned;
	} rows[] = {
		{nullptr, nullptr, false, true},
		{effect, diary, false, true},
		{effect, diary, true, false},
	};
	for (const auto& row : rows)
	{
		SetEffectWindow(row.effect);
		SetDiaryWindow(row.diary);
		diary->SetVisible(row.diaryVisible);
		testing::internal::CaptureStderr();
		cLocationLoaderThread::Load("location2", false);
		for (int attempt = 0; attempt < 5000 && !cLocationSwitcher::IsAttached(); ++attempt)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			scene->Update(0.02f);
		}
		const std::string log = testing::internal::GetCapturedStderr();
		ASSERT_NE(g_currentLocation, nullptr);
		EXPECT_EQ(g_currentLocation->GetParent(), row.effect ? target : root());
		EXPECT_EQ(log.find("Location 'location2' was loaded while the diary is hidden") != std::string::npos, row.warned)
			<< log;
		DeleteCurrentLocation();
		EXPECT_EQ(g_currentLocation, nullptr);
	}
	SetEffectWindow(nullptr);
	SetDiaryWindow(nullptr);
}

// The cursor manager is the main thread's, which makes it at the start: a
// loader that finds none makes none, or the manager would take the loader
// for its owner and hold back the main thread's cursors for an update.
TEST_F(LocationSwitchTest, ALoaderMakesNoCursorManager)
{
	if (cCursorManager::Exists())
		delete cCursorManager::GetInstance();
	testing::internal::CaptureStderr();
	cLocationLoaderThread::Load("location2", false);
	for (int attempt = 0; attempt < 5000 && !cLocationSwitcher::IsAttached(); ++attempt)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		scene->Update(0.02f);
	}
	testing::internal::GetCapturedStderr();
	ASSERT_NE(g_currentLocation, nullptr);
	EXPECT_FALSE(cCursorManager::Exists());
	cCursorManager::GetInstance()->SetCursor("lens");
	EXPECT_EQ(cCursorManager::GetInstance()->GetCursorName(), "lens");
	DeleteCurrentLocation();
}

namespace
{
const std::wstring kPlayerA = L"A";
const std::wstring kPlayerB = L"B";

// The host path of the player's profile file.
std::string FileOf(const std::wstring& player)
{
	cPlayerProgress named;
	named.SetName(player);
	std::string path = named.GetFileName();
	std::replace(path.begin(), path.end(), '\\', '/');
	return path;
}
}

// A form hidden by a smooth return to the main menu lives on as the current
// location until the game ends. If the player is changed or deleted
// meanwhile, its deletion stores nothing: the form stored itself into its
// own player's progress when it hid.
TEST(LocationSwitch, AFormStoresItselfOnlyForThePlayerItWasBuiltFor)
{
	enum eThen
	{
		kStay,
		kSelectOther,
		kDeletePlayer
	};
	for (eThen then : {kStay, kSelectOther, kDeletePlayer})
		RunInChild([then] {
			StartProcess();
			cLocationWorld world;
			cProfileManager* players = cProfileManager::GetInstance();
			players->Init(CreatePlayerProgress, nullptr, 18);
			ASSERT_TRUE(players->CreateProfile(kPlayerA));
			ASSERT_TRUE(players->CreateProfile(kPlayerB));
			ASSERT_TRUE(players->SelectProfile(kPlayerB));
			ASSERT_TRUE(g_currentProfile->Save());
			const std::string fileB = cTempFolder::ReadFile(FileOf(kPlayerB));
			ASSERT_TRUE(players->SelectProfile(kPlayerA));
			if (then == kDeletePlayer)
			{
				ASSERT_TRUE(players->DeleteProfile(kPlayerB));
			}

			cLocationForm* form = world.Build("location1", cSceneManager::GetInstance()->GetRoot());
			form->Show();
			cSceneManager::GetInstance()->Update(0.1f);
			form->GetChildList().FindChild("chest")->SetVisible(true);
			ReturnToMainMenu(true);
			EXPECT_EQ(g_currentLocation, form) << "hidden, not yet deleted";
			// Seen by the deletion only.
			form->GetChildList().FindByPath("shelf/vase")->SetEnabled(false);

			if (then == kSelectOther)
			{
				ASSERT_TRUE(players->SelectProfile(kPlayerB));
			}
			else if (then == kDeletePlayer)
			{
				ASSERT_TRUE(players->DeleteProfile(kPlayerA));
			}
			DeleteCurrentLocation();
			EXPECT_EQ(g_currentLocation, nullptr);

			if (then == kSelectOther)
			{
				EXPECT_EQ(cTempFolder::ReadFile(FileOf(kPlayerB)), fileB) << "the other player's file is untouched";
			}
			if (then == kDeletePlayer)
			{
				EXPECT_FALSE(std::filesystem::exists(FileOf(kPlayerA))) << "no file for a deleted player";
				return;
			}
			cPlayerProgress stored;
			stored.SetName(kPlayerA);
			ASSERT_TRUE(stored.Load());
			EXPECT_EQ(stored.GetLocationStateName("location1"), "explore") << then;
			const std::vector<cSavedObjectState>& records = stored.locationSaves["location1"].objects.children;
			ASSERT_EQ(records.size(), 9u);
			EXPECT_TRUE(records[2].visible) << "the chest as the player left it";
			EXPECT_EQ(records[8].children[1].enabled, then != kStay)
				<< "only the same player's progress takes the last store";
		});
}
