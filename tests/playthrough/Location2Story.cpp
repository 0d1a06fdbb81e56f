#include "Location2Story.h"

#include "ScreenReading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace
{
// The study's hidden objects; the two coins make one item of the list.
const char* const kHiddenObjects[] = {"ho_coin", "ho_coin2", "ho_feather", "ho_glasses", "ho_candle"};

// The share of the music slider's track the thumb is dragged to.
const float kMusicShare = 0.4f;

// A found object, gone from its place, changes this share of its box.
const double kGone = 0.2;

bool Inside(const sScreenBox& box, int x, int y)
{
	return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// The thumb covers at least this share of its box where it rests.
const double kThumbThere = 0.75;

// Presses the thumb in its box, once the game is ready for it (the window
// settled), drags it with the button held along the row to the point and
// lets go once the thumb is seen resting in the box it comes to for that
// point, as a player lets go once it has followed the pointer: a slider set
// on a slow frame's pointer keeps that value. False when it never got there.
bool DragThumb(const cGameRun& run, const sScreenBox& thumb, int toX, const sScreenBox& rest)
{
	const int fromX = thumb.CentreX(), y = thumb.CentreY();
	run.AwaitReadyAt(fromX, y, thumb);
	const sScreenshot before = run.Capture();
	run.SetLeftButton(true);
	for (int step = 1; step <= 10; ++step)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		run.MoveTo(fromX + (toX - fromX) * step / 10, y);
	}
	const bool arrived =
		Eventually([&] { return BoxChange(run.Capture(), before, rest) >= kThumbThere; }, std::chrono::seconds(20));
	run.SetLeftButton(false);
	return arrived;
}

// Approving, a screen seen before is not compared: the story still waits
// for the game to settle before its next click.
void AwaitSeen(const cGameRun& run, cStoryScreens& screens, const std::string& name)
{
	run.ParkPointer();
	run.CaptureStill();
	EXPECT_EQ(screens.Await(run, name), "") << name;
}

void Check(const cGameRun& run, cStoryScreens& screens, const std::string& name)
{
	run.ParkPointer();
	EXPECT_EQ(screens.Check(run, name), "") << name;
}

// The search ends as the panel's list of what to find empties: the room
// takes its clicks again only then. The searched study as a whole matches
// its approved screen before (the list's last words are fewer pixels than
// two screens may differ by), and a slow game may take seconds to fly the
// last object to the list: the list's place, between the last slot and the
// hint button, is awaited empty on its own.
void AwaitTheSearchsEnd(const cGameRun& run, const sLocation2Layouts& layouts)
{
	const sScreenBox slot = layouts.panel.Box("slots_parent/inventory_5");
	const sScreenBox hint = layouts.panel.Box("hint_button");
	const sScreenBox bar = layouts.panel.Box("bar");
	ASSERT_TRUE(slot.right > slot.left && hint.right > hint.left && bar.bottom > bar.top) << "no panel layout";
	const sScreenBox list{slot.right, bar.top, hint.left, bar.bottom};
	const sScreenshot searched =
		cScreenComparer(ZV2_PLAYTHROUGH_APPROVED, cStoryScreens::OutputFolder(), false).Approved("l2-05-study-searched");
	run.ParkPointer();
	EXPECT_TRUE(Eventually([&] { return BoxChange(run.Capture(), searched, list) == 0; }, std::chrono::seconds(40)))
		<< "the list of what to find never emptied";
}

// The map shows while the next location loads; its close shows the location.
void PassTheMap(cGameRun& run, const sLocation2Layouts& layouts, cStoryScreens& screens, const std::string& name)
{
	Check(run, screens, name);
	EXPECT_TRUE(CloseTheDiary(run, layouts.front.diary)) << "the map never closed";
}
}

sLocation2Layouts::sLocation2Layouts(const std::string& game)
	: front(game), room(cScreenLayout::Read(game, "location2")), closeup(cScreenLayout::Read(game, "location2_closeup")),
	  hall(cScreenLayout::Read(game, "puzzle_hall")), panel(cScreenLayout::Read(game, "gamepanel")),
	  inGameMenu(cScreenLayout::Read(game, "in_game_options")), options(cScreenLayout::Read(game, "options"))
{
}

void PlayLocation2ToTheHall(cGameRun& run, const sLocation2Layouts& layouts, cStoryScreens& screens)
{
	Check(run, screens, "l2-01-location2");

	// The cabinet opens its close-up over the study; the note in it is taken.
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.room, "cabinet"));
	Check(run, screens, "l2-02-closeup");
	EXPECT_TRUE(run.ClickAndAwaitChange(layouts.closeup, "note", kGone));
	Check(run, screens, "l2-03-note-taken");

	// A click beside the close-up closes it: the study is as it was.
	const sScreenBox shelves = layouts.room.Box("shelves");
	ASSERT_FALSE(Inside(layouts.closeup.Box("bg"), shelves.CentreX(), shelves.CentreY()));
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.room, "shelves"));
	AwaitSeen(run, screens, "l2-01-location2");

	// The magnifier starts the search: the panel lists what to find.
	EXPECT_TRUE(run.ClickAndAwaitChange(layouts.room, "magnifier", kGone));
	Check(run, screens, "l2-04-search-list");
	for (const char* object : kHiddenObjects)
	{
		SCOPED_TRACE(object);
		EXPECT_TRUE(run.ClickAndAwaitChange(layouts.room, object, kGone));
	}
	Check(run, screens, "l2-05-study-searched");
	AwaitTheSearchsEnd(run, layouts);

	// The sign to the hall: the map while the hall loads.
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.room, "exit_hall"));
	PassTheMap(run, layouts, screens, "l2-06-map-to-the-hall");
	Check(run, screens, "l2-07-puzzle-hall");
}

void LeaveTheHallToTheMainMenu(cGameRun& run, const sLocation2Layouts& layouts, cStoryScreens& screens)
{
	// The hall's door leads back; the study keeps what was done in it.
	EXPECT_TRUE(run.ClickAndAwaitChange(layouts.hall, "hall_exit", kGone));
	PassTheMap(run, layouts, screens, "l2-08-map-to-the-study");
	AwaitSeen(run, screens, "l2-05-study-searched");

	// The panel's menu, and its way back to the main menu.
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.panel, "menu_button"));
	Check(run, screens, "l2-09-in-game-menu");
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.inGameMenu, "window_options/to_main_menu"));
	Check(run, screens, "l2-10-main-menu");
}

float ChangeTheOptions(cGameRun& run, const sLocation2Layouts& layouts, cStoryScreens& screens)
{
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.front.menu, "options"));
	Check(run, screens, "l2-11-options");
	EXPECT_TRUE(DragTheMusicThumb(run, layouts.options, kMusicShare));
	Check(run, screens, "l2-12-music-lowered");

	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.options, "window_options/close"));
	AwaitSeen(run, screens, "l2-10-main-menu");
	return kMusicShare;
}

void QuitFromTheMainMenu(cGameRun& run, const sLocation2Layouts& layouts, cStoryScreens& screens)
{
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.front.menu, "quit"));
	Check(run, screens, "l2-13-quit-question");
	EXPECT_TRUE(run.Click(layouts.front.question, "window_profile_small/yes"));
}

bool DragTheMusicThumb(const cGameRun& run, const cScreenLayout& options, float share)
{
	// The layout shows the thumb at the track's start; at full volume it
	// stands the track's length less half its width further right. The
	// pointer sets the value from the track's start plus the thumb's width,
	// in whole hundredths of that length.
	const sScreenBox track = options.Box("window_options/music");
	const sScreenBox thumb = options.Box("window_options/music/thumb");
	const int width = thumb.right - thumb.left;
	const int travel = (track.right - track.left) - width / 2;
	const int toX = track.left + width + int(float(travel) * share);
	const int offset = travel * ((toX - track.left - width) * 100 / travel) / 100;
	return DragThumb(run, {thumb.left + travel, thumb.top, thumb.right + travel, thumb.bottom}, toX,
		{thumb.left + offset, thumb.top, thumb.right + offset, thumb.bottom});
}

float StoredMusicVolume(const cGameRun& run)
{
	std::ifstream file(run.SettingsFolder() + "/zv2.xml");
	const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	std::smatch value;
	if (!std::regex_search(text, value, std::regex("id=\"music_volume\" value=\"([0-9.]+)\"")))
		return -1;
	return float(std::atof(value[1].str().c_str()));
}
