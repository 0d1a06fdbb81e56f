/*
 * Checks that a named mutex has one owner at a time, both inside one process and between
 * processes, and that the name is free again once its handles are closed. CreateMutexA gives a
 * handle even when the mutex exists, so the tests tell the cases apart by GetLastError, read
 * before another call can change it. A forked child tries the same name and reports through its
 * exit status. The last test also follows the lock file behind the ownership, in a temporary
 * folder set as XDG_RUNTIME_DIR.
 */
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Mutex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The process id keeps test runs going on at the same time from sharing a mutex. The name has to
// be built before a fork, as the child would get another id.
std::string UniqueName(const char* what)
{
	return std::string("MutexTest/") + what + "_" + std::to_string(getpid()) + "my_project";
}

// Creates the named mutex in a child process; true when the child was refused.
bool RefusedInAnotherProcess(const std::string& name)
{
	pid_t child = fork();
	if (child == 0)
	{
		// The child starts with a copy of the parent's state, so an old ERROR_ALREADY_EXISTS could
		// otherwise pass for a refusal.
		SetLastError(0);
		HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
		const bool refused = mutex && GetLastError() == ERROR_ALREADY_EXISTS;
		CloseHandle(mutex);
		// _exit ends the child without running exit handlers or flushing output buffers copied
		// from the parent, and keeps it from going on with the tests.
		_exit(refused ? 0 : 1);
	}
	int status = 0;
	waitpid(child, &status, 0);
	// A child that crashed did not exit normally and counts as not refused.
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}

TEST(Win32Mutex, SecondCreationInTheSameProcessFindsTheFirst)
{
	std::string name = UniqueName("same");
	SetLastError(0);
	HANDLE first = CreateMutexA(nullptr, TRUE, name.c_str());
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
	HANDLE second = CreateMutexA(nullptr, TRUE, name.c_str());
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
	CloseHandle(second);
	CloseHandle(first);

	// With both handles closed the name is free, so this creation is a first one again.
	HANDLE again = CreateMutexA(nullptr, TRUE, name.c_str());
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
	CloseHandle(again);
}

TEST(Win32Mutex, AnotherProcessIsRefusedWhileTheOwnerHoldsIt)
{
	std::string name = UniqueName("process");
	HANDLE owner = CreateMutexA(nullptr, TRUE, name.c_str());
	ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
	EXPECT_TRUE(RefusedInAnotherProcess(name));
	CloseHandle(owner);
	// The child now becomes the owner for a moment and closes its handle before it exits.
	EXPECT_FALSE(RefusedInAnotherProcess(name));
}

TEST(Win32Mutex, UnnamedMutexesAreIndependent)
{
	HANDLE a = CreateMutexA(nullptr, TRUE, nullptr);
	HANDLE b = CreateMutexA(nullptr, TRUE, nullptr);
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
	EXPECT_NE(a, b);
	// The TRUE passed at creation made this thread the owner, which is why it may release the
	// mutex.
	EXPECT_TRUE(ReleaseMutex(a));
	CloseHandle(a);
	CloseHandle(b);
}

TEST(Win32Mutex, TheOwnersLockFileGoesWithItAndTheNextOwnerIsStillAlone)
{
	// mkdtemp writes the folder's final name over the X characters, so this has to be a writable
	// array.
	char pattern[] = "/tmp/zv2_mutex_XXXXXX";
	const std::string folder = mkdtemp(pattern);
	const char* runtime = getenv("XDG_RUNTIME_DIR");
	// Copied before setenv, which may invalidate the pointer that getenv returned.
	const std::string savedRuntime = runtime ? runtime : "";
	setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
	const std::string name = UniqueName("file");
	// The slash of the mutex name is expected as an underscore, so the file lies directly in the
	// folder.
	const std::string lockFile = folder + "/MutexTest_file_" + std::to_string(getpid()) + "my_project.mutex.lock";

	HANDLE owner = CreateMutexA(nullptr, TRUE, name.c_str());
	EXPECT_TRUE(std::filesystem::exists(lockFile));
	HANDLE second = CreateMutexA(nullptr, TRUE, name.c_str());
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
	CloseHandle(second);
	EXPECT_TRUE(std::filesystem::exists(lockFile)) << "a handle that does not own it leaves the file";
	CloseHandle(owner);
	EXPECT_FALSE(std::filesystem::exists(lockFile));

	// A new owner makes the file again and keeps others out as before.
	HANDLE next = CreateMutexA(nullptr, TRUE, name.c_str());
	EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
	EXPECT_TRUE(RefusedInAnotherProcess(name));
	CloseHandle(next);
	EXPECT_FALSE(RefusedInAnotherProcess(name));
	EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the other process's lock file went with it";

	if (runtime)
		setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
	else
		unsetenv("XDG_RUNTIME_DIR");
	std::filesystem::remove_all(folder);
}
