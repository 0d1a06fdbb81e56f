// Two players of one family by real X input, in the study: a name with a
// space typed, the hint asked for in a search and outside one, a second
// player made in "Change player", and the first one chosen again by a click
// on her name, whose Start goes back to her own game. At last two players
// with names of the longest length are made, and every player deleted,
// the close box pressed while a delete is asked.

#include "Location2Story.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using namespace std::chrono_literals;

// The screen at rest, the pointer parked: the game takes the next click.
// (Still for less than the half second an edit box's cursor blinks in.)
void Settle(const cGameRun& run)
{
	run.ParkPointer();
	run.CaptureStill(400ms);
}

void Check(const cGameRun& run, cStoryScreens& screens, const std::string& name)
{
	run.ParkPointer();
	EXPECT_EQ(screens.Check(run, name), "") << name;
}

// A screen of another story or seen before: awaited until it matches its
// approved picture, which is not taken again while approving.
void AwaitSeen(const cGameRun& run, const std::string& name)
{
	run.ParkPointer();
	const sScreenshot approved = cScreenComparer(ZV2_PLAYTHROUGH_APPROVED, cStoryScreens::OutputFolder(), false).Approved(name);
	EXPECT_TRUE(Eventually([&] { return cScreenComparer::Matches(run.Capture(), approved); }, 40s))
		<< "the screen never came to match " << name;
}

// An object found or chosen changes this share of its box.
const double kTaken = 0.2;

// One click on the object once the game is at rest; true when its box
// then changes.
bool ClickOnce(const cGameRun& run, const cScreenLayout& layout, const std::string& path)
{
	Settle(run);
	return run.ClickAndAwaitChange(layout, path, kTaken);
}

// A button of the front end: true when the screen changes.
bool PressButton(const cGameRun& run, const cScreenLayout& layout, const std::string& path)
{
	Settle(run);
	return run.ClickAndAwaitScreenChange(layout, path);
}

// The hint button pressed once: its sparkles show over the object's middle.
void ExpectHintAt(const cGameRun& run, const sLocation2Layouts& layouts, const std::string& object)
{
	Settle(run);
	const sScreenBox button = layouts.panel.Box("hint_button");
	const sScreenBox target = layouts.room.Box(object);
	const sScreenBox middle = {target.CentreX() - 40, target.CentreY() - 40, target.CentreX() + 40, target.CentreY() + 40};
	EXPECT_TRUE(layouts.panel.Has("hint_button"));
	EXPECT_TRUE(run.ClickAndAwaitChange(button.CentreX(), button.CentreY(), middle, 0.01))
		<< "no hint showed at " << object;
}

// Start, and the map closed once the study has loaded.
void StartTheGame(const cGameRun& run, const sLocation2Layouts& layouts)
{
	EXPECT_TRUE(PressButton(run, layouts.front.menu, "start"));
	Settle(run);
	EXPECT_TRUE(CloseTheDiary(run, layouts.front.diary)) << "the map never closed";
}
}

TEST(Playthrough, TwoPlayersTheirNamesAndHints)
{
	cGameRun run;
	ASSERT_TRUE(run.IsReady()) << "no content or no X server";
	const std::string game = run.ContentFolder();
	std::ofstream(game + "/startup.txt") << "location2";
	const sLocation2Layouts layouts(game);
	const cScreenLayout players = cScreenLayout::Read(game, "profile_menu");
	cStoryScreens screens;
	const auto quit = [&] {
		Quit(run, layouts.front);
		EXPECT_EQ(run.WaitForEnd(std::chrono::seconds(30)), 0);
		ExpectCleanLog(run.Log());
	};

	// The first player's name keeps its space.
	ASSERT_TRUE(run.Launch()) << "the game showed no window";
	AwaitSeen(run, "01-name-prompt");
	run.Type("Mary Ann");
	EXPECT_TRUE(PressButton(run, layouts.front.prompt, "window_profile_small_q/ok"));
	Check(run, screens, "p-01-welcome-mary-ann");

	// Her game: in the study's search the hint marks a coin.
	StartTheGame(run, layouts);
	AwaitSeen(run, "l2-01-location2");
	EXPECT_TRUE(ClickOnce(run, layouts.room, "magnifier"));
	AwaitSeen(run, "l2-04-search-list");
	ExpectHintAt(run, layouts, "ho_coin");
	Check(run, screens, "p-02-hint-used-in-the-search");
	for (const char* object : {"ho_coin", "ho_coin2", "ho_feather", "ho_glasses", "ho_candle"})
	{
		SCOPED_TRACE(object);
		EXPECT_TRUE(ClickOnce(run, layouts.room, object));
	}
	Check(run, screens, "p-03-study-searched-hint-charging");
	quit();
	ASSERT_FALSE(HasFailure());

	// Next time a second player is made in "Change player", chosen at once;
	// his game starts anew, and he asks for a hint outside a search: it marks
	// the magnifier.
	ASSERT_TRUE(run.Launch()) << "the game showed no window the second time";
	AwaitSeen(run, "p-01-welcome-mary-ann");
	EXPECT_TRUE(PressButton(run, layouts.front.menu, "text_profile_select"));
	Check(run, screens, "p-04-players-mary-ann");
	EXPECT_TRUE(PressButton(run, players, "window_users/create"));
	Settle(run);
	run.Type("Bob");
	EXPECT_TRUE(PressButton(run, layouts.front.prompt, "window_profile_small_q/ok"));
	Check(run, screens, "p-05-players-bob-added");
	EXPECT_TRUE(PressButton(run, players, "window_users/ok"));
	Check(run, screens, "p-06-welcome-bob");
	StartTheGame(run, layouts);
	AwaitSeen(run, "l2-01-location2");
	ExpectHintAt(run, layouts, "magnifier");
	Check(run, screens, "p-07-hint-used-outside-a-search");
	quit();
	ASSERT_FALSE(HasFailure());

	// The third time a click on her name chooses her again: the mark moves
	// to it and the menu greets her; Start goes back to her searched study.
	ASSERT_TRUE(run.Launch()) << "the game showed no window the third time";
	AwaitSeen(run, "p-06-welcome-bob");
	EXPECT_TRUE(PressButton(run, layouts.front.menu, "text_profile_select"));
	AwaitSeen(run, "p-05-players-bob-added");
	EXPECT_TRUE(ClickOnce(run, players, "window_users/user_text_1/selection"));
	Check(run, screens, "p-08-players-mary-ann-chosen");
	EXPECT_TRUE(PressButton(run, players, "window_users/ok"));
	AwaitSeen(run, "p-01-welcome-mary-ann");
	StartTheGame(run, layouts);
	Check(run, screens, "p-09-mary-ann-resumed");

	// Back in the menu, two players with names of the longest a name may
	// be, one with a space and one without: each sits in the middle of the
	// name box as it is typed, and shows on one line on its bar. Then every
	// player is deleted: no bar is left in the empty list, and the prompt
	// asks for a new name.
	EXPECT_TRUE(PressButton(run, layouts.panel, "menu_button"));
	EXPECT_TRUE(PressButton(run, layouts.inGameMenu, "window_options/to_main_menu"));
	AwaitSeen(run, "p-01-welcome-mary-ann");
	EXPECT_TRUE(PressButton(run, layouts.front.menu, "text_profile_select"));
	AwaitSeen(run, "p-08-players-mary-ann-chosen");
	EXPECT_TRUE(PressButton(run, players, "window_users/create"));
	Settle(run);
	run.Type("Wilhelmina Wolfgangsen");
	Check(run, screens, "p-10-longest-name-typed");
	EXPECT_TRUE(PressButton(run, layouts.front.prompt, "window_profile_small_q/ok"));
	Check(run, screens, "p-11-players-wilhelmina-added");
	EXPECT_TRUE(PressButton(run, players, "window_users/create"));
	Settle(run);
	run.Type("BartholomewAlexanderXY");
	EXPECT_TRUE(PressButton(run, layouts.front.prompt, "window_profile_small_q/ok"));
	Check(run, screens, "p-12-players-bartholomew-added");
	const auto deletePlayer = [&] {
		EXPECT_TRUE(PressButton(run, players, "window_users/delete"));
		EXPECT_TRUE(PressButton(run, layouts.front.question, "window_profile_small/yes"));
	};
	deletePlayer();
	deletePlayer();
	// The close box pressed while the third delete is asked: the close is
	// asked once that question is answered, and Yes ends the game.
	EXPECT_TRUE(PressButton(run, players, "window_users/delete"));
	Settle(run);
	run.RequestClose();
	// The delete's Yes: the same box then asks the close, which the screen
	// awaited shows.
	Settle(run);
	EXPECT_TRUE(run.Click(layouts.front.question, "window_profile_small/yes"));
	Check(run, screens, "p-13-close-asked-after-the-delete");
	EXPECT_TRUE(run.Click(layouts.front.question, "window_profile_small/yes"));
	EXPECT_EQ(run.WaitForEnd(std::chrono::seconds(30)), 0);
	ExpectCleanLog(run.Log());
	ASSERT_FALSE(HasFailure());

	// The last player is deleted the next time.
	ASSERT_TRUE(run.Launch()) << "the game showed no window the fourth time";
	Check(run, screens, "p-14-welcome-the-last-player");
	EXPECT_TRUE(PressButton(run, layouts.front.menu, "text_profile_select"));
	deletePlayer();
	Check(run, screens, "p-15-players-all-deleted");
	quit();
	std::printf("Play-through of two players: contact sheet %s\n", screens.WriteContactSheet("players").c_str());
}
