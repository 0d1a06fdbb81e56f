#pragma once
// What a failed story leaves for a person to find its cause, kept where no
// later run writes: "evidence/<suite>.<test>.<time>.<pid>" beside the test
// program. It listens to the test's results while the story runs. Every
// failure adds its place and message (what the step expected and what it
// saw) to "failures.txt", and the game's crash dumps; the first one also
// keeps the last screens the story saw that differ ("screen-1-<seconds into
// the story>s.png" the oldest, each half a second or more after the one
// before), the screen at the failure ("screen-at-failure-<seconds>s.png"),
// the game's log and the player's settings folder ("settings/") as they
// were then.

#include "sScreenshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

class cStoryEvidence : public testing::EmptyTestEventListener
{
public:
	using tClock = std::chrono::steady_clock;

	// The game's working folder, which holds its log and dumps; the
	// player's settings folder; the screen as it is now (empty when there is
	// none).
	cStoryEvidence(std::string gameFolder, std::string settingsFolder, std::function<sScreenshot()> screenNow);

	const std::string& Folder() const { return m_folder; }
	// A screen the story saw; the last few that differ are kept.
	void Remember(const sScreenshot& shot, tClock::time_point at = tClock::now());

	void OnTestPartResult(const testing::TestPartResult& result) override;

private:
	struct sSeen
	{
		sScreenshot shot;
		tClock::time_point at;
	};

	void KeepScreens() const;
	// The game's log, or its crash dumps, found in its folder.
	void KeepGameFiles(bool log) const;

	std::string m_folder;
	std::string m_gameFolder;
	std::string m_settingsFolder;
	std::function<sScreenshot()> m_screenNow;
	tClock::time_point m_started = tClock::now();
	std::deque<sSeen> m_seen;
	int m_failures = 0;
};
