// The game program started where nothing of it can be saved: the folder for
// settings and profiles read-only (a returning player's), XDG_DATA_HOME
// naming a regular file or a folder too long for the settings folder below
// it, or a user the user database does not know, without XDG_DATA_HOME and
// HOME (new players'). The game says so at once, on standard error and in
// its log, naming the folder as this system writes it (or why there is
// none), and tells the player in a box over the main menu before play
// starts, its text inside the box; one click on its OK lets play go
// on (a new player is then asked for a name). Its last save fails, so the
// run ends with a failure code; nothing stored changes, and nothing is
// saved anywhere else.

#include "../ReadOnlyAsRoot.h"
#include "../UserFolderCases.h"
#include "../engine/foundation/TempFolder.h"
#include "../engine/graphics/ScreenshotSupport.h"

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ScreenColours.h"
#include "PrivateDisplayProbe.h"

namespace fs = std::filesystem;

namespace
{
// The logical screen the game lays everything out on.
const int kLogicalWidth = 1024;
const int kLogicalHeight = 768;

std::string U32(uint32_t value)
{
	return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

// A name as the profile list stores it: its length, then UTF-16LE units.
std::string WideName(const std::string& ascii)
{
	std::string units;
	for (char c : ascii)
		units += {c, '\0'};
	return U32(uint32_t(ascii.size())) + units;
}

enum class eMeets
{
	// The folder as root does.
	Root,
	// The folder as an ordinary user who may not write it.
	ReadOnly,
	// No folder: no XDG_DATA_HOME or HOME, and a user the user database does not know.
	NoHome,
};

struct sCase
{
	const char* name;
	// The notice's screenshot.
	const char* shot;
	// Where the game is sent to look for its folder.
	std::string dataHome;
	eMeets meets;
	// What is said at start, and of the last save.
	std::string said;
	std::string lastSave;
	// The stored files, which must stay as they are.
	std::vector<std::pair<std::string, std::string>> stored;
};

// Starts the game in the folder, its standard error into the file.
pid_t StartGame(const std::string& folder, const sCase& c, const std::string& errorFile)
{
	fflush(stdout);
	const pid_t child = fork();
	if (child == 0)
	{
		EndWithParent();
		setenv("XDG_DATA_HOME", c.dataHome.c_str(), 1);
		const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (error < 0 || dup2(error, 2) < 0 || chdir(folder.c_str()) != 0)
			_exit(127);
		if (c.meets == eMeets::ReadOnly && !MeetPermissionsAsAnyUser())
		{
			fputs("the test could not take from root the power to write past permissions\n", stderr);
			_exit(127);
		}
		if (c.meets == eMeets::NoHome && !BecomeUnknownUserWithoutHome())
		{
			fputs("the test could not become a user without a home\n", stderr);
			_exit(127);
		}
		execl(ZV2_GAME_PROGRAM, ZV2_GAME_PROGRAM, static_cast<char*>(nullptr));
		_exit(127);
	}
	return child;
}

class cSaveFolderRun
{
public:
	explicit cSaveFolderRun(cXWindowProbe& probe) : m_probe(probe) {}

	// Plays the run of the case up to its end by the close box; the game's
	// wait status, -1 when it did not end.
	int Play(const std::string& work, const sCase& c, const std::string& errorFile)
	{
		const pid_t game = m_game = StartGame(work, c, errorFile);
		if (game <= 0)
			return -1;
		if (!WaitFor("the game's window", [&] { return (m_window = m_probe.FindMappedWindowOf(game)) != 0; }))
			return WaitForExit(game, std::chrono::seconds(1));
		// The notice over the main menu: a box with a single button, OK.
		if (!WaitFor("the notice", [&] { return IsBoxShown() && Near(Pixel(520, 446), kButtonFace); }))
			return WaitForExit(game, std::chrono::seconds(1));
		Screenshot(std::string("save_folder_notice_") + c.shot);
		EXPECT_TRUE(IsTextInsideTheBox()) << "the notice's text runs out of its box";
		ClickAt(512, 461);
		// A returning player has the main menu; a new one is asked for a name.
		const bool next = c.meets == eMeets::ReadOnly
			? WaitFor("the main menu", [&] { return !IsBoxShown() && Near(Pixel(330, 256), kButtonFace, 30); })
			: WaitFor("the name prompt", [&] { return IsBoxShown() && Near(Pixel(330, 446), kDisabledFace); });
		if (next)
		{
			// The close box asks; Yes ends the game.
			m_probe.RequestClose(m_window);
			if (WaitFor("the quit question", [&] { return IsBoxShown() && Near(Pixel(410, 446), kButtonFace); }))
				ClickAt(402, 461);
		}
		return WaitForExit(game, std::chrono::seconds(60));
	}

	pid_t GetGame() const { return m_game; }

private:
	// A sanitized game on a crowded machine takes long to start.
	bool WaitFor(const char* what, const std::function<bool()>& condition)
	{
		const bool seen = Eventually(condition, std::chrono::seconds(60));
		EXPECT_TRUE(seen) << what << " did not show";
		return seen;
	}

	// The window's point of the logical point (x, y) from the top-left
	// corner: the logical screen fills the window as far as it can without
	// changing its shape, between bars (on a full screen of another shape).
	std::pair<int, int> WindowPoint(const cXWindowProbe::sRect& place, int x, int y) const
	{
		const double scale = std::min(double(place.width) / kLogicalWidth, double(place.height) / kLogicalHeight);
		return {int((place.width - kLogicalWidth * scale) / 2 + x * scale),
			int((place.height - kLogicalHeight * scale) / 2 + y * scale)};
	}

	unsigned long Pixel(int x, int y)
	{
		const cXWindowProbe::sRect place = m_probe.Geometry(m_window);
		const auto [windowX, windowY] = WindowPoint(place, x, y);
		return m_probe.ScreenPixel(place.x + windowX, place.y + windowY);
	}

	void ClickAt(int x, int y)
	{
		const auto [windowX, windowY] = WindowPoint(m_probe.Geometry(m_window), x, y);
		m_probe.Click(m_window, windowX, windowY);
	}

	// A box's panel with its golden rim stands where the boxes open.
	bool IsBoxShown()
	{
		const unsigned long panel = Pixel(270, 300);
		return Channel(panel, 0) > Channel(panel, 16) + 25 && Near(Pixel(254, 400), kGold, 30);
	}

	// Text centred in the box that runs out of it shows bright on both
	// sides; the pointer may stand on one.
	bool IsTextInsideTheBox()
	{
		const cXWindowProbe::sRect place = m_probe.Geometry(m_window);
		const std::vector<unsigned long> pixels = m_probe.Capture(place);
		if (pixels.size() != size_t(place.width) * size_t(place.height))
			return false;
		const auto bright = [&](int x, int y) {
			const auto [windowX, windowY] = WindowPoint(place, x, y);
			return Channel(pixels[size_t(windowY) * size_t(place.width) + size_t(windowX)], 8) > 180 ? 1 : 0;
		};
		int brightLeft = 0;
		int brightRight = 0;
		for (int y = 300; y < 540; y += 2)
			for (int x = 30; x < 240; x += 2)
			{
				brightLeft += bright(x, y);
				brightRight += bright(1024 - x, y);
			}
		return brightLeft < 20 || brightRight < 20;
	}

	void Screenshot(const std::string& name)
	{
		const cXWindowProbe::sRect place = m_probe.Geometry(m_window);
		const std::vector<unsigned long> pixels = m_probe.Capture(place);
		sPixels shot{UINT(place.width), UINT(place.height), {}};
		for (unsigned long pixel : pixels)
			shot.data.push_back(D3DCOLOR(0xFF000000 | pixel));
		EXPECT_TRUE(!pixels.empty() && WriteScreenshot(name, shot)) << name;
	}

	cXWindowProbe& m_probe;
	pid_t m_game = 0;
	Window m_window = 0;
};
}

TEST(SaveFolderRun, AFolderWhereNothingCanBeSavedIsToldAtStartAndTheRunEndsWithAFailureCode)
{
	cTempFolder folder;
	const std::string work = folder.Work();
	const std::string root = folder.Root();
	ASSERT_TRUE(GenerateContent(work));
	setenv("XDG_RUNTIME_DIR", root.c_str(), 1);

	const std::string settings = root + "/appdata/Druvel's games/zv2";
	const std::string fileSettings = root + "/data_file/Druvel's games/zv2";
	const std::string notSaved = ": the settings and the players' progress will not be saved";
	// A data folder whose own path still fits the system's longest (4095
	// characters), but not the settings folder's below it.
	const std::string longData = LongFolder(root, 4080);
	const sCase cases[] = {
		{"the settings folder is read-only", "read_only", root + "/appdata", eMeets::ReadOnly,
			"The folder " + settings + " for settings and profiles cannot be written (Permission denied)" + notSaved,
			"Could not save the settings file " + settings + "/zv2.xml; the previous one is kept",
			{{settings + "/zv2.xml", "<config><config><item id=\"video.window\" value=\"true\"/></config></config>"},
				{settings + "/profiles.data", "PRFL" + U32(18) + U32(1) + WideName("Ann") + WideName("Ann")}}},
		{"XDG_DATA_HOME names a file", "data_home_file", root + "/data_file", eMeets::Root,
			"The folder " + fileSettings + " for settings and profiles cannot be made (Not a directory)" + notSaved,
			"Could not save the settings file " + fileSettings + "/zv2.xml", {{root + "/data_file", "not a folder"}}},
		{"XDG_DATA_HOME is too long for the settings folder", "too_long", longData, eMeets::Root,
			"The folder " + longData + "/Druvel's games/zv2 for settings and profiles cannot be made (File name too "
			"long)" + notSaved,
			"Could not save the settings file " + longData + "/Druvel's games/zv2/zv2.xml", {}},
		{"no HOME and no user entry", "no_home", "", eMeets::NoHome,
			"No folder for settings and profiles (the system names none: neither XDG_DATA_HOME nor HOME names a "
			"folder, and the user database has no home for this user)" + notSaved,
			"Could not save the settings file: there is no folder for it", {}},
	};
	for (const sCase& c : cases)
		for (const auto& [path, bytes] : c.stored)
			cTempFolder::WriteFile(path, bytes);
	fs::permissions(settings, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
		fs::perm_options::remove);

	const sProbedDisplay display = OpenPrivateDisplay(3000);
	ASSERT_TRUE(display.probe) << "no X server of the test's own: " << cXWindowProbe::NotOpenMessage();
	cXWindowProbe& probe = *display.probe;

	for (const sCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string errorFile = root + "/errors.txt";
		cSaveFolderRun run(probe);
		const int status = run.Play(work, c, errorFile);
		if (status == -1 || EndedBySignal(status))
			ADD_FAILURE() << "the game ended by " << (status == -1 ? "its time limit" : DescribeEnd(status)) << "; "
						  << KeepEvidence(run.GetGame(), {work}, fs::file_time_type::min());
		else
			EXPECT_EQ(WEXITSTATUS(status), 1) << "its last save failed";

		const std::string errors = cTempFolder::ReadFile(errorFile);
		const std::string log = cTempFolder::ReadFile(work + "/zv2.txt");
		// Each line whole: standard error ends it where the log puts "!".
		for (const std::string& line : {c.said, c.lastSave})
		{
			EXPECT_NE(errors.find(line + "\n"), std::string::npos) << errors;
			EXPECT_NE(log.find(line + "!"), std::string::npos) << log;
		}
		for (const auto& [path, bytes] : c.stored)
			EXPECT_EQ(cTempFolder::ReadFile(path), bytes) << path;
		EXPECT_FALSE(fs::exists(work + "/Druvel's games")) << "settings were saved in the working folder";
		for (const char* name : {"zv2.xml", "profiles.data", "temp_file"})
			EXPECT_FALSE(fs::exists(work + "/" + name) || fs::exists(std::string("/") + name)) << name;
	}
	fs::permissions(settings, fs::perms::owner_write, fs::perm_options::add);
}
