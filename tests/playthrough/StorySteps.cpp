#include "StorySteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

void ExpectLogWithout(const std::string& log, std::initializer_list<const char*> texts)
{
	EXPECT_NE(log.find(" Log end: "), std::string::npos) << log;
	for (const char* bad : texts)
		EXPECT_EQ(log.find(bad), std::string::npos) << "the log holds \"" << bad << "\":\n" << log;
}

void ExpectCleanLog(const std::string& log)
{
	ExpectLogWithout(log, {"Error: ", "PROGRAM ABORTING", "not found"});
}

sStoryLayouts::sStoryLayouts(const std::string& game)
	: prompt(cScreenLayout::Read(game, "edit_box")), menu(cScreenLayout::Read(game, "mainmenu")),
	  diary(cScreenLayout::Read(game, "diary")), question(cScreenLayout::Read(game, "mb_yn"))
{
}

void StartNewGame(cGameRun& run, const sStoryLayouts& layouts, cStoryScreens& screens, const std::string& name)
{
	// The logos and the loading window pass; a first start asks for a name.
	EXPECT_EQ(screens.Check(run, "01-name-prompt"), "");
	run.Type(name);
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.prompt, "window_profile_small_q/ok"));
	EXPECT_EQ(screens.Check(run, "02-main-menu"), "");
	EXPECT_TRUE(run.HeardSince(0)) << "the menu's music is silent";

	// Start: the diary shows while the location loads; closing it shows the room.
	EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.menu, "start"));
	EXPECT_EQ(screens.Check(run, "03-diary"), "");
	EXPECT_TRUE(CloseTheDiary(run, layouts.diary));
}

bool CloseTheDiary(const cGameRun& run, const cScreenLayout& diary)
{
	if (!diary.Has("close") || !diary.Has("page"))
		return false;
	// The close button takes a click only once the location has loaded,
	// which the diary shows by its loading note, moving while it loads,
	// giving way to the ready note: the screen rests then.
	const sScreenBox close = diary.Box("close");
	run.RestPointerAt(close.CentreX(), close.CentreY());
	run.CaptureStill(std::chrono::milliseconds(1500), std::chrono::seconds(60));
	return run.ClickAndAwaitChange(close.CentreX(), close.CentreY(), diary.Box("page"), 0.5);
}

void Quit(cGameRun& run, const sStoryLayouts& layouts)
{
	if (run.EndsWithin(std::chrono::seconds(0)))
		return;
	run.RequestClose();
	if (!run.EndsWithin(std::chrono::seconds(1)))
		run.Click(layouts.question, "window_profile_small/yes");
}

namespace
{
// How many times over the machine's cores are asked for: the last
// minute's load average per core, at least 1.
double Crowding()
{
	double load = 0;
	if (FILE* file = std::fopen("/proc/loadavg", "r"))
	{
		if (std::fscanf(file, "%lf", &load) != 1)
			load = 0;
		std::fclose(file);
	}
	const long cores = sysconf(_SC_NPROCESSORS_ONLN);
	return std::max(1.0, cores > 0 ? load / double(cores) : 1.0);
}
}

void ExpectNoLongFrame(const std::string& log)
{
	const std::string label = "Longest frame: ";
	const size_t at = log.rfind(label);
	ASSERT_NE(at, std::string::npos) << "the game reported no longest frame:\n" << log;
	const int milliseconds = std::atoi(log.c_str() + at + label.size());
	// A machine asked for more than its cores gives each process a share
	// of them: the game's frames last longer by as much, hitch or none.
	const double crowding = Crowding();
	const int limit = int(1000 * crowding);
	std::printf("The longest frame outside loading: %d ms (limit %d ms, the machine %.1f times over its cores)\n",
		milliseconds, limit, crowding);
	EXPECT_LT(milliseconds, limit) << "a frame longer than one second outside loading, on a machine "
		<< crowding << " times over its cores";
}
