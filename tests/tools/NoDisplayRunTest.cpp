// The game program started where it cannot be shown, as over SSH with no
// X display and no Wayland: it ends at once with a failure code, says on
// standard error and in its log that there is no display and what to do,
// and leaves the settings and profiles it found as they were. Also when
// the user names SDL's offscreen driver, which is obeyed: the window is
// made there, and the game ends the same way when the device's first reset
// to full screen fails. Packing draws nothing: "-pack" with the offscreen
// driver named still writes the pack files.

#include "../engine/foundation/TempFolder.h"

#include "GameProcess.h"

#include "engine/resources/sPackEntry.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace
{
// Starts the game in the folder with no display in its environment, and
// the driver in SDL_VIDEODRIVER when one is given; its standard error goes
// to the file.
pid_t StartWithoutDisplay(const std::string& folder, const char* driver, const std::string& errorFile,
	const char* argument = nullptr)
{
	fflush(stdout);
	const pid_t child = fork();
	if (child == 0)
	{
		EndWithParent();
		unsetenv("DISPLAY");
		unsetenv("WAYLAND_DISPLAY");
		if (driver)
			setenv("SDL_VIDEODRIVER", driver, 1);
		else
			unsetenv("SDL_VIDEODRIVER");
		const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (error < 0 || dup2(error, 2) < 0 || chdir(folder.c_str()) != 0)
			_exit(127);
		execl(ZV2_GAME_PROGRAM, ZV2_GAME_PROGRAM, argument, static_cast<char*>(nullptr));
		_exit(127);
	}
	return child;
}
}

class NoDisplayRun : public testing::TestWithParam<const char*>
{
};

TEST_P(NoDisplayRun, EndsSayingWhatToDoAndLeavesSettingsAndProfilesAlone)
{
	// No content is needed: the game ends before it reads any.
	cTempFolder folder;
	const std::string work = folder.Work();
	setenv("XDG_RUNTIME_DIR", folder.Root().c_str(), 1);
	// Files the game would rewrite or delete once it runs: settings of its
	// own and a profile list of another version, with one profile.
	const std::string settingsFolder = folder.Root() + "/appdata/Druvel's games/zv2/";
	const std::vector<std::pair<std::string, std::string>> files = {
		{ settingsFolder + "zv2.xml",
			"<config><config><item id=\"video.window\" value=\"false\"/><item id=\"sound.music\" value=\"0.25\"/>"
			"</config></config>\n" },
		{ settingsFolder + "profiles.data", std::string("\x07\x00\x00\x00\x01\x00\x00\x00", 8) + "Ann" },
		{ settingsFolder + "65110110.profile", "the stored game of Ann" },
	};
	for (const auto& [path, bytes] : files)
		cTempFolder::WriteFile(path, bytes);

	const std::string errorFile = folder.Root() + "/stderr.txt";
	const pid_t game = StartWithoutDisplay(work, GetParam(), errorFile);
	ASSERT_GT(game, 0);
	// Generous: a sanitized build on a crowded machine starts slowly; a game
	// running on without a picture never ends.
	const int status = WaitForExit(game, std::chrono::seconds(60));
	ASSERT_NE(status, -1) << "the game ran on without a display";
	ASSERT_TRUE(WIFEXITED(status)) << "it ended by " << DescribeEnd(status);
	EXPECT_NE(WEXITSTATUS(status), 0);

	const std::string errors = cTempFolder::ReadFile(errorFile);
	const std::string log = cTempFolder::ReadFile(work + "/zv2.txt");
	for (const std::string& text : { errors, log })
	{
		EXPECT_NE(text.find("there is no display to show the game on"), std::string::npos) << text;
		EXPECT_NE(text.find("Start the game from a desktop, or set DISPLAY"), std::string::npos) << text;
	}
	for (const auto& [path, bytes] : files)
		EXPECT_EQ(cTempFolder::ReadFile(path), bytes) << path;
}

// No driver named: SDL finds only drivers that show nothing. The offscreen
// driver named: the game obeys, and the reset to full screen fails, as the
// offscreen display lists a single mode of 0 by 0 pixels.
INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplayRun, testing::Values(nullptr, "offscreen"),
	[](const testing::TestParamInfo<const char*>& info) { return info.param ? "OffscreenNamed" : "NoneNamed"; });

TEST(NoDisplayPack, WritesThePackFilesWithTheOffscreenDriverNamed)
{
	cTempFolder folder;
	const std::string work = folder.Work();
	setenv("XDG_RUNTIME_DIR", folder.Root().c_str(), 1);
	cTempFolder::WriteFile(work + "/data/texts/note.txt", "a packed note");
	cTempFolder::WriteFile(work + "/localization/texts/words.txt", "packed words");

	const std::string errorFile = folder.Root() + "/stderr.txt";
	const pid_t game = StartWithoutDisplay(work, "offscreen", errorFile, "-pack");
	ASSERT_GT(game, 0);
	const int status = WaitForExit(game, std::chrono::seconds(60));
	ASSERT_NE(status, -1) << "packing did not end";
	ASSERT_TRUE(WIFEXITED(status)) << "it ended by " << DescribeEnd(status);
	EXPECT_EQ(WEXITSTATUS(status), 0) << cTempFolder::ReadFile(errorFile);
	for (const char* pack : { "/my_data", "/my_localization" })
		EXPECT_EQ(cTempFolder::ReadFile(work + pack).substr(0, sizeof(PackMagic)), std::string(PackMagic, sizeof(PackMagic)))
			<< pack << " is no pack file";
}
