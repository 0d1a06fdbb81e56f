#pragma once
// The mouse reader: a worker thread woken by the mouse's event notification
// that sums the mouse motion and follows the buttons between two polls of
// the input manager: each button's state at the latest read, and the
// buttons' presses and releases that the mouse buffered and no poll has
// shown yet, oldest first. A poll shows one change a button, so a click
// shorter than a frame still counts, a button let go counts as up at once,
// and a second click within one frame is shown in the polls after. It reads
// only while the application is active and the cursor is inside the
// window's client area. The poll works on it under its lock.

#include "engine/foundation/cThread.h"
#include "platform/dinput/DInput.h"
#include "platform/win32/Win32Sync.h"

#include <array>
#include <atomic>
#include <deque>

class cMouseDevice : public cThread
{
public:
	static constexpr int kButtonCount = 4;
	// The buttons' changes the mouse buffers and the reader keeps.
	static constexpr DWORD kChangeCount = 64;

	// Gives the mouse (not owned, not yet acquired) a new notification event
	// and a buffer for its buttons' changes; dataEvent is signalled after
	// every read of the thread.
	cMouseDevice(HANDLE dataEvent, IDirectInputDevice7* mouse);
	// Stops the thread first, then takes the notification event back from
	// the mouse and closes it.
	~cMouseDevice() override;

	// Wakes a waiting step at once.
	void OnStop() override;
	// Waits up to 200 ms for the mouse; reads when it has something.
	bool Step() override;

	// The lock of the buttons and sums, held by the poll.
	CRITICAL_SECTION* GetLock() { return &m_lock; }

	// The application is active and the cursor lies in the window's client area.
	static bool IsCursorInside();

	// Reads the mouse (with re-acquisitions) without adding to the sums.
	bool ReadDevice(DIMOUSESTATE& state);
	// Takes the mouse's buffered button changes, and with the state read,
	// the buttons' states; all are dropped when keep is false (a press
	// outside the client area).
	void TakeButtons(const DIMOUSESTATE& state, bool keep);
	// Reads once, so that the next poll starts from the buttons held now.
	void Restart();

	// What a poll shows of the button after the previous poll showed down
	// (or up): the oldest change not yet shown that differs from it, or,
	// without one, its state at the latest read.
	bool NextShown(int button, bool down);
	// The button's presses (down) or releases not yet shown.
	size_t CountChanges(int button, bool down) const;
	// The motion summed (x, y, wheel) since the sums were last taken; the
	// sums start again from 0.
	std::array<LONG, 3> TakeSums();
	const std::array<LONG, 3>& GetSums() const { return m_sums; }

	// The application's activation listener switches reading off and on.
	void SetInactive(bool inactive) { m_inactive = inactive; }

private:
	struct sChange
	{
		int button;
		bool down;
	};

	// Reads the mouse, adds its motion to the sums and takes its buttons.
	void Read();

	HANDLE m_notification;
	HANDLE m_dataEvent;
	IDirectInputDevice7* m_mouse;
	bool m_down[kButtonCount] = {};
	std::deque<sChange> m_changes;
	CRITICAL_SECTION m_lock;
	std::array<LONG, 3> m_sums{};
	std::atomic<bool> m_inactive{false};
};
