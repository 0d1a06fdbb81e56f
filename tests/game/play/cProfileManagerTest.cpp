/*
 * Runs the profile manager through whole game starts and checks what it keeps in memory and on
 * disk. Each run is a child process, so what passes from one to the next goes through a temporary
 * folder: a list with the names and the current name, and a progress file for each saved profile.
 * The helpers build the same bytes the game writes, which lets tests plant old, damaged or cut
 * files before a start. In a run the settings start first, then Init loads the list, and
 * g_currentProgress is usable once a profile is current.
 */
#include "engine/foundation/ChildProcess.h"
#include "engine/foundation/TempFolder.h"

#include "engine/foundation/SettingsStartup.h"
#include "engine/foundation/StreamSerialization.h"
#include "engine/foundation/cUnsavedFiles.h"
#include "engine/foundation/cMemoryStream.h"
#include "game/play/cPlayerProgress.h"
#include "game/play/cProfileListener.h"
#include "game/play/cProfileManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <thread>

namespace fs = std::filesystem;

namespace
{
// Path below the temporary folder where a game started as "zv2" keeps its files. It must match
// what StartSettingsAndLog sets up for that name, or the tests would plant and look for files in
// the wrong place.
const std::string SettingsFolder = "/appdata/Druvel's games/zv2";
const std::wstring Ann = L"Ann";
const std::wstring Bob = L"Bob";

// One instance per process. The tests here reach it from inside child processes, so nothing one
// run holds in memory leaks into the next.
cProfileManager* Manager()
{
	return Singletone<cProfileManager>::GetInstance();
}

// The settings store and the log as the game starts them, then the manager.
void StartGame()
{
	StartSettingsAndLog("zv2");
	// 18 is the list version the game accepts. The null means no listener, so the list gets no
	// extra block. Init also loads the stored list and the current profile, which is why tests
	// read both right after it.
	Manager()->Init(CreatePlayerProgress, nullptr, 18);
}

std::vector<std::wstring> Names()
{
	std::vector<std::wstring> names;
	// The result is ignored: it is false when there are no profiles, and the empty vector says the
	// same.
	Manager()->GetProfileNames(names);
	return names;
}

std::string Bytes(cMemoryStream& stream)
{
	// The length comes from the stream, so zero bytes inside the data are kept.
	return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetSize());
}

std::string Folder(const cTempFolder& folder)
{
	return folder.Root() + SettingsFolder;
}

std::string ListFile(const cTempFolder& folder)
{
	return Folder(folder) + "/profiles.data";
}

std::string ProfileFile(const cTempFolder& folder, const std::wstring& name)
{
	// The file is named by the stem, not by the name itself: Ann is stored as 65110110.profile.
	return Folder(folder) + "/" + cProfile::GetFileStem(name) + ".profile";
}

// A "profiles.data" as the manager writes it, optionally cut or altered by the caller.
std::string ProfileList(uint32_t version, const std::vector<std::wstring>& names, const std::wstring& current)
{
	// The magic fills bytes 0 to 3, the version 4 to 7 and the count 8 to 11; the names start at
	// byte 12 and the current name comes last. The damage tests cut and replace at these offsets,
	// so a change here must be carried over there.
	cMemoryStream stream;
	StreamWriteU32(stream, cProfileManager::Magic);
	StreamWriteU32(stream, version);
	StreamWriteU32(stream, static_cast<uint32_t>(names.size()));
	for (const std::wstring& name : names)
		StreamWriteWideString(stream, name);
	StreamWriteWideString(stream, current);
	return Bytes(stream);
}

std::string ProgressBody(const std::string& location)
{
	// A profile file holds just this body, so the result can be written directly as a ".profile"
	// file. The location serves as a mark that tells which file was loaded.
	cPlayerProgress progress;
	progress.currentLocation = location;
	cMemoryStream stream;
	progress.WriteBody(stream);
	return Bytes(stream);
}

// How often the log reported an error since the capture began.
int ErrorLines(const std::string& logged)
{
	int count = 0;
	for (size_t at = logged.find("Error:"); at != std::string::npos; at = logged.find("Error:", at + 1))
		++count;
	return count;
}
}

// The expected stems are the UTF-8 bytes of the name, written as signed decimal numbers one after
// another. "Ann" is 65, 110, 110; U+0416 is 0xD0 0x96, which as signed chars are -48 and -106.
TEST(ProfileManager, FileStems)
{
	EXPECT_EQ(cProfile::GetFileStem(L"Ann"), "65110110");
	EXPECT_EQ(cProfile::GetFileStem(L"\x0416"), "-48-106");
	EXPECT_EQ(cProfile::GetFileStem(L""), "");
}

// The first run creates, changes and saves profiles; the second must find the same names, current
// profile and progress from the files alone.
TEST(ProfileManager, ProfilesLiveAcrossRuns)
{
	cTempFolder folder;
	RunInChild([&] {
		StartGame();
		// The entry put in beforehand must go, even though there are no profiles and the call
		// returns false.
		std::vector<std::wstring> names{L"stale"};
		EXPECT_FALSE(Manager()->GetProfileNames(names));
		EXPECT_TRUE(names.empty());
		EXPECT_EQ(Manager()->GetCurrentName(), L"");

		// Code-unit order: a surrogate (0xD83D) sorts before U+FF21.
		const std::wstring emoji = std::wstring(1, wchar_t(0xD83D)) + wchar_t(0xDE00);
		for (const std::wstring& name : {Bob, std::wstring(L"\xFF21"), emoji, Ann, std::wstring(L"ann")})
			EXPECT_TRUE(Manager()->CreateProfile(name));
		EXPECT_FALSE(Manager()->CreateProfile(Ann));
		// Sorted by code unit, not by creation: A is 65, B is 66 and a is 97, so capitals come
		// before small letters. The refused second Ann left no trace.
		EXPECT_EQ(Names(), (std::vector<std::wstring>{Ann, Bob, L"ann", emoji, L"\xFF21"}));
		EXPECT_EQ(g_currentProfile, nullptr); // creating selects nothing

		EXPECT_FALSE(Manager()->SelectProfile(L"Nobody"));
		EXPECT_TRUE(Manager()->SelectProfile(Bob));
		EXPECT_EQ(Manager()->GetCurrentName(), Bob);
		ASSERT_NE(g_currentProgress, nullptr);
		// Both globals point to one object, so a change made through g_currentProgress is what the
		// manager stores.
		EXPECT_EQ(g_currentProgress, g_currentProfile);
		g_currentProgress->currentLocation = "location5";
		g_currentProgress->mapPlaces = {1, 2};

		// Selecting another profile stores the one that was current.
		EXPECT_TRUE(Manager()->SelectProfile(Ann));
		EXPECT_EQ(Manager()->GetCurrentName(), Ann);
		g_currentProgress->currentLocation = "location2";
		// Ann stays current until this run ends, so no later selection stores it; this save puts
		// "location2" on disk.
		EXPECT_TRUE(g_currentProgress->Save());

		// Refused are a source that does not exist and a target name that another profile holds,
		// whose progress would otherwise be lost.
		EXPECT_FALSE(Manager()->RenameProfile(L"Nobody", L"Zed"));
		EXPECT_FALSE(Manager()->RenameProfile(Ann, Bob));
		EXPECT_TRUE(Manager()->RenameProfile(L"ann", L"Cid"));
		EXPECT_FALSE(Manager()->DeleteProfile(L"ann"));
		EXPECT_TRUE(Manager()->DeleteProfile(L"\xFF21"));
	});
	// No direct call saved Bob: this file comes from selecting Ann.
	EXPECT_TRUE(fs::exists(ProfileFile(folder, Bob)));
	EXPECT_TRUE(fs::exists(Folder(folder) + "/65110110.profile"));
	EXPECT_FALSE(fs::exists(Folder(folder) + "/temp_file"));

	RunInChild([&] {
		StartGame();
		const std::wstring emoji = std::wstring(1, wchar_t(0xD83D)) + wchar_t(0xDE00);
		EXPECT_EQ(Names(), (std::vector<std::wstring>{Ann, Bob, L"Cid", emoji}));
		// Nothing was selected in this run. The name comes from the list, and Init has loaded
		// Ann's progress with it.
		EXPECT_EQ(Manager()->GetCurrentName(), Ann);
		ASSERT_NE(g_currentProgress, nullptr);
		EXPECT_EQ(g_currentProgress->currentLocation, "location2");
		EXPECT_TRUE(Manager()->SelectProfile(Bob));
		EXPECT_EQ(g_currentProgress->currentLocation, "location5");
		EXPECT_EQ(g_currentProgress->mapPlaces, (std::vector<int>{1, 2}));
	});
}

// The two globals, the current name and the file must go together, or later code would reach a
// profile that no longer exists.
TEST(ProfileManager, DeletingTheCurrentProfileLeavesNoCurrentProfile)
{
	cTempFolder folder;
	RunInChild([&] {
		StartGame();
		Manager()->CreateProfile(Ann);
		Manager()->CreateProfile(Bob);
		Manager()->SelectProfile(Ann);
		// Creating a profile writes no progress file, so one is saved here to have something to
		// delete.
		g_currentProgress->Save();
		ASSERT_TRUE(fs::exists(ProfileFile(folder, Ann)));

		EXPECT_TRUE(Manager()->DeleteProfile(Ann));
		EXPECT_EQ(g_currentProfile, nullptr);
		EXPECT_EQ(g_currentProgress, nullptr);
		EXPECT_EQ(Manager()->GetCurrentName(), L"");
		EXPECT_FALSE(fs::exists(ProfileFile(folder, Ann)));
		// A comparison of whole bytes: the delete has already rewritten the list, with Bob alone
		// and an empty current name.
		EXPECT_EQ(ProfileList(18, {Bob}, L""), cTempFolder::ReadFile(ListFile(folder)));
	});
}

// A file can lie at a name that the list does not know. The new owner of the name must not inherit
// its progress.
TEST(ProfileManager, StaleFilesAtANewNameAreReplaced)
{
	cTempFolder folder;
	RunInChild([&] {
		StartGame();
		// Creating: a file left by an earlier profile of the name goes.
		cTempFolder::WriteFile(ProfileFile(folder, Ann), ProgressBody("stale"));
		EXPECT_TRUE(Manager()->CreateProfile(Ann));
		EXPECT_FALSE(fs::exists(ProfileFile(folder, Ann)));

		// Renaming onto a stale file: the renamed player's progress wins.
		Manager()->SelectProfile(Ann);
		g_currentProgress->currentLocation = "location7";
		g_currentProgress->Save();
		const std::string annProgress = cTempFolder::ReadFile(ProfileFile(folder, Ann));
		cTempFolder::WriteFile(ProfileFile(folder, Bob), ProgressBody("stale"));
		EXPECT_TRUE(Manager()->RenameProfile(Ann, Bob));
		EXPECT_EQ(Manager()->GetCurrentName(), Bob);
		EXPECT_FALSE(fs::exists(ProfileFile(folder, Ann)));
		// Equal bytes show that Ann's stored progress now lies at Bob's name, in place of the
		// planted one.
		EXPECT_EQ(cTempFolder::ReadFile(ProfileFile(folder, Bob)), annProgress);

		// A profile never saved leaves no stale file behind its new name either.
		Manager()->CreateProfile(L"Cid");
		cTempFolder::WriteFile(ProfileFile(folder, L"Dee"), ProgressBody("stale"));
		// There is no file to carry over, so the one at the new name has to be deleted; otherwise
		// a later load would take it for Dee's progress.
		EXPECT_TRUE(Manager()->RenameProfile(L"Cid", L"Dee"));
		EXPECT_FALSE(fs::exists(ProfileFile(folder, L"Dee")));
	});
	RunInChild([&] {
		StartGame();
		EXPECT_EQ(Names(), (std::vector<std::wstring>{Bob, L"Dee"}));
		EXPECT_EQ(g_currentProgress->currentLocation, "location7");
	});
}

// The list says version 17 while the game starts with 18, so the list and both profile files are
// deleted and the game goes on without profiles. The text file shows that the folder is not simply
// emptied.
TEST(ProfileManager, AnotherVersionDeletesEveryStoredProfile)
{
	cTempFolder folder;
	cTempFolder::WriteFile(ListFile(folder), ProfileList(17, {Ann, Bob}, Ann));
	cTempFolder::WriteFile(ProfileFile(folder, Ann), ProgressBody("a"));
	cTempFolder::WriteFile(ProfileFile(folder, Bob), ProgressBody("b"));
	cTempFolder::WriteFile(Folder(folder) + "/notes.txt", "kept");
	RunInChild([] {
		StartGame();
		EXPECT_TRUE(Names().empty());
		EXPECT_EQ(g_currentProgress, nullptr);
	});
	EXPECT_FALSE(fs::exists(ListFile(folder)));
	EXPECT_FALSE(fs::exists(ProfileFile(folder, Ann)));
	EXPECT_FALSE(fs::exists(ProfileFile(folder, Bob)));
	EXPECT_TRUE(fs::exists(Folder(folder) + "/notes.txt"));
}

// A damaged list, unlike one of another version, must cost no files. Each row gives the list's
// bytes, the names and current name expected from them, and whether one error is logged.
TEST(ProfileManager, DamagedProfileListsLoseNoProfile)
{
	const std::string valid = ProfileList(18, {Ann, Bob}, Bob);
	// The length field claims 0x7FFFFFFF while two bytes follow, so reading must stop at the end
	// of the data.
	cMemoryStream hugeName;
	StreamWriteU32(hugeName, 0x7FFFFFFF);
	hugeName.Write("A\0", 2);
	struct sCase
	{
		const char* name;
		std::string list;
		std::vector<std::wstring> names;
		std::wstring current;
		bool logged;
	};
	// Six bytes are the magic and half the version; byte 8 starts the count and byte 12 the first
	// name. A name listed twice is merged without an error, while a current name missing from the
	// list is dropped with one.
	const sCase cases[] = {
		{"another magic", "PRFX" + valid.substr(4), {}, L"", true},
		{"cut inside the version", valid.substr(0, 6), {}, L"", true},
		{"no profiles", ProfileList(18, {}, L""), {}, L"", false},
		{"a count of 0xFFFFFFFF", valid.substr(0, 8) + "\xFF\xFF\xFF\xFF" + valid.substr(12), {Ann, Bob}, L"", true},
		{"a name length of 0x7FFFFFFF", valid.substr(0, 12) + Bytes(hugeName), {}, L"", true},
		{"a current name not listed", ProfileList(18, {Ann}, Bob), {Ann}, L"", true},
		{"a name listed twice", ProfileList(18, {Bob, Ann, Bob}, Bob), {Ann, Bob}, Bob, false},
		{"cut inside the current name", valid.substr(0, valid.size() - 1), {Ann, Bob}, L"", true},
	};
	for (const sCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		cTempFolder folder;
		cTempFolder::WriteFile(ListFile(folder), c.list);
		cTempFolder::WriteFile(ProfileFile(folder, Ann), ProgressBody("a"));
		cTempFolder::WriteFile(ProfileFile(folder, Bob), ProgressBody("b"));
		cTempFolder::WriteFile(ProfileFile(folder, L"Cid"), ProgressBody("c"));
		RunInChild([&] {
			// The capture starts before the game does, since the errors come from loading inside
			// Init.
			testing::internal::CaptureStderr();
			StartGame();
			const std::string logged = testing::internal::GetCapturedStderr();
			EXPECT_EQ(Names(), c.names);
			EXPECT_EQ(Manager()->GetCurrentName(), c.current);
			// g_currentProgress can be null when no profile is current. Where one is expected here
			// it is Bob, whose file holds "b".
			if (!c.current.empty())
			{
				EXPECT_EQ(g_currentProgress->currentLocation, "b");
			}
			EXPECT_EQ(ErrorLines(logged), c.logged ? 1 : 0) << logged;
		});
		// Starting the game must not rewrite the damaged list. The profile files stay too, even
		// Cid's, which no row lists.
		EXPECT_EQ(cTempFolder::ReadFile(ListFile(folder)), c.list);
		for (const std::wstring& name : {Ann, Bob, std::wstring(L"Cid")})
			EXPECT_TRUE(fs::exists(ProfileFile(folder, name)));
	}
}

// The current name is the last field, so a cut at any length leaves no profile current. A cut
// inside bytes 4 to 7 must not pass for another version, which would delete Bob's file.
TEST(ProfileManager, ProfileListCutAtEveryLength)
{
	cTempFolder folder;
	const std::string valid = ProfileList(18, {Ann, Bob}, Bob);
	cTempFolder::WriteFile(ProfileFile(folder, Bob), ProgressBody("b"));
	RunInChild([&] {
		StartGame();
		for (size_t length = 0; length < valid.size(); ++length)
		{
			cTempFolder::WriteFile(ListFile(folder), valid.substr(0, length));
			Manager()->Load();
			EXPECT_EQ(Manager()->GetCurrentName(), L"") << length;
			const std::vector<std::wstring> names = Names();
			EXPECT_LE(names.size(), 2u) << length;
			EXPECT_TRUE(fs::exists(ProfileFile(folder, Bob))) << length;
		}
		cTempFolder::WriteFile(ListFile(folder), valid);
		Manager()->Load();
		EXPECT_EQ(Manager()->GetCurrentName(), Bob);
	});
}

// A failed load returns false, logs one error and leaves the values in memory untouched, even when
// the damage comes at the very end of the body.
TEST(ProfileManager, DamagedProfileFileKeepsTheProgressAndLogsOnce)
{
	cTempFolder folder;
	RunInChild([&] {
		StartGame();
		Manager()->CreateProfile(Ann);
		Manager()->SelectProfile(Ann);
		g_currentProgress->currentLocation = "kept";
		const std::string body = ProgressBody("written");
		for (const std::string& damaged : {body.substr(0, body.size() - 3), std::string("\xFF\xFF\xFF\xFF", 4)})
		{
			cTempFolder::WriteFile(ProfileFile(folder, Ann), damaged);
			testing::internal::CaptureStderr();
			EXPECT_FALSE(g_currentProgress->Load());
			const std::string logged = testing::internal::GetCapturedStderr();
			EXPECT_EQ(ErrorLines(logged), 1) << logged;
			EXPECT_EQ(g_currentProgress->currentLocation, "kept");
		}
		// An empty file leaves the progress as it is.
		cTempFolder::WriteFile(ProfileFile(folder, Ann), "");
		EXPECT_TRUE(g_currentProgress->Load());
		EXPECT_EQ(g_currentProgress->currentLocation, "kept");
	});
}

// Each row makes the next save fail in another way; the files of the
// previous save must stay and load at the next start.
TEST(ProfileManager, FailedSavesKeepThePreviousFiles)
{
	struct sCase
	{
		const char* name;
		// Prepares the failure; the save runs after it.
		std::function<void(const cTempFolder&)> fail;
	};
	const sCase cases[] = {
		{"the disk fills up halfway",
			[](const cTempFolder&) {
				// Writing past the file size limit raises SIGXFSZ, which by default ends the
				// process. When it is ignored the write fails with an error instead, much like on
				// a full disk.
				signal(SIGXFSZ, SIG_IGN);
				// Room for the captured log, not for the files saved.
				rlimit limit{600, 600};
				// The limit is in bytes and holds for this process alone, so the test process can
				// still write. It is set after StartGame, so the start itself is not hindered.
				setrlimit(RLIMIT_FSIZE, &limit);
			}},
		{"the temporary file cannot be made",
			[](const cTempFolder& folder) { fs::create_directory(Folder(folder) + "/temp_file"); }},
	};
	for (const sCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		cTempFolder folder;
		RunInChild([&] {
			StartGame();
			Manager()->CreateProfile(Ann);
			Manager()->SelectProfile(Ann);
			g_currentProgress->currentLocation = "location1";
			g_currentProgress->inventory = {{"key", 1}};
			EXPECT_TRUE(g_currentProgress->Save());
		});
		// Taken between the runs, when the good save is complete. The failed saves below must
		// leave exactly these bytes.
		const std::string previousList = cTempFolder::ReadFile(ListFile(folder));
		const std::string previousProfile = cTempFolder::ReadFile(ProfileFile(folder, Ann));
		RunInChild([&] {
			StartGame();
			c.fail(folder);
			g_currentProgress->currentLocation = "location9";
			// Fifty names of 16 characters are 800 characters, more than the 600 bytes allowed.
			g_currentProgress->inventory.assign(50, {"a long item name", 1});
			testing::internal::CaptureStderr();
			EXPECT_FALSE(g_currentProgress->Save());
			// The result is true even so, because the profile exists in memory. In the first row
			// its 400 characters take the list past the size limit.
			EXPECT_TRUE(Manager()->CreateProfile(std::wstring(400, L'B'))); // its list save fails
			const std::string logged = testing::internal::GetCapturedStderr();
			EXPECT_NE(logged.find("Could not save the profile file"), std::string::npos) << logged;
			EXPECT_NE(logged.find("Could not save the profile list"), std::string::npos) << logged;
			// The files named as this system writes them.
			EXPECT_NE(logged.find("the profile file " + ProfileFile(folder, Ann) + ";"), std::string::npos) << logged;
			EXPECT_NE(logged.find("the profile list " + ListFile(folder) + ";"), std::string::npos) << logged;
			// Ends the child at once, without exit handlers or static destructors, while saving is
			// still made to fail. The exit code passes failed expectations on to the parent.
			_exit(testing::Test::HasFailure() ? 1 : 0);
		});
		EXPECT_EQ(cTempFolder::ReadFile(ListFile(folder)), previousList);
		EXPECT_EQ(cTempFolder::ReadFile(ProfileFile(folder, Ann)), previousProfile);
		// In the second row temp_file is the folder made by the test itself, so the check looks
		// for a regular file left by a save.
		EXPECT_FALSE(fs::is_regular_file(Folder(folder) + "/temp_file"));
		fs::remove(Folder(folder) + "/temp_file");
		RunInChild([] {
			StartGame();
			EXPECT_EQ(Names(), std::vector<std::wstring>{Ann});
			EXPECT_EQ(g_currentProgress->currentLocation, "location1");
		});
	}
}

// A profile whose save failed is no longer unsaved once it is deleted, or
// renamed (its file, when it has one, goes with it): nothing that is still
// wanted is lost. One case a test: a child started anew for its step
// adopts the test's one folder.
class ProfileManagerAfterAFailedSave : public testing::TestWithParam<std::tuple<bool, bool>>
{
};

TEST_P(ProfileManagerAfterAFailedSave, ADeletedOrRenamedProfileIsNoLongerUnsaved)
{
	const auto [deleted, savedBefore] = GetParam();
	cTempFolder folder;
	RunInChild([&] {
		StartGame();
		Manager()->CreateProfile(Ann);
		Manager()->SelectProfile(Ann);
		if (savedBefore)
		{
			ASSERT_TRUE(g_currentProgress->Save());
		}
		// The disk fills up: the large profile no longer fits, the list does.
		signal(SIGXFSZ, SIG_IGN);
		rlimit limit{600, 600};
		setrlimit(RLIMIT_FSIZE, &limit);
		g_currentProgress->inventory.assign(50, {"a long item name", 1});
		EXPECT_FALSE(g_currentProgress->Save());
		// The failed save is remembered as unsaved. The delete or rename has to withdraw it, or it
		// would stay pending for a name that is gone.
		EXPECT_TRUE(cUnsavedFiles::GetInstance()->Any());
		EXPECT_TRUE(deleted ? Manager()->DeleteProfile(Ann) : Manager()->RenameProfile(Ann, Bob));
		EXPECT_FALSE(cUnsavedFiles::GetInstance()->Any());
		_exit(testing::Test::HasFailure() ? 1 : 0);
	});
	// Ann's file is absent in all four cases: deleted, moved to the new name, or not written at
	// all. Bob's exists when a saved profile was renamed.
	EXPECT_FALSE(fs::exists(ProfileFile(folder, Ann)));
	EXPECT_EQ(fs::exists(ProfileFile(folder, Bob)), !deleted && savedBefore);
}

INSTANTIATE_TEST_SUITE_P(DeletedOrRenamedSavedBeforeOrNot, ProfileManagerAfterAFailedSave,
	testing::Combine(testing::Bool(), testing::Bool()));

// No profile is renamed here. What fails is putting the finished list in its place, and then the
// temporary file must not stay behind.
TEST(ProfileManager, ARenameThatFailsKeepsTheTarget)
{
	cTempFolder folder;
	RunInChild([&] {
		StartGame();
		Manager()->CreateProfile(Ann);
		// A folder where the list belongs cannot be replaced by a file.
		fs::remove(ListFile(folder));
		// The inner folder keeps the outer one from being empty, so it cannot be removed like an
		// empty folder to make room.
		fs::create_directories(ListFile(folder) + "/inside");
		testing::internal::CaptureStderr();
		EXPECT_FALSE(Manager()->Save());
		const std::string logged = testing::internal::GetCapturedStderr();
		EXPECT_NE(logged.find("Could not save the profile list"), std::string::npos) << logged;
	});
	EXPECT_TRUE(fs::is_directory(ListFile(folder) + "/inside"));
	EXPECT_FALSE(fs::exists(Folder(folder) + "/temp_file"));
}

// The game killed at any point while it saves leaves files that load and
// hold either the old or the new content.
TEST(ProfileManager, KilledWhileSavingLeavesOldOrNewFiles)
{
	cTempFolder folder;
	RunInChild([] {
		StartGame();
		Manager()->CreateProfile(Ann);
		Manager()->SelectProfile(Ann);
		g_currentProgress->Save();
	});
	// The kill comes 2 ms after the fork in round 0 and 36.5 ms after it in round 23, so it can
	// hit different points of starting and saving. The folder is kept between rounds, so each
	// begins with what the last kill left.
	for (int round = 0; round < 24; ++round)
	{
		pid_t pid = fork();
		// The test must stop here on failure: kill with a pid of -1 would signal all processes
		// this user may signal.
		ASSERT_GE(pid, 0);
		if (pid == 0)
		{
			StartGame();
			for (int i = 0;; ++i)
			{
				// Each save writes one of two records of different sizes.
				const bool even = i % 2 == 0;
				g_currentProgress->currentLocation = even ? "even" : "odd";
				// The counts differ so that a file mixed from both records would show a number of
				// items that does not fit its location.
				g_currentProgress->inventory.assign(even ? 3000 : 1000, {even ? "even item" : "odd item", 1});
				g_currentProgress->Save();
				Manager()->Save();
			}
		}
		std::this_thread::sleep_for(std::chrono::microseconds(2000 + round * 1500));
		kill(pid, SIGKILL);
		// Waits until the process is gone, so it cannot write while the next run reads, and no
		// zombie remains.
		waitpid(pid, nullptr, 0);

		RunInChild([round] {
			StartGame();
			SCOPED_TRACE(round);
			EXPECT_EQ(Names(), std::vector<std::wstring>{Ann});
			ASSERT_NE(g_currentProgress, nullptr);
			const std::string& location = g_currentProgress->currentLocation;
			const size_t items = g_currentProgress->inventory.size();
			// The empty location without items is the save made before the rounds, still there if
			// no later save was completed.
			EXPECT_TRUE((location == "" && items == 0) || (location == "even" && items == 3000) ||
				(location == "odd" && items == 1000))
				<< location << " " << items;
		});
	}
}

namespace
{
// Keeps one number of its own in "profiles.data" and records the events.
class cRecordingListener : public cProfileListener
{
public:
	void SaveGlobals(cStream& stream) override { StreamWriteU32(stream, number); }
	void LoadGlobals(cStream& stream) override { StreamReadU32(stream, number); }
	void OnProfileCreated(cProfile* profile) override { events.push_back(L"created " + profile->GetName()); }
	// The old name has to be passed in, because the profile already carries the new one: renaming
	// Ann to Bob gives "renamed Ann Bob".
	void OnProfileNameChanged(cProfile* profile, const std::wstring& oldName) override
	{
		events.push_back(L"renamed " + oldName + L" " + profile->GetName());
	}
	// The name is read from the profile, so the object must still exist during this call.
	void OnProfileDeleted(cProfile* profile) override { events.push_back(L"deleted " + profile->GetName()); }

	uint32_t number = 0;
	std::vector<std::wstring> events;
};
}

TEST(ProfileManager, ListenerKeepsItsBlockAndHearsTheEvents)
{
	cTempFolder folder;
	RunInChild([] {
		StartSettingsAndLog("zv2");
		cRecordingListener listener;
		listener.number = 77;
		// The listener lives on the child's stack and is called by later manager calls, so it must
		// outlast them.
		Manager()->Init(CreatePlayerProgress, &listener, 18);
		Manager()->CreateProfile(Ann);
		Manager()->RenameProfile(Ann, Bob);
		Manager()->CreateProfile(L"Cid");
		Manager()->SelectProfile(L"Cid");
		Manager()->DeleteProfile(Bob);
		// Selecting Cid adds no event; creating, renaming and deleting add one each, in the order
		// of the calls.
		EXPECT_EQ(listener.events,
			(std::vector<std::wstring>{L"created Ann", L"renamed Ann Bob", L"created Cid", L"deleted Bob"}));
	});
	RunInChild([] {
		StartSettingsAndLog("zv2");
		cRecordingListener listener;
		Manager()->Init(CreatePlayerProgress, &listener, 18);
		// The number starts at 0 in this run, so 77 comes from the list, read back during Init.
		EXPECT_EQ(listener.number, 77u);
		EXPECT_EQ(Names(), std::vector<std::wstring>{L"Cid"});
		EXPECT_EQ(Manager()->GetCurrentName(), L"Cid");
	});
}
