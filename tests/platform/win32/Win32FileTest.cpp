/*
 * Runs the Win32 file, folder and error calls on a Linux file system and compares what they return
 * with what is really on disk. Each test works in its own temporary folder, made by SetUp and
 * deleted with its contents by TearDown. Path gives the calls backslash names, while MakeFile and
 * ReadBack go around them through the standard library, so that a call is not checked by itself.
 * The current folder, the environment and the user belong to the whole process, so tests that
 * touch them save the old values or work in a child process.
 */
#include "../../UserFolderCases.h"

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32File.h"
#include "platform/win32/Win32Folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class Win32FileTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// A writable array, because mkdtemp replaces the X characters in place.
		char pattern[] = "/tmp/zv2_win32_XXXXXX";
		m_root = mkdtemp(pattern);
	}
	void TearDown() override { fs::remove_all(m_root); }

	// The engine's form of a path below the temporary folder.
	std::string Path(const std::string& relative) const
	{
		// The root is converted too, so the result holds no forward slash at all.
		std::string path = m_root + "/" + relative;
		for (char& c : path)
			if (c == '/')
				c = '\\';
		return path;
	}

	void MakeFile(const std::string& relative, const std::string& bytes) const
	{
		// Opening a stream does not create missing folders, so they are made first.
		fs::create_directories(fs::path(m_root + "/" + relative).parent_path());
		std::ofstream(m_root + "/" + relative, std::ios::binary) << bytes;
	}

	std::string ReadBack(const std::string& relative) const
	{
		std::ifstream in(m_root + "/" + relative, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}

	std::vector<std::string> List(const std::string& mask) const
	{
		std::vector<std::string> names;
		WIN32_FIND_DATAA data;
		HANDLE find = FindFirstFileA(Path(mask).c_str(), &data);
		// A mask that matches nothing gives an empty list, and there is no handle to close.
		if (find == INVALID_HANDLE_VALUE)
			return names;
		// FindFirstFileA has already filled in the first entry, so it is stored before the next
		// one is asked for. Folders get a slash to tell them from files.
		do
			names.push_back(std::string(data.cFileName) + ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "/" : ""));
		while (FindNextFileA(find, &data));
		EXPECT_TRUE(FindClose(find));
		return names;
	}

	std::string m_root;
};
}

TEST_F(Win32FileTest, CreationCodesOpenCreateAndTruncateAsNamed)
{
	const DWORD rw = GENERIC_READ | GENERIC_WRITE;
	EXPECT_EQ(CreateFileA(Path("a.bin").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
		INVALID_HANDLE_VALUE);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

	// The file was just shown to be missing, so here OPEN_ALWAYS has to create it.
	HANDLE file = CreateFileA(Path("a.bin").c_str(), rw, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
	ASSERT_NE(file, INVALID_HANDLE_VALUE);
	DWORD count = 0;
	EXPECT_TRUE(WriteFile(file, "hello", 5, &count, nullptr));
	EXPECT_EQ(count, 5u);
	EXPECT_TRUE(CloseHandle(file));

	// Open-always keeps the bytes; create-new refuses; create-always truncates.
	file = CreateFileA(Path("a.bin").c_str(), rw, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
	EXPECT_EQ(GetFileSize(file, nullptr), 5u);
	CloseHandle(file);
	// The file exists by now, which is the one condition under which CREATE_NEW fails with
	// ERROR_FILE_EXISTS.
	EXPECT_EQ(CreateFileA(Path("a.bin").c_str(), rw, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
	file = CreateFileA(Path("a.bin").c_str(), rw, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
	EXPECT_EQ(GetFileSize(file, nullptr), 0u);
	CloseHandle(file);

	// A folder is not a file.
	fs::create_directory(m_root + "/dir");
	EXPECT_EQ(CreateFileA(Path("dir").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(Win32FileTest, ReadSeekAndSetEndBehaveAsTheSystemReports)
{
	MakeFile("f.bin", "0123456789");
	HANDLE file = CreateFileA(Path("f.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
	ASSERT_NE(file, INVALID_HANDLE_VALUE);

	// Three bytes before the end of ten is offset 7, so only "789" is left to read.
	EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 7u);
	char buffer[8] = {};
	DWORD read = 0;
	EXPECT_TRUE(ReadFile(file, buffer, 8, &read, nullptr)); // short read at the end is no failure
	EXPECT_EQ(read, 3u);
	EXPECT_EQ(std::string(buffer, 3), "789");
	// At the end a read still succeeds and reports 0 bytes; callers recognise the end by the count
	// and not by the result.
	EXPECT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
	EXPECT_EQ(read, 0u);

	// The position is 10, so moving back 20 would lead to -10.
	EXPECT_EQ(SetFilePointer(file, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
	EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 10u); // a failed seek does not move

	// SetEndOfFile cuts or extends at the current position, so each size change needs a seek
	// first: down to 4, then up to 16.
	EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
	EXPECT_TRUE(SetEndOfFile(file));
	EXPECT_EQ(GetFileSize(file, nullptr), 4u);
	EXPECT_EQ(SetFilePointer(file, 16, nullptr, FILE_BEGIN), 16u);
	EXPECT_TRUE(SetEndOfFile(file));
	EXPECT_EQ(GetFileSize(file, nullptr), 16u);
	EXPECT_TRUE(FlushFileBuffers(file));
	CloseHandle(file);
	// The cut removed the old bytes from offset 4 on, so growing again brings back twelve zeros
	// and not "456789".
	EXPECT_EQ(ReadBack("f.bin"), std::string("0123") + std::string(12, '\0'));

	EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, buffer, 1, &read, nullptr));
	EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
}

TEST_F(Win32FileTest, WriteReportsAFullDisk)
{
	// Linux lets /dev/full be opened and fails every write to it with ENOSPC, so no disk has to be
	// filled.
	HANDLE file = CreateFileA("/dev/full", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
	ASSERT_NE(file, INVALID_HANDLE_VALUE);
	// Starts at 99 to show that a failed write sets the count to 0.
	DWORD written = 99;
	EXPECT_FALSE(WriteFile(file, "abc", 3, &written, nullptr));
	EXPECT_EQ(written, 0u);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
	EXPECT_EQ(DescribeLastError(), "No space left on device");
	CloseHandle(file);
}

// The words of the system for the failure behind a code, which may stand for
// several; a code set by itself has the words of the failure it stands for.
TEST_F(Win32FileTest, TheLastErrorIsToldInTheSystemsWords)
{
	// Several system errors can share one Win32 code, so the description keeps the finer reason:
	// EROFS is reported as access denied but still described as a read-only file system.
	SetLastErrorFromErrno(EROFS);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
	EXPECT_EQ(DescribeLastError(), "Read-only file system");
	SetLastErrorFromErrno(EACCES);
	EXPECT_EQ(DescribeLastError(), "Permission denied");
	// Setting a code directly must drop the words of the earlier failure, or "Permission denied"
	// would still be told here.
	SetLastError(ERROR_PATH_NOT_FOUND);
	EXPECT_EQ(DescribeLastError(), "No such file or directory");
	// This code has no system error behind it, so the description falls back to a fixed text.
	SetLastError(ERROR_NEGATIVE_SEEK);
	EXPECT_EQ(DescribeLastError(), "unknown reason");
	SetLastError(ERROR_SUCCESS);
	EXPECT_EQ(DescribeLastError(), "no error");
}

TEST_F(Win32FileTest, PathsTakeEitherSeparatorAndAnyCase)
{
	MakeFile("Data/Sounds/Click.WAV", "wave");
	for (const char* name : {"data\\sounds\\click.wav", "DATA/Sounds\\CLICK.wav", "Data/Sounds/Click.WAV"})
	{
		// Path("") ends in a backslash and the name is added unconverted, so mixed separators
		// really reach the call.
		HANDLE file = CreateFileA((Path("") + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
		EXPECT_NE(file, INVALID_HANDLE_VALUE) << name;
		EXPECT_EQ(GetFileSize(file, nullptr), 4u) << name;
		CloseHandle(file);
	}
	// Creating through a folder named in another case lands in that folder.
	HANDLE file = CreateFileA(Path("data\\SOUNDS\\new.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
	ASSERT_NE(file, INVALID_HANDLE_VALUE);
	CloseHandle(file);
	// Checked with the exact case on disk: had the call made a second folder named SOUNDS, the
	// file would not be here.
	EXPECT_TRUE(fs::exists(m_root + "/Data/Sounds/new.txt"));
}

TEST_F(Win32FileTest, FindListsSortedIgnoringCaseWithMasks)
{
	MakeFile("dir/beta.profile", "");
	MakeFile("dir/Alpha.txt", "");
	MakeFile("dir/readme", "");
	MakeFile("dir/gamma.PROFILE", "");
	fs::create_directory(m_root + "/dir/Sub");

	// Byte order would put "Sub" ahead of "beta.profile"; ignoring case it comes last. The mask
	// *.* also takes "readme", which has no dot, as Windows does.
	EXPECT_EQ(List("dir\\*.*"),
		(std::vector<std::string>{"./", "../", "Alpha.txt", "beta.profile", "gamma.PROFILE", "readme", "Sub/"}));
	EXPECT_EQ(List("DIR\\*.profile"), (std::vector<std::string>{"beta.profile", "gamma.PROFILE"}));
	// The question mark stands for the "m", and the trailing .* matches a name without an
	// extension.
	EXPECT_EQ(List("dir\\read?e.*"), (std::vector<std::string>{"readme"}));
	// A plain path reports the entry itself, with its name as on disk.
	EXPECT_EQ(List("dir\\sub"), (std::vector<std::string>{"Sub/"}));
	EXPECT_EQ(List("dir\\alpha.TXT"), (std::vector<std::string>{"Alpha.txt"}));
	WIN32_FIND_DATAA data;
	EXPECT_EQ(FindFirstFileA(Path("dir\\missing").c_str(), &data), INVALID_HANDLE_VALUE);
	// A missing folder fails in the same way as a missing entry.
	EXPECT_EQ(FindFirstFileA(Path("nowhere\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
}

TEST_F(Win32FileTest, MoveRefusesAnExistingTargetUnlessAskedToReplace)
{
	MakeFile("old.txt", "old");
	MakeFile("new.txt", "new");
	EXPECT_FALSE(MoveFileA(Path("old.txt").c_str(), Path("new.txt").c_str()));
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
	EXPECT_FALSE(MoveFileA(Path("old.txt").c_str(), Path("NEW.TXT").c_str())); // same name on a case-blind system
	// A refused move must leave both files as they were.
	EXPECT_EQ(ReadBack("old.txt"), "old");
	EXPECT_EQ(ReadBack("new.txt"), "new");

	EXPECT_TRUE(MoveFileA(Path("old.txt").c_str(), Path("moved.txt").c_str()));
	EXPECT_FALSE(fs::exists(m_root + "/old.txt"));
	EXPECT_EQ(ReadBack("moved.txt"), "old");

	EXPECT_TRUE(MoveFileExA(Path("moved.txt").c_str(), Path("new.txt").c_str(),
		MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
	EXPECT_EQ(ReadBack("new.txt"), "old");

	// Deletes new.txt through a name in another case, which is why the second delete no longer
	// finds it.
	EXPECT_TRUE(DeleteFileA(Path("NEW.txt").c_str()));
	EXPECT_FALSE(DeleteFileA(Path("new.txt").c_str()));
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Win32FileTest, FoldersAndCurrentFolder)
{
	EXPECT_TRUE(CreateDirectoryA(Path("one").c_str(), nullptr));
	// A folder that differs only in case counts as the same one, although Linux itself would make
	// both.
	EXPECT_FALSE(CreateDirectoryA(Path("ONE").c_str(), nullptr));
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
	// Only the last level is created. The missing parent "two" is reported as a path error, not as
	// a missing file.
	EXPECT_FALSE(CreateDirectoryA(Path("two\\three").c_str(), nullptr));
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

	char saved[2000];
	// Saved so that the process can leave the temporary folder before TearDown deletes it.
	ASSERT_GT(GetCurrentDirectoryA(sizeof(saved), saved), 0u);
	EXPECT_TRUE(SetCurrentDirectoryA(Path("One").c_str()));
	char current[2000];
	DWORD length = GetCurrentDirectoryA(sizeof(current), current);
	// Entered as "One" but reported as "one", the name on disk.
	EXPECT_EQ(std::string(current, length), Path("one"));
	// On success the returned length leaves out the terminating null; when the buffer is too small
	// the size needed includes it, hence the one more.
	EXPECT_EQ(GetCurrentDirectoryA(3, current), length + 1); // too small: the size needed
	EXPECT_TRUE(SetCurrentDirectoryA(saved));
	EXPECT_FALSE(SetCurrentDirectoryA(Path("missing").c_str()));
}

TEST_F(Win32FileTest, ApplicationDataFolderFollowsXdgThenHomeAndIsCreated)
{
	// Copied into strings, since the setenv calls below may invalidate what getenv returned.
	std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
	std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
	char path[MAX_PATH];

	setenv("XDG_DATA_HOME", (m_root + "/xdg/data").c_str(), 1);
	// Neither "xdg" nor "data" exists yet, so the create flag has to make the parents as well.
	EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
	EXPECT_EQ(std::string(path), Path("xdg\\data"));
	EXPECT_TRUE(fs::is_directory(m_root + "/xdg/data"));

	// With XDG_DATA_HOME gone the folder is .local/share below HOME, which has not been made at
	// this point.
	unsetenv("XDG_DATA_HOME");
	setenv("HOME", m_root.c_str(), 1);
	EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), E_FAIL); // missing, not created
	// A failure clears the path, so the result of the previous call cannot be taken for a new one.
	EXPECT_EQ(std::string(path), "");
	EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
	EXPECT_EQ(std::string(path), Path(".local\\share"));

	// A file in its place is no folder, found or made; the default path
	// names it all the same, as it names a folder that is not made.
	MakeFile("file", "kept");
	setenv("XDG_DATA_HOME", (m_root + "/file").c_str(), 1);
	EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
	EXPECT_EQ(std::string(path), "");
	// SHGFP_TYPE_DEFAULT only names the folder and does not look at the disk, so it succeeds where
	// the current type fails.
	EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_DEFAULT, path), S_OK);
	EXPECT_EQ(std::string(path), Path("file"));
	// Now the file stands in the place of a parent folder, so nothing can be created below it.
	setenv("XDG_DATA_HOME", (m_root + "/file/data").c_str(), 1);
	EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
	EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_DEFAULT, path), S_OK);
	EXPECT_EQ(std::string(path), Path("file\\data"));
	EXPECT_EQ(ReadBack("file"), "kept");

	// A folder whose name does not fit MAX_PATH: SHGetFolderPathA fails and
	// makes nothing; GetApplicationDataFolder names and makes it.
	const std::string longFolder = LongFolder(m_root, 300);
	setenv("XDG_DATA_HOME", longFolder.c_str(), 1);
	EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
	EXPECT_EQ(std::string(path), "");
	EXPECT_FALSE(fs::exists(longFolder));
	// Starts with text in it to show that the call replaces what the string held.
	std::string found = "stale";
	EXPECT_EQ(GetApplicationDataFolder(SHGFP_TYPE_DEFAULT, false, found), S_OK);
	// Path puts the root and a separator in front, so both are cut off here.
	EXPECT_EQ(found, Path(longFolder.substr(m_root.size() + 1)));
	EXPECT_FALSE(fs::exists(longFolder));
	// Without the create argument the current type fails for a missing folder. The same call with
	// it, two lines on, makes the folder.
	EXPECT_EQ(GetApplicationDataFolder(SHGFP_TYPE_CURRENT, false, found), E_FAIL);
	EXPECT_EQ(found, "");
	EXPECT_EQ(GetApplicationDataFolder(SHGFP_TYPE_CURRENT, true, found), S_OK);
	EXPECT_EQ(found, Path(longFolder.substr(m_root.size() + 1)));
	EXPECT_TRUE(fs::is_directory(longFolder));

	// A user without a home names no folder.
	fflush(nullptr);
	// The user is changed in a child, so the test process keeps its own user and home.
	const pid_t child = fork();
	if (child == 0)
	{
		const bool unknown = BecomeUnknownUserWithoutHome();
		std::string none = "stale";
		const bool named = GetApplicationDataFolder(SHGFP_TYPE_DEFAULT, false, none) == S_OK;
		// _exit ends the child at once, so it neither runs the remaining tests nor the parent's
		// exit handlers. The code is 0 only if the user change worked, no folder was named, the
		// string was cleared and the error is ERROR_PATH_NOT_FOUND.
		_exit(unknown && !named && none.empty() && GetLastError() == ERROR_PATH_NOT_FOUND ? 0 : 1);
	}
	// A status of -1 does not count as a normal exit, so a failed waitpid fails the check as well.
	int status = -1;
	waitpid(child, &status, 0);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a user without a home named a folder";

	setenv("HOME", savedHome.c_str(), 1);
	if (!savedXdg.empty())
		setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}
