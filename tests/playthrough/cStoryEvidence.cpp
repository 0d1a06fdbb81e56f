#include "cStoryEvidence.h"

#include "cScreenComparer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The screens kept before a failure, and the least time between two of
// them: a story's steps, not the frames of one animation.
const size_t kScreensKept = 8;
const auto kScreenSpacing = std::chrono::milliseconds(500);

// "2026-12-17T18-04-59": the local time, fit for a file name.
std::string TimeNow()
{
	const std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	char text[32];
	std::strftime(text, sizeof(text), "%Y-%m-%dT%H-%M-%S", &local);
	return text;
}

// "12.3s".
std::string Seconds(std::chrono::steady_clock::duration since)
{
	char text[32];
	std::snprintf(text, sizeof(text), "%.1fs", std::chrono::duration<double>(since).count());
	return text;
}
}

cStoryEvidence::cStoryEvidence(std::string gameFolder, std::string settingsFolder,
	std::function<sScreenshot()> screenNow)
	: m_gameFolder(std::move(gameFolder)), m_settingsFolder(std::move(settingsFolder)), m_screenNow(std::move(screenNow))
{
	const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
	std::string story = test ? std::string(test->test_suite_name()) + "." + test->name() : "none";
	// A parameterised test's names hold slashes.
	std::replace(story.begin(), story.end(), '/', '_');
	m_folder = (fs::read_symlink("/proc/self/exe").parent_path() / "evidence" /
		(story + "." + TimeNow() + "." + std::to_string(getpid()))).string();
}

void cStoryEvidence::Remember(const sScreenshot& shot, tClock::time_point at)
{
	if (shot.IsEmpty() || m_failures > 0)
		return;
	// The last screen is always the latest. It stays once it came the
	// spacing after the one before it, unless the new one matches it (a
	// cursor's blink, a hover): screens that differ, not moments.
	if (m_seen.size() < 2 || (!cScreenComparer::Matches(shot, m_seen.back().shot) &&
								 m_seen.back().at - m_seen[m_seen.size() - 2].at >= kScreenSpacing))
		m_seen.push_back({shot, at});
	else
		m_seen.back() = {shot, at};
	if (m_seen.size() > kScreensKept)
		m_seen.pop_front();
}

void cStoryEvidence::OnTestPartResult(const testing::TestPartResult& result)
{
	if (!result.failed())
		return;
	std::error_code error;
	fs::create_directories(m_folder, error);
	std::ofstream(m_folder + "/failures.txt", std::ios::app)
		<< "Failure " << ++m_failures << ", " << Seconds(tClock::now() - m_started) << " into the story, at "
		<< (result.file_name() ? result.file_name() : "an unknown place") << ":" << result.line_number() << "\n"
		<< result.message() << "\n\n";
	if (m_failures == 1)
	{
		KeepScreens();
		fs::copy(m_settingsFolder, m_folder + "/settings", fs::copy_options::recursive, error);
	}
	KeepGameFiles(m_failures == 1);
}

void cStoryEvidence::KeepScreens() const
{
	// The screen now first: encoding the others takes a while.
	const sScreenshot now = m_screenNow();
	const std::string nowName = "/screen-at-failure-" + Seconds(tClock::now() - m_started) + ".png";
	int number = 0;
	for (const sSeen& seen : m_seen)
		std::ofstream(m_folder + "/screen-" + std::to_string(++number) + "-" + Seconds(seen.at - m_started) + ".png",
			std::ios::binary)
			<< EncodeScreenshot(seen.shot);
	if (!now.IsEmpty())
		std::ofstream(m_folder + nowName, std::ios::binary) << EncodeScreenshot(now);
}

void cStoryEvidence::KeepGameFiles(bool log) const
{
	std::error_code error;
	for (const fs::directory_entry& entry : fs::directory_iterator(m_gameFolder, error))
	{
		const std::string name = entry.path().filename().string();
		if ((log && name == "zv2.txt") || name.rfind("crash_log_", 0) == 0)
			fs::copy_file(entry.path(), m_folder + "/" + name, fs::copy_options::skip_existing, error);
	}
}
