// A test body in a child process that ends by a signal: the failure names
// the signal, the child's log (and the crash handler's dump, which a fault
// in the child writes as in the game) are kept beside the test program.

#include "ChildProcess.h"

#include "engine/foundation/SettingsStartup.h"
#include "engine/foundation/cLog.h"

#include <gtest/gtest-spi.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace
{
// The files kept for the running test's children by name (without the
// count in front); the kept folders are removed.
std::map<std::string, std::string> TakeKeptFiles()
{
	const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
	const std::string prefix = std::string(test->test_suite_name()) + "." + test->name() + ".";
	const fs::path evidence = fs::read_symlink("/proc/self/exe").parent_path() / "evidence";
	std::map<std::string, std::string> files;
	std::error_code error;
	for (const fs::directory_entry& kept : fs::directory_iterator(evidence, error))
	{
		if (kept.path().filename().string().rfind(prefix, 0) != 0)
			continue;
		for (const fs::directory_entry& file : fs::directory_iterator(kept.path()))
		{
			const std::string name = file.path().filename().string();
			files[name.substr(name.find('-') + 1)] = cTempFolder::ReadFile(file.path().string());
		}
		fs::remove_all(kept.path());
	}
	return files;
}

[[gnu::noipa, gnu::no_sanitize("undefined")]] void WriteThrough(int* target)
{
	*target = 1;
}
}

TEST(ChildProcess, AChildKilledBySignalFailsNamingItAndItsLogIsKept)
{
	cTempFolder folder;
	EXPECT_NONFATAL_FAILURE(RunInChild([] {
		StartSettingsAndLog("zv2");
		LOG(0, "the last words");
		raise(SIGKILL);
	}),
		"the child ended by signal 9 (SIGKILL); its log and reports are kept in ");
	const std::map<std::string, std::string> kept = TakeKeptFiles();
	ASSERT_EQ(kept.count("zv2.txt"), 1u);
	EXPECT_NE(kept.at("zv2.txt").find("the last words"), std::string::npos);
}

TEST(ChildProcess, AFaultInTheChildWritesTheCrashReportThatIsKept)
{
	cTempFolder folder;
	EXPECT_NONFATAL_FAILURE(RunInChild([] {
		StartSettingsAndLog("zv2");
		WriteThrough(nullptr);
	}),
		"the child ended by exit code 139 after a crash report of signal 11 (SIGSEGV); its log and reports");
	const std::map<std::string, std::string> kept = TakeKeptFiles();
	ASSERT_EQ(kept.count("zv2.txt"), 1u);
	EXPECT_NE(kept.at("zv2.txt").find("==========CRASH=========="), std::string::npos);
	EXPECT_NE(kept.at("zv2.txt").find("EXCEPTION_ACCESS_VIOLATION"), std::string::npos);
	bool dump = false;
	for (const auto& [name, bytes] : kept)
		dump = dump || (name.rfind("crash_log_", 0) == 0 && !bytes.empty());
	EXPECT_TRUE(dump) << "the crash dump is kept";
}
