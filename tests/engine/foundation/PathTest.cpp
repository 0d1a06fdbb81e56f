#include "../../UserFolderCases.h"
#include "ChildProcess.h"
#include "TempFolder.h"

#include "engine/foundation/Folders.h"
#include "engine/foundation/cDirectoryListing.h"
#include "engine/foundation/cMemoryStream.h"
#include "engine/foundation/cUnsavedFiles.h"
#include "engine/foundation/sPathInfo.h"
#include "platform/win32/Win32Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

TEST(PathInfo, SplitsIntoItsParts)
{
	struct sCase
	{
		const char* path;
		const char* extension;
		const char* folder;
		const char* name;
		const char* withoutExtension;
	};
	const sCase cases[] = {
		{"data\\Sounds\\Click.WAV", "wav", "data\\Sounds", "Click", "data\\Sounds\\Click"},
		{"my.dir\\file", "", "my.dir", "file", "my.dir\\file"},
		{"archive.tar.gz", "gz", "", "archive.tar", "\\archive.tar"},
		{"readme", "", "", "readme", "\\readme"},
		{"a\\", "", "a", "", "a\\"},
	};
	for (const sCase& c : cases)
	{
		sPathInfo info(c.path);
		EXPECT_EQ(info.fullPath, c.path);
		EXPECT_EQ(info.extension, c.extension) << c.path;
		EXPECT_EQ(info.folder, c.folder) << c.path;
		EXPECT_EQ(info.name, c.name) << c.path;
		EXPECT_EQ(info.pathWithoutExtension, c.withoutExtension) << c.path;
	}
}

TEST(DirectoryListing, ListsFoldersAndFilesWithoutDots)
{
	cTempFolder folder;
	cTempFolder::WriteFile("folder/b.TXT", "");
	cTempFolder::WriteFile("folder/A.dat", "");
	cTempFolder::WriteFile("folder/c", "");
	fs::create_directories("folder/Sub");

	cDirectoryListing listing("folder\\*.*");
	EXPECT_EQ(listing.GetFolders(), std::list<std::string>{"Sub"});
	std::vector<std::string> names;
	for (const sPathInfo& file : listing.GetFiles())
	{
		EXPECT_TRUE(file.folder.empty());
		names.push_back(file.fullPath + "|" + file.extension);
	}
	EXPECT_EQ(names, (std::vector<std::string>{"A.dat|dat", "b.TXT|txt", "c|"}));

	// Existence tests with a plain path.
	EXPECT_EQ(cDirectoryListing("folder\\sub").GetFolders().size(), 1u);
	EXPECT_EQ(cDirectoryListing("folder\\c").GetFiles().size(), 1u);
	EXPECT_TRUE(cDirectoryListing("folder\\none").GetFiles().empty());

	cTempFolder::WriteFile("folder/d.txt", "");
	listing.Refresh();
	EXPECT_EQ(listing.GetFiles().size(), 4u);
}

TEST(Folders, CreateFolderRecursiveMakesEveryMissingParent)
{
	cTempFolder folder;
	CreateFolderRecursive("a\\b\\c");
	EXPECT_TRUE(fs::is_directory("a/b/c"));
	CreateFolderRecursive("a\\b\\c"); // already there: nothing happens
	CreateFolderRecursive("");
	CreateFolderRecursive(cTempFolder::EnginePath(folder.Root()) + "\\abs\\olute");
	EXPECT_TRUE(fs::is_directory(folder.Root() + "/abs/olute"));
}

// A folder that cannot be made, or written in, tells why; the file made to
// try a folder does not stay. (A read-only folder: see the settings.)
TEST(Folders, FoldersThatCannotBeMadeOrWrittenSayWhy)
{
	cTempFolder folder;
	EXPECT_TRUE(CreateFolderRecursive("a\\b"));
	EXPECT_TRUE(CanMakeFilesIn("a\\b"));
	EXPECT_TRUE(fs::is_empty("a/b"));

	cTempFolder::WriteFile("file", "a file");
	EXPECT_FALSE(CreateFolderRecursive("file\\b\\c"));
	EXPECT_EQ(DescribeLastError(), "Not a directory");
	EXPECT_FALSE(CreateFolderRecursive("file"));
	EXPECT_EQ(DescribeLastError(), "File exists");
	EXPECT_FALSE(CanMakeFilesIn("missing"));
	EXPECT_EQ(DescribeLastError(), "No such file or directory");
	EXPECT_EQ(cTempFolder::ReadFile("file"), "a file");
}

// A file whose last safe write failed is unsaved until a write of it
// succeeds. Other tests of this program may have left unsaved files of
// their own.
TEST(Folders, AFailedSafeWriteLeavesItsFileUnsavedUntilOneSucceeds)
{
	cTempFolder folder;
	cUnsavedFiles* unsaved = cUnsavedFiles::GetInstance();
	const bool before = unsaved->Any();
	cMemoryStream content;
	content.Write("saved", 5);
	EXPECT_FALSE(WriteFileSafely("later\\file", "later\\file.tmp", content));
	EXPECT_TRUE(unsaved->Any());
	CreateFolderRecursive("later");
	EXPECT_TRUE(WriteFileSafely("later\\file", "later\\file.tmp", content));
	EXPECT_EQ(unsaved->Any(), before);
	EXPECT_EQ(cTempFolder::ReadFile("later/file"), "saved");
}

// A file deleted or renamed away is no longer unsaved: what its failed save
// was to keep is not wanted any more. A file that could not be renamed
// stays unsaved.
TEST(Folders, AFileDeletedOrRenamedAwayIsNoLongerUnsaved)
{
	cTempFolder folder;
	cUnsavedFiles* unsaved = cUnsavedFiles::GetInstance();
	const bool before = unsaved->Any();
	cMemoryStream content;
	content.Write("new", 3);
	cTempFolder::WriteFile("kept/deleted", "old");
	cTempFolder::WriteFile("kept/renamed", "old");
	cTempFolder::WriteFile("kept/taken", "old");
	// The temporary file cannot be made: each save fails, the old file stays.
	for (const char* path : {"kept\\deleted", "kept\\renamed", "kept\\never"})
		EXPECT_FALSE(WriteFileSafely(path, "missing\\file.tmp", content)) << path;

	RemoveFile("kept\\deleted");
	RemoveFile("kept\\never"); // no file was ever there
	EXPECT_TRUE(unsaved->Any());
	EXPECT_EQ(RenameFile("kept\\renamed", "kept\\taken"), -1);
	EXPECT_TRUE(unsaved->Any());
	EXPECT_EQ(RenameFile("kept\\renamed", "kept\\other"), 0);
	EXPECT_EQ(unsaved->Any(), before);
	EXPECT_EQ(cTempFolder::ReadFile("kept/other"), "old");
}

// No folder names no file: nothing is written, nor deleted, and the save
// fails as unsaved.
TEST(Folders, NoFolderNamesNoFile)
{
	cTempFolder folder;
	EXPECT_EQ(PathInFolder("", "zv2.xml"), "");
	EXPECT_EQ(PathInFolder("a\\b", "zv2.xml"), "a\\b\\zv2.xml");
	RunInChild([] {
		cMemoryStream content;
		content.Write("new", 3);
		EXPECT_FALSE(WriteFileSafely("", ".tmp", content));
		EXPECT_TRUE(cUnsavedFiles::GetInstance()->Any());
		RemoveFile("");
		EXPECT_EQ(RenameFile("", "other"), -1);
		EXPECT_TRUE(cUnsavedFiles::GetInstance()->Any());
	});
	EXPECT_TRUE(fs::is_empty(folder.Work()));
}

// The message for a failed save says that the previous file is kept only
// when there is one.
TEST(Folders, AFailedSaveTellsOfThePreviousFileOnlyWhenThereIsOne)
{
	cTempFolder folder;
	cTempFolder::WriteFile("there", "old");
	const std::string work = folder.Work();
	EXPECT_EQ(DescribeFailedSave("the list", "there"), "Could not save the list there; the previous one is kept");
	EXPECT_EQ(DescribeFailedSave("the list", cTempFolder::EnginePath(work + "/missing")),
		"Could not save the list " + work + "/missing");
	EXPECT_EQ(DescribeFailedSave("the list", ""), "Could not save the list: there is no folder for it");
}

TEST(Folders, RenameNeverReplacesAndRemoveIgnoresMissingFiles)
{
	cTempFolder folder;
	cTempFolder::WriteFile("one.profile", "1");
	cTempFolder::WriteFile("two.profile", "2");
	EXPECT_EQ(RenameFile("one.profile", "two.profile"), -1);
	EXPECT_EQ(cTempFolder::ReadFile("one.profile"), "1");
	EXPECT_EQ(cTempFolder::ReadFile("two.profile"), "2");
	EXPECT_EQ(RenameFile("one.profile", "three.profile"), 0);
	EXPECT_EQ(cTempFolder::ReadFile("three.profile"), "1");
	RemoveFile("three.profile");
	RemoveFile("three.profile");
	EXPECT_FALSE(fs::exists("three.profile"));
}

TEST(Folders, CurrentFolderStack)
{
	cTempFolder folder;
	fs::create_directories("data/sub");
	std::string start = GetCurrentFolder();
	EXPECT_EQ(start, cTempFolder::EnginePath(folder.Work()));
	PushCurrentFolder("data");
	PushCurrentFolder("SUB");
	EXPECT_EQ(GetCurrentFolder(), start + "\\data\\sub");
	PopCurrentFolder();
	EXPECT_EQ(GetCurrentFolder(), start + "\\data");
	PopCurrentFolder();
	PopCurrentFolder(); // empty stack: nothing happens
	EXPECT_EQ(GetCurrentFolder(), start);
}

TEST(Folders, WellKnownFolders)
{
	cTempFolder folder;
	EXPECT_EQ(GetUserFolder(), cTempFolder::EnginePath(folder.Root() + "/appdata"));
	EXPECT_TRUE(fs::is_directory(folder.Root() + "/appdata"));
	std::string program = GetProgramFolder();
	EXPECT_EQ(program, cTempFolder::EnginePath(fs::canonical("/proc/self/exe").parent_path().string()));
	EXPECT_EQ(GetResourceFolder(), program);

	// A folder longer than the system's old path buffer (260 characters) is
	// named as it is; one too long for any path is named all the same, and
	// saving in it fails later with its reason.
	for (const size_t length : {300, 4200})
	{
		const std::string data = LongFolder(folder.Root(), length);
		ASSERT_EQ(data.size(), length);
		setenv("XDG_DATA_HOME", data.c_str(), 1);
		EXPECT_EQ(GetUserFolder(), cTempFolder::EnginePath(data)) << length;
	}
	EXPECT_TRUE(fs::is_directory(LongFolder(folder.Root(), 300)));

	unsetenv("XDG_DATA_HOME");
	setenv("HOME", "relative", 1);
	// Without a usable home, the password database still names one; the
	// result is never unset memory.
	std::string user = GetUserFolder();
	EXPECT_TRUE(user.empty() || user[0] == '\\');
	// Nor does it know every user: then no folder is named.
	RunInChild([] {
		ASSERT_TRUE(BecomeUnknownUserWithoutHome());
		EXPECT_EQ(GetUserFolder(), "");
	});
}
