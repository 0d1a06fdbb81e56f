#pragma once
// How a test's child process (a forked test body, the game, the content
// generator) ended, told in words for a failure, and the evidence it left:
// the game's log and the crash handler's dumps, copied beside the test
// program before the test's temporary folder is removed.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <vector>

// "signal 11 (SIGSEGV)".
inline std::string SignalName(int signal)
{
	const char* abbreviation = sigabbrev_np(signal);
	return "signal " + std::to_string(signal) + (abbreviation ? std::string(" (SIG") + abbreviation + ")" : "");
}

// A wait status in words: "exit code 1", "signal 9 (SIGKILL)", or, for the
// crash handler's exit code of 128 + the signal, "exit code 139 after a
// crash report of signal 11 (SIGSEGV)".
inline std::string DescribeEnd(int status)
{
	if (WIFSIGNALED(status))
		return SignalName(WTERMSIG(status));
	if (!WIFEXITED(status))
		return "wait status " + std::to_string(status);
	const int code = WEXITSTATUS(status);
	std::string text = "exit code " + std::to_string(code);
	if (code > 128 && code < 128 + NSIG)
		text += " after a crash report of " + SignalName(code - 128);
	return text;
}

// Whether the child ended by a signal, its own or the crash handler's.
inline bool EndedBySignal(int status)
{
	return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
}

// The game's log ("zv2.txt") and crash dumps ("crash_log_*.dmp") written
// since the child started, found in the folders and up to three levels
// below them (a settings folder of the game), copied into
// "evidence/<suite>.<test>.<pid>" beside the test program. The text for a
// failure message: where they are kept, or that none was found.
inline std::string KeepEvidence(pid_t child, const std::vector<std::string>& folders,
	std::filesystem::file_time_type since)
{
	namespace fs = std::filesystem;
	const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
	const fs::path kept = fs::read_symlink("/proc/self/exe").parent_path() / "evidence" /
		(std::string(test ? test->test_suite_name() : "none") + "." + (test ? test->name() : "none") + "." +
			std::to_string(child));
	std::error_code error;
	int copied = 0;
	auto keep = [&](const fs::directory_entry& entry) {
		const std::string name = entry.path().filename().string();
		if (!entry.is_regular_file(error) || (name != "zv2.txt" && name.rfind("crash_log_", 0) != 0) ||
			entry.last_write_time(error) < since)
			return;
		fs::create_directories(kept, error);
		const fs::path target = kept / (std::to_string(++copied) + "-" + name);
		fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
	};
	for (const std::string& folder : folders)
	{
		if (folder.empty())
			continue;
		fs::recursive_directory_iterator entries(folder, fs::directory_options::skip_permission_denied, error);
		for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error))
		{
			if (entries.depth() >= 3)
				entries.disable_recursion_pending();
			keep(*entries);
		}
		error.clear();
	}
	return copied ? "its log and reports are kept in " + kept.string()
				  : "it left no log or report in " + ::testing::PrintToString(folders);
}
