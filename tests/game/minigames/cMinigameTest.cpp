// The minigame base over a scene written in the test: building from the
// scene of its name, the skip bar, skipping, closing, the solve waiting for
// the effect overlay, and the factory's table of names.

#include "MinigameTestSupport.h"

#include "engine/scene/cCameraObject.h"
#include "game/minigames/cMinigameBag.h"
#include "game/minigames/cMinigameCodeEnter1.h"
#include "game/minigames/cMinigameCodeEnter2.h"
#include "game/minigames/cMinigameComputer.h"
#include "game/minigames/cMinigameConnectors.h"
#include "game/minigames/cMinigameDevice.h"
#include "game/minigames/cMinigameFaces.h"
#include "game/minigames/cMinigameFactory.h"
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
#include "game/minigames/cMinigameSafe.h"
#include "game/minigames/cMinigamePicture.h"
#include "game/minigames/cMinigamePlatens.h"
#include "game/minigames/cMinigameSkull.h"
#include "game/minigames/cMinigameStatue.h"
#include "game/minigames/cMinigameTerminal.h"
#include "game/minigames/cMinigameTower.h"
#include "game/minigames/cMinigameTriangles.h"
#include "game/minigames/cMinigameTube.h"
#include "game/minigames/cMinigameWire.h"
#include "game/panel/cGamePanel.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace
{
// The cast gives null for an object of another class, so one plain function per class can stand in
// a table and test a game that is known only as a cMinigame pointer.
template <class T>
bool IsA(cMinigame* game)
{
	return dynamic_cast<T*>(game) != nullptr;
}

// The fixture starts each test with a hidden minigame under the root, a panel and the effect
// overlay. Two scenes are on offer, "test_game" with a border and "bare_game" without one.
class cMinigameTest : public SceneTest
{
protected:
	// The order matters: the minigame builds itself from its scene in the constructor, so the clip
	// types, models, motion and scenes have to be there first. The panel and the overlay exist
	// before the game because showing and solving reach both.
	void SetUp() override
	{
		SceneTest::SetUp();
		RegisterClipTypes();
		AddMinigameModels(resources, false);
		content.AddMotion("slide", SlideBytes());
		content.AddScene("test_game", MinigameScene(true));
		content.AddScene("bare_game", MinigameScene(false));
		content.AddScene("minigame_effect", EffectScene());
		panel = new cGamePanel(nullptr);
		CreateMinigameEffect();
		scene->Update(0);
		game = new cTestMinigame("test_game", root());
	}

	cSceneObject* Child(const std::string& path) { return game->GetChildList().FindByPath(path); }
	bool IsSkipEnabled() { return Child("border/skip")->IsEnabled(); }

	// Updates the scene in steps of 1/8 s, which add up exactly.
	void Run(float seconds)
	{
		// A time that is no multiple of the step is rounded up, so 0.3 would run 0.375 s. Zero
		// runs no frame, which one case of the quiet solve uses.
		for (float done = 0; done < seconds; done += kStep)
			scene->Update(kStep);
	}

	// A power of two, so float sums of it carry no rounding error and a limit such as 3 s is met
	// on exactly the 24th step.
	static constexpr float kStep = 0.125f;

	cTestResources resources;
	cSceneContent content;
	cGamePanel* panel = nullptr;
	cTestMinigame* game = nullptr;
};
}

TEST_F(cMinigameTest, IsBuiltFromTheSceneOfItsNameBehindItsOwnCameraAndFrame)
{
	EXPECT_EQ(game->GetName(), "test_game");
	EXPECT_FALSE(game->IsVisible());
	ASSERT_NE(game->GetCamera(), nullptr);
	EXPECT_EQ(game->GetChildList().GetChildren().front(), game->GetCamera()) << "the camera covers the whole window";
	EXPECT_EQ(game->GetCamera()->GetName(), "camera");

	// The frame: in front of the puzzle, sorted after it, with its buttons bound.
	cSceneObject* border = Child("border");
	ASSERT_EQ(game->GetBorder(), border);
	const cMatrix& local = border->GetTransform().GetLocalMatrix();
	// The frame is moved in depth only, so x stays at 0 while z becomes -1000.
	EXPECT_EQ(local._43, -1000.0f);
	EXPECT_EQ(local._41, 0.0f);
	for (const char* path : { "border", "border/close", "border/skip", "border/description" })
		EXPECT_EQ(Child(path)->GetSortKey(), 10) << path;
	EXPECT_EQ(Child("puzzle")->GetSortKey(), 0);
	EXPECT_EQ(Child("border/description")->GetProperties().GetProperty("text_id"), "minigame\\test_game");
	// The window's box takes its sides from the frame quad but spans 0 to 1 in depth. The shift of
	// the border to -1000 does not reach it.
	const cBoundingBox& box = game->GetWindowBox();
	EXPECT_EQ(box.min.x, kFrame.left);
	EXPECT_EQ(box.max.y, kFrame.top);
	EXPECT_EQ(box.min.z, 0.0f);
	EXPECT_EQ(box.max.z, 1.0f);
	EXPECT_TRUE(Child("border/close")->GetEvents().count("on_click"));
	EXPECT_TRUE(Child("border/skip")->GetEvents().count("on_click"));

	// A missing scene leaves the window with its camera alone.
	testing::internal::CaptureStderr();
	// The missing scene is logged, and the log is captured only to keep the test output readable.
	// One child is left, the camera, which therefore does not come from the scene.
	auto* empty = new cTestMinigame("missing_game", root());
	testing::internal::GetCapturedStderr();
	EXPECT_EQ(empty->GetChildList().GetChildren().size(), 1u);
	EXPECT_EQ(empty->GetBorder(), nullptr);
}

TEST_F(cMinigameTest, TheSkipBarFillsAndThenEnablesSkip)
{
	game->Show();
	EXPECT_TRUE(game->IsVisible());
	// A shown minigame becomes the top modal and turns off the panel's hint button; both are
	// undone as soon as it starts to close.
	EXPECT_EQ(scene->GetTopModal(), game);
	EXPECT_FALSE(panel->IsHintButtonEnabled());
	EXPECT_FALSE(IsSkipEnabled());
	EXPECT_EQ(Probe(Child("bar")).animation, "fill");
	EXPECT_FALSE(Probe(Child("bar")).playing) << "the bar is moved, not played";

	// Twelve steps bring the bar to half of its 3 s. The bar's own animation is 2 long and so
	// stands at 1.0, while the "fill" motion, which runs in seconds, stands at 1.5.
	Run(1.5f);
	EXPECT_FALSE(IsSkipEnabled());
	EXPECT_NEAR(Probe(Child("bar")).time, 2 * 1.5f / 3, 1e-3f) << "the animation at the bar's fraction";
	EXPECT_NEAR(Child("bar")->GetMotions().GetTimeByName("fill"), 1.5f, 1e-3f);
	// This makes 2.875 s, one step short of full. The single step after it reaches exactly 3 s, so
	// the two checks pin the moment to one frame.
	Run(1.375f);
	EXPECT_FALSE(game->IsSkipBarComplete());
	Run(kStep);
	EXPECT_TRUE(game->IsSkipBarComplete());
	EXPECT_TRUE(IsSkipEnabled());
	EXPECT_EQ(Probe(Child("bar")).animation, "complete");

	// Showing again starts the bar over.
	game->Show();
	EXPECT_FALSE(IsSkipEnabled());
	EXPECT_EQ(Probe(Child("bar")).time, 0.0f);
}

TEST_F(cMinigameTest, WithoutAFillClipSkipWorksAfterTheFirstUpdate)
{
	// The bar's animation has no length and "fill" is no clip of the
	// window's own motions: the bar is full at once and every seek stays finite.
	Child("bar")->GetMotions().CreatePlayer("");
	// With a length of 0, a position worked out as time divided by length would not be finite. The
	// seeks recorded below show what the bar was really told.
	Probe(Child("bar")).length = 0;
	game->Show();
	// Showing alone does not enable skip, even with nothing to wait for; the bar is judged in the
	// update.
	EXPECT_FALSE(IsSkipEnabled());
	scene->Update(kStep);
	EXPECT_TRUE(IsSkipEnabled());
	// The cast is unchecked and holds because the clip types registered in SetUp give the bar a
	// cClipVisual, which keeps the positions it was sent to.
	const std::vector<float>& seeks = static_cast<cClipVisual&>(Probe(Child("bar"))).seeks;
	// An empty list would let the loop below pass without checking anything, so it ends the test
	// here.
	ASSERT_FALSE(seeks.empty());
	// A NaN compares unequal to everything, so the comparison with 0 catches it as well as an
	// infinity.
	for (float fraction : seeks)
		EXPECT_EQ(fraction, 0.0f);
	EXPECT_EQ(Probe(Child("bar")).animation, "complete");
}

TEST_F(cMinigameTest, SkippingWinsAtOnceAndCloses)
{
	game->Show();
	// 25 steps, one more than the 3 s the bar needs, so the skip button is enabled when it is
	// fired.
	Run(3.125f);
	Child("border/skip")->FireEvent("on_click");
	EXPECT_EQ(game->GetResult(), "win");
	// The result is set and the modal place given up at once, while the window itself stays
	// visible until its disappearing has run, 0.25 s later.
	EXPECT_EQ(game->GetState(), cGameWindow::kDisappear);
	EXPECT_EQ(scene->GetTopModal(), nullptr);
	EXPECT_TRUE(panel->IsHintButtonEnabled());
	Run(0.25f);
	EXPECT_FALSE(game->IsVisible());
	EXPECT_EQ(game->GetResult(), "win");

	// The close button leaves the result empty; showing again clears a win.
	game->Show();
	// The result outlives the hiding so that it can still be read afterwards. Only the next
	// showing clears it, which also keeps the old win from being taken for the outcome of this
	// round.
	EXPECT_EQ(game->GetResult(), "");
	Child("border/close")->FireEvent("on_click");
	Run(0.25f);
	EXPECT_FALSE(game->IsVisible());
	EXPECT_EQ(game->GetResult(), "");
}

TEST_F(cMinigameTest, ASolveWaitsForTheEffectOverlayBeforeItHides)
{
	cGameWindow* effect = GetMinigameEffect();
	ASSERT_NE(effect, nullptr);
	EXPECT_EQ(effect->GetParent(), root());
	EXPECT_EQ(effect->GetName(), "special_effect");
	const cVector3d place = effect->GetTransform().GetWorldMatrix().GetTranslation();
	// Exact comparison works because these are whole numbers that a float holds without rounding.
	EXPECT_TRUE(place.x == 394 && place.y == 384 && place.z == -1700);
	// The overlay's picture sorts at 100, after the frame and its buttons at 10.
	EXPECT_EQ(effect->GetChildList().FindChild("picture")->GetSortKey(), 100);
	EXPECT_FALSE(effect->IsVisible());

	game->Show();
	Run(0.5f);
	// No "victory" sound here: the delay is 0, so the overlay alone holds the window.
	testing::internal::CaptureStderr();
	// The victory sets the result and shows the overlay in this call, but the window stays in its
	// working state. It leaves only when the overlay's clip has ended.
	game->SolveWithVictory();
	testing::internal::GetCapturedStderr();
	EXPECT_EQ(game->GetResult(), "win") << "set by the victory itself";
	EXPECT_TRUE(game->IsSolved());
	EXPECT_TRUE(effect->IsVisible());
	EXPECT_EQ(EffectProbe().animation, "appear");
	// Three steps of the overlay's 0.5 s clip. The fourth step below ends it, so the window is
	// caught working in the last frame before the end and leaving in the next.
	Run(0.375f);
	EXPECT_TRUE(game->IsVisible());
	EXPECT_EQ(game->GetState(), cGameWindow::kWorking);

	// The overlay's animation ends: the window and the overlay go together.
	Run(kStep);
	EXPECT_FALSE(EffectProbe().playing);
	EXPECT_EQ(game->GetState(), cGameWindow::kDisappear);
	EXPECT_EQ(effect->GetState(), cGameWindow::kDisappear) << "the minigame hides the overlay";
	// Two steps let the disappearing finish. The win was set long before and has to survive the
	// hiding.
	Run(0.25f);
	EXPECT_FALSE(game->IsVisible());
	EXPECT_EQ(game->GetResult(), "win");
}

TEST_F(cMinigameTest, ASolveWithoutTheVictorySoundStillWinsWhenClosedEarly)
{
	// The cases share one window, so each pass also shows that a new showing clears the win and
	// the solved state left by the pass before.
	const struct
	{
		float closeAfter; // < 0: not closed
		const char* resultAt;
	} cases[] = {
		{ -1, "win" },  // the countdown ends and wins
		{ 0.5f, "win" }, // closed by the button before it ends
		{ 0.0f, "win" }, // closed in the frame of the solve
	};
	for (const auto& c : cases)
	{
		game->Show();
		game->SolveQuietly(1.0f);
		// Unlike a solve with victory, a quiet one sets no result yet: it waits for its countdown
		// of 1 s, or for the window to be closed.
		EXPECT_EQ(game->GetResult(), "");
		if (c.closeAfter >= 0)
		{
			// With 0.5 this runs four of the countdown's eight steps. With 0 it runs none, so the
			// close comes in the same frame as the solve.
			Run(c.closeAfter);
			EXPECT_TRUE(game->IsVisible());
			game->OnClose();
		}
		// Ten steps cover the full countdown of eight and two more for the disappearing, which is
		// what the case without a close needs.
		Run(1.25f);
		EXPECT_FALSE(game->IsVisible()) << c.closeAfter;
		EXPECT_EQ(game->GetResult(), c.resultAt) << c.closeAfter;
	}
	EXPECT_FALSE(GetMinigameEffect()->IsVisible()) << "a quiet solve shows no overlay";
}

TEST_F(cMinigameTest, AWindowWithoutBorderIsShownAndWins)
{
	// The fixture's game makes way for the bare window. From here the pointer is dead, so the
	// helpers that go through it, Child and IsSkipEnabled, must not be used in this test.
	delete game;
	auto* bare = new cTestMinigame("bare_game", root());
	EXPECT_EQ(bare->GetBorder(), nullptr);
	// The bare scene gives no border, so this call has none to take. Showing, drawing and winning
	// afterwards have to work with a null border.
	bare->ClaimBorder(cBoundingBox().SetFromPoints(cVector3d(0, 0, 0), cVector3d(10, 10, 1)));
	bare->Show();
	scene->Update(kStep);
	std::vector<sDrawEntry> queue;
	// Starts as null so that a camera left behind in the slot by the window would be seen after
	// the call.
	cCamera* camera = nullptr;
	bare->CollectDraw(queue, camera);
	EXPECT_EQ(camera, nullptr) << "the slot is given back";
	// A countdown of 0 is still checked in the update, so the win comes with the next frame and
	// not within this call.
	bare->SolveQuietly(0);
	scene->Update(kStep);
	EXPECT_EQ(bare->GetResult(), "win");
}

TEST_F(cMinigameTest, OnlyAWindowWithACloseOrSkipButtonOrABoxToClickOutsideOfCanBeLeft)
{
	const struct
	{
		// Null means that no scene of that name is added at all, which leaves a window with only
		// its camera. The buttons under "puzzle" show that they count only below "border".
		const char* scene;
		bool canBeLeft;
	} cases[] = {
		{ R"(<object name="border"><object name="close"/></object>)", true },
		{ R"(<object name="border"><object name="skip"/></object>)", true },
		// Clicks outside the frame close it.
		{ R"(<geometry name="border" model="frame_quad"/>)", true },
		{ R"(<object name="puzzle"><object name="close"/><object name="skip"/></object>)", false },
		{ nullptr, false },
	};
	EXPECT_TRUE(game->CanBeLeft());
	for (const auto& c : cases)
	{
		// A null pointer must not be streamed into the trace, hence the replacement text.
		SCOPED_TRACE(c.scene ? c.scene : "no scene");
		// The index comes from the address of the entry, so c has to stay a reference into the
		// array; a copy would give a meaningless difference. The names run from game_0 to game_4.
		const std::string name = "game_" + std::to_string(&c - cases);
		if (c.scene)
			content.AddScene(name, c.scene);
		testing::internal::CaptureStderr();
		auto* other = new cTestMinigame(name, root());
		testing::internal::GetCapturedStderr();
		EXPECT_EQ(other->CanBeLeft(), c.canBeLeft);
		delete other;
	}
}

TEST(cMinigameFactory, KnowsTheGamesNamesAndMakesNothingForOthers)
{
	// The order is part of the check: a name's place here is its expected index in the registry,
	// from 0 for "hammer" to 27 for "lock". The map below sorts by name and cannot serve for this.
	const char* const table[] = { "hammer", "statue", "bag", "connectors", "wire", "key", "periscope", "platens",
		"glass", "globe", "faces", "tower", "triangles", "picture", "skull", "device", "tube", "fingers", "terminal",
		"l6_box", "computer", "code_enter1", "code_enter2", "l10_terminal", "phone", "safe", "fan", "lock" };
	cMinigameFactory* factory = cMinigameFactory::GetInstance();
	cSceneObject parent("location", nullptr);
	int index = 0;
	// Each name makes its own class.
	const std::map<std::string, bool (*)(cMinigame*)> built = {
		{ "hammer", &IsA<cMinigameHammer> }, { "statue", &IsA<cMinigameStatue> },
		{ "connectors", &IsA<cMinigameConnectors> }, { "wire", &IsA<cMinigameWire> },
		{ "platens", &IsA<cMinigamePlatens> }, { "faces", &IsA<cMinigameFaces> }, { "tower", &IsA<cMinigameTower> },
		{ "triangles", &IsA<cMinigameTriangles> }, { "picture", &IsA<cMinigamePicture> },
		{ "skull", &IsA<cMinigameSkull> }, { "device", &IsA<cMinigameDevice> }, { "tube", &IsA<cMinigameTube> },
		{ "key", &IsA<cMinigameKey> }, { "glass", &IsA<cMinigameGlass> }, { "fingers", &IsA<cMinigameFingers> },
		{ "fan", &IsA<cMinigameFan> }, { "bag", &IsA<cMinigameBag> }, { "code_enter1", &IsA<cMinigameCodeEnter1> },
		{ "code_enter2", &IsA<cMinigameCodeEnter2> }, { "l6_box", &IsA<cMinigameL6Box> },
		{ "terminal", &IsA<cMinigameTerminal> }, { "l10_terminal", &IsA<cMinigameL10Terminal> },
		{ "computer", &IsA<cMinigameComputer> },
		{ "globe", &IsA<cMinigameGlobe> },
		{ "lock", &IsA<cMinigameLock> }, { "safe", &IsA<cMinigameSafe> }, { "phone", &IsA<cMinigamePhone> },
		{ "periscope", &IsA<cMinigamePeriscope> },
	};
	for (const char* name : table)
	{
		EXPECT_EQ(factory->GetRegistry().GetIndex(name), index++) << name;
		// Made without their scenes, they log their missing objects.
		testing::internal::CaptureStderr();
		cMinigame* game = factory->Create(name, &parent);
		testing::internal::GetCapturedStderr();
		ASSERT_NE(game, nullptr) << name;
		const auto isItsClass = built.find(name);
		// A name that is in the table but not in the map stops the test here, before the iterator
		// is used.
		ASSERT_NE(isItsClass, built.end()) << name;
		EXPECT_TRUE(isItsClass->second(game)) << name;
		EXPECT_EQ(game->GetName(), name);
		EXPECT_EQ(game->GetParent(), &parent);
		// Each game leaves its parent before the next is made. The last check needs this: it
		// expects no children, neither from these games nor from the refused names.
		delete game;
	}
	// The lookup is exact: another case, a trailing space or an empty name is unknown. Each gives
	// null and a log line that quotes the name as it was asked for.
	for (const char* name : { "Hammer", "LOCK", "hammer ", "", "minigame" })
	{
		testing::internal::CaptureStderr();
		EXPECT_EQ(factory->Create(name, &parent), nullptr) << name;
		EXPECT_NE(testing::internal::GetCapturedStderr().find("Unknown minigame '" + std::string(name) + "'"),
			std::string::npos);
	}
	EXPECT_TRUE(parent.GetChildList().GetChildren().empty());
}

TEST(cMinigameFactory, ACreatorMakesItsMinigameUnderTheParentWithTheRegisteredName)
{
	cMinigameFactory* factory = cMinigameFactory::GetInstance();
	const cMinigameFactory::tRegistry& registry = factory->GetRegistry();
	int next = 0;
	// GetCreator gives null past the last entry, so the walk ends at the first free index without
	// this test knowing the table's length.
	while (registry.GetCreator(next))
		++next;
	// A name of the table keeps its first creator and takes no index, so
	// the next name takes the next index.
	factory->Register("hammer", &CreateMinigame<cTestMinigame>);
	factory->Register("probe_game", &CreateMinigame<cTestMinigame>);
	EXPECT_EQ(registry.GetIndex("hammer"), 0);
	EXPECT_EQ(registry.GetIndex("probe_game"), next);
	EXPECT_EQ(registry.GetName(next), "probe_game");
	EXPECT_EQ(registry.GetCreator(next + 1), nullptr);
	// Declared before the two pointers below, so it is destroyed after them and the games never
	// outlive their parent.
	cSceneObject parent("location", nullptr);
	testing::internal::CaptureStderr();
	std::unique_ptr<cMinigame> hammer(factory->Create("hammer", &parent));
	// Null is the expected answer: the second registration was ignored, so "hammer" still makes
	// its own class and not the test's.
	EXPECT_EQ(dynamic_cast<cTestMinigame*>(hammer.get()), nullptr);
	std::unique_ptr<cMinigame> game(factory->Create("probe_game", &parent));
	testing::internal::GetCapturedStderr();
	ASSERT_NE(dynamic_cast<cTestMinigame*>(game.get()), nullptr);
	EXPECT_EQ(game->GetName(), "probe_game");
	EXPECT_EQ(game->GetParent(), &parent);
}

TEST_F(cMinigameTest, AfterNeedCodeTheWindowTakesInputAgainOnceNoDialogueRuns)
{
	game->Show();
	// Set only so that its clearing can be seen at the end.
	panel->SetTooltipText(L"Door");
	// No dialogue manager: the dialogue counts as ended at the next update.
	game->NeedCode("location1", "arg");
	EXPECT_FALSE(game->IsEnabled());
	EXPECT_EQ(scene->GetTopModal(), nullptr);
	scene->Update(kStep);
	EXPECT_TRUE(game->IsEnabled());
	EXPECT_EQ(scene->GetTopModal(), game);
	EXPECT_EQ(panel->GetTooltipText(), L"");
}
