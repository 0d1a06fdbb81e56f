// The evidence a failed story keeps: the failures told to it as the test's
// listener would, over a game folder and a settings folder of the test's own.

#include "cStoryEvidence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text)
{
	fs::create_directories(path.parent_path());
	std::ofstream(path, std::ios::binary) << text;
}

// A screen of one colour, each number's far from the next one's.
unsigned Colour(unsigned number)
{
	return (number % 2 ? 0xFF0000 : 0) | number * 20;
}

sScreenshot Screen(unsigned number, unsigned lighter = 0)
{
	return {4, 2, std::vector<unsigned>(8, Colour(number) + lighter)};
}
}

TEST(StoryEvidence, KeepsEachFailureTheLastScreensTheLogAndTheSettingsInAFolderOfItsOwn)
{
	char pattern[] = "/tmp/zv2_evidence_XXXXXX";
	const fs::path root = mkdtemp(pattern);
	WriteFile(root / "game/zv2.txt", "the game's log\n");
	WriteFile(root / "game/crash_log_20261217.dmp", "a dump");
	WriteFile(root / "game/data/other.txt", "content");
	WriteFile(root / "settings/zv2.xml", "<config/>");
	WriteFile(root / "settings/profiles/Ann.data", "Ann's game");

	cStoryEvidence evidence((root / "game").string(), (root / "settings").string(), [] { return sScreenshot{4, 2, std::vector<unsigned>(8, 0x00FF00)}; });
	const fs::path folder = evidence.Folder();
	EXPECT_EQ(folder.parent_path().filename(), "evidence");
	EXPECT_EQ(folder.filename().string().rfind("StoryEvidence.KeepsEachFailure", 0), 0u) << folder;
	EXPECT_FALSE(fs::exists(folder)) << "kept before a failure";

	// Ten screens a second apart, then the last one again a few levels
	// lighter, then two new ones within the spacing: the oldest give way, a
	// screen much as the last one takes its place, and of screens less than
	// the spacing apart the latest stays.
	const auto start = cStoryEvidence::tClock::now();
	for (unsigned second = 0; second < 10; ++second)
		evidence.Remember(Screen(second), start + std::chrono::seconds(second));
	evidence.Remember(Screen(9, 10), start + std::chrono::milliseconds(10100));
	evidence.Remember(Screen(10), start + std::chrono::milliseconds(10200));
	evidence.Remember(Screen(11), start + std::chrono::milliseconds(10300));

	evidence.OnTestPartResult(testing::TestPartResult(testing::TestPartResult::kSuccess, "Story.cpp", 10, "passed"));
	EXPECT_FALSE(fs::exists(folder)) << "kept for a success";
	evidence.OnTestPartResult(testing::TestPartResult(testing::TestPartResult::kNonFatalFailure, "Story.cpp", 12,
		"Value of: run.ClickAndAwaitChange(layout, \"door\", 0.2)\n  Actual: false\nExpected: true"));
	// A later failure adds its text and the dumps written since, and leaves
	// what the first one kept as it was.
	WriteFile(root / "game/zv2.txt", "the log written on\n");
	WriteFile(root / "game/crash_log_20261218.dmp", "a later dump");
	WriteFile(root / "settings/zv2.xml", "<config>changed</config>");
	evidence.OnTestPartResult(
		testing::TestPartResult(testing::TestPartResult::kFatalFailure, "Story.cpp", 20, "the game ended by signal 11"));

	std::map<std::string, std::string> screens;
	for (const fs::directory_entry& entry : fs::directory_iterator(folder))
		if (entry.path().extension() == ".png")
		{
			const sScreenshot shot = DecodeScreenshot(ReadFile(entry.path()));
			ASSERT_FALSE(shot.IsEmpty()) << entry.path();
			const std::string name = entry.path().filename().string();
			screens[name.substr(0, name.rfind('-'))] = std::to_string(shot.At(0, 0));
		}
	std::map<std::string, std::string> expected = {{"screen-at-failure", std::to_string(0x00FF00)}};
	for (unsigned colour : {Colour(3), Colour(4), Colour(5), Colour(6), Colour(7), Colour(8), Colour(9) + 10, Colour(11)})
		expected["screen-" + std::to_string(expected.size())] = std::to_string(colour);
	EXPECT_EQ(screens, expected);
	EXPECT_TRUE(fs::exists(folder / "screen-1-3.0s.png")) << "named by its time into the story";

	const std::string failures = ReadFile(folder / "failures.txt");
	EXPECT_NE(failures.find("Failure 1, "), std::string::npos) << failures;
	EXPECT_NE(failures.find("Story.cpp:12\nValue of: run.ClickAndAwaitChange(layout, \"door\", 0.2)\n  Actual: false"),
		std::string::npos) << failures;
	EXPECT_NE(failures.find("Failure 2, "), std::string::npos) << failures;
	EXPECT_NE(failures.find("Story.cpp:20\nthe game ended by signal 11"), std::string::npos) << failures;
	EXPECT_EQ(failures.find("passed"), std::string::npos) << failures;

	EXPECT_EQ(ReadFile(folder / "zv2.txt"), "the game's log\n");
	EXPECT_EQ(ReadFile(folder / "crash_log_20261217.dmp"), "a dump");
	EXPECT_EQ(ReadFile(folder / "crash_log_20261218.dmp"), "a later dump");
	EXPECT_FALSE(fs::exists(folder / "other.txt"));
	EXPECT_FALSE(fs::exists(folder / "data"));
	EXPECT_EQ(ReadFile(folder / "settings/zv2.xml"), "<config/>");
	EXPECT_EQ(ReadFile(folder / "settings/profiles/Ann.data"), "Ann's game");

	fs::remove_all(folder);
	fs::remove_all(root);
}
