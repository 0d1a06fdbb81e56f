#include "engine/foundation/cThread.h"

#include "RefusedThreads.h"

#include "platform/win32/Win32Event.h"
#include "platform/win32/Win32Sync.h"
#include "platform/win32/Win32Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Counts its steps (ending after a given number, 0 for never) and hooks.
class cCountingThread : public cThread
{
public:
	explicit cCountingThread(int stepLimit = 0, std::atomic<int>* exits = nullptr)
		: m_stepLimit(stepLimit), m_exits(exits)
	{
	}
	~cCountingThread() override { Stop(); }

	bool Step() override
	{
		++steps;
		std::this_thread::yield();
		return m_stepLimit == 0 || steps < m_stepLimit;
	}
	void OnStop() override { ++stops; }
	void OnExit() override
	{
		++exits;
		if (m_exits)
			++*m_exits;
	}

	std::atomic<int> steps{0};
	std::atomic<int> stops{0};
	std::atomic<int> exits{0};

private:
	int m_stepLimit;
	std::atomic<int>* m_exits;
};

// Waits for what the threads do. The limit is generous: on a loaded
// machine a thread may wait long for its turn.
template <class Predicate>
bool WaitUntil(Predicate predicate)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
	while (!predicate())
	{
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

// Runs the round with its number, the given number of times or, on a
// loaded machine where each thread waits long for its turn, as many times
// as fit in twenty seconds (at least once): every round checks the same.
template <class Round>
int RunRounds(int rounds, Round round)
{
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	int done = 0;
	while (done < rounds && (done == 0 || std::chrono::steady_clock::now() < end))
		round(done++);
	return done;
}
}

TEST(cThread, RunsNothingUntilStarted)
{
	cCountingThread thread(3);
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	EXPECT_EQ(thread.steps, 0);
	thread.Start();
	ASSERT_TRUE(WaitUntil([&] { return thread.exits == 1; }));
	EXPECT_EQ(thread.steps, 3);
	EXPECT_FALSE(thread.IsRunning());
	thread.Stop();
	EXPECT_EQ(thread.exits, 1);
}

// A thread the system refused says so when started; it never runs a step
// nor its exit, and stopping or deleting it waits for nothing.
TEST(cThread, ARefusedThreadSaysSoAndNeverRuns)
{
	auto* refused = [] {
		cRefusedThreads refusal;
		return new cCountingThread(3);
	}();
	EXPECT_FALSE(refused->Start());
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	refused->Stop();
	EXPECT_EQ(refused->steps, 0);
	EXPECT_EQ(refused->exits, 0);
	EXPECT_EQ(refused->stops, 1);
	delete refused;

	// Once the system makes threads again, a new one runs.
	cCountingThread made(3);
	EXPECT_TRUE(made.Start());
	ASSERT_TRUE(WaitUntil([&] { return made.exits == 1; }));
}

TEST(cThread, StopTwiceCallsOnStopOnce)
{
	cCountingThread thread;
	thread.Start();
	ASSERT_TRUE(WaitUntil([&] { return thread.steps > 0; }));
	thread.Stop();
	thread.Stop();
	EXPECT_TRUE(thread.IsStopRequested());
	EXPECT_EQ(thread.stops, 1);
	EXPECT_EQ(thread.exits, 1);
}

TEST(cThread, StoppingANeverStartedThreadWaitsForItsExit)
{
	cCountingThread thread;
	thread.Stop();
	// Stop returned only after the thread left its function, OnExit included.
	EXPECT_EQ(thread.exits, 1);
	EXPECT_EQ(thread.steps, 0);
}

TEST(cThread, StopAllThreadsSkipsStoppedThreadsAndEmptiesTheList)
{
	StopAllThreads();
	cCountingThread stopped;
	cCountingThread running;
	stopped.Start();
	running.Start();
	stopped.Stop();
	StopAllThreads();
	EXPECT_EQ(stopped.stops, 1);
	EXPECT_EQ(running.stops, 1);
	EXPECT_EQ(running.exits, 1);
	EXPECT_TRUE(running.IsStopRequested());

	// The list is empty: a thread created now is the only one stopped next.
	cCountingThread later;
	StopAllThreads();
	EXPECT_EQ(later.exits, 1);
	EXPECT_EQ(running.stops, 1);
}

TEST(cThread, StartStopDeleteManyTimes)
{
	std::atomic<int> exits{0};
	const int rounds = RunRounds(10000, [&](int) {
		auto* thread = new cCountingThread(0, &exits);
		thread->Start();
		thread->Stop();
		delete thread;
	});
	EXPECT_EQ(exits, rounds);
}

namespace
{
// Deletes itself when its work is done, as the location loader does.
class cSelfDeletingThread : public cThread
{
public:
	explicit cSelfDeletingThread(std::atomic<int>* deleted) : m_deleted(deleted) {}
	~cSelfDeletingThread() override
	{
		Stop();
		++*m_deleted;
	}
	bool Step() override { return false; }
	void OnExit() override { delete this; }

private:
	std::atomic<int>* m_deleted;
};
}

TEST(cThread, SelfDeletingThreadsRaceTheMainThreadSafely)
{
	StopAllThreads();
	std::atomic<int> deleted{0};
	const int rounds = RunRounds(2000, [&](int round) {
		(new cSelfDeletingThread(&deleted))->Start();
		if (round % 3 == 0)
		{
			// Created, stopped and listed while the others unlink themselves.
			cCountingThread other;
			other.Start();
			StopAllThreads();
		}
	});
	StopAllThreads();
	ASSERT_TRUE(WaitUntil([&] { return deleted == rounds; }));
}

namespace
{
// Shaped like the mouse reader: its step waits on its own event under its
// own lock; its destructor frees both. The wait is long enough that only
// OnStop ends it, on any machine; a wait that ran out is counted.
class cWaitingReader : public cThread
{
public:
	explicit cWaitingReader(std::atomic<int>* timeouts) : m_timeouts(timeouts)
	{
		m_event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
		InitializeCriticalSection(&m_lock);
	}
	~cWaitingReader() override
	{
		Stop();
		CloseHandle(m_event);
		DeleteCriticalSection(&m_lock);
	}
	bool Step() override
	{
		waiting = true;
		if (WaitForSingleObject(m_event, 30000) == WAIT_TIMEOUT)
			++*m_timeouts;
		EnterCriticalSection(&m_lock);
		++reads;
		LeaveCriticalSection(&m_lock);
		return true;
	}
	void OnStop() override { SetEvent(m_event); }

	std::atomic<int> reads{0};
	std::atomic<bool> waiting{false};

private:
	std::atomic<int>* m_timeouts;
	HANDLE m_event;
	CRITICAL_SECTION m_lock;
};
}

TEST(cThread, DeletingARunningReaderWithoutStoppingIt)
{
	std::atomic<int> timeouts{0};
	for (int i = 0; i < 50; ++i)
	{
		auto* reader = new cWaitingReader(&timeouts);
		reader->Start();
		// Every other reader is deleted once its step waits, the others
		// while they may still be starting.
		if (i % 2)
		{
			ASSERT_TRUE(WaitUntil([&] { return reader->waiting.load(); }));
		}
		delete reader;
		ASSERT_EQ(timeouts, 0) << "OnStop wakes the waiting step";
	}
}
