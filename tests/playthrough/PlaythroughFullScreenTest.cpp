// A new player with the game's own defaults, full screen, by real X input:
// the name typed, the options opened from the main menu, the music slider
// dragged with the button held, and the volume kept once the game is quit.

#include "Location2Story.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The share of the music slider's track the thumb is dragged to.
const float kMusicShare = 0.4f;

void Check(const cGameRun& run, cStoryScreens& screens, const std::string& name)
{
	run.ParkPointer();
	EXPECT_EQ(screens.Check(run, name), "") << name;
}
}

TEST(Playthrough, ANewPlayerLowersTheMusicInFullScreen)
{
	cGameRun run;
	ASSERT_TRUE(run.IsReady()) << "no content or no X server";
	// No settings yet: the game covers the screen, as on a player's first start.
	std::filesystem::remove(run.SettingsFolder() + "/zv2.xml");
	const std::string game = run.ContentFolder();
	const sStoryLayouts layouts(game);
	const cScreenLayout options = cScreenLayout::Read(game, "options");
	cStoryScreens screens;
	ASSERT_TRUE(run.Launch()) << "the game showed no window";

	Check(run, screens, "f-01-name-prompt");
	ASSERT_EQ(run.Capture().width, 1280) << "not full screen";
	run.Type("Ann");
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.prompt, "window_profile_small_q/ok"));
	Check(run, screens, "f-02-main-menu");

	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.menu, "options"));
	Check(run, screens, "f-03-options");
	EXPECT_TRUE(DragTheMusicThumb(run, options, kMusicShare));
	Check(run, screens, "f-04-music-lowered");
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(options, "window_options/close"));
	run.ParkPointer();
	EXPECT_EQ(screens.Await(run, "f-02-main-menu"), "");

	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.menu, "quit"));
	Check(run, screens, "f-05-quit-question");
	EXPECT_TRUE(run.Click(layouts.question, "window_profile_small/yes"));
	EXPECT_EQ(run.WaitForEnd(std::chrono::seconds(30)), 0);
	ExpectCleanLog(run.Log());
	ExpectNoLongFrame(run.Log());
	EXPECT_NEAR(StoredMusicVolume(run), kMusicShare, 0.05f) << "the music volume dragged to is not kept";
	screens.WriteContactSheet("full-screen-options");
}
