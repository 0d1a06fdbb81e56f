/*
 * Gathers mouse motion and button changes on a worker thread until a poll takes them. The mouse
 * signals m_notification, Step wakes and calls Read under m_lock, and Read feeds m_sums, m_down
 * and m_changes, which TakeSums and NextShown hand out. Those methods take no lock themselves, so
 * their caller must hold GetLock().
 */
#include "engine/input/cMouseDevice.h"

#include "engine/foundation/cAutoLock.h"
#include "engine/foundation/cWin32Application.h"
#include "engine/input/ReadDeviceState.h"
#include "platform/win32/Win32.h"

#include <algorithm>

namespace
{
const DWORD kWaitMilliseconds = 200;
}

cMouseDevice::cMouseDevice(HANDLE dataEvent, IDirectInputDevice7* mouse)
	: m_notification(CreateEventA(nullptr, FALSE, FALSE, nullptr)), m_dataEvent(dataEvent), m_mouse(mouse)
{
	m_mouse->SetEventNotification(m_notification);
	// A DirectInput device has no buffer by default, and GetDeviceData would then fail.
	DIPROPDWORD bufferSize{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, kChangeCount};
	m_mouse->SetProperty(DIPROP_BUFFERSIZE, &bufferSize.diph);
	InitializeCriticalSection(&m_lock);
}

cMouseDevice::~cMouseDevice()
{
	// The thread may be in a step that uses the event, the mouse and the lock.
	Stop();
	m_mouse->SetEventNotification(nullptr);
	CloseHandle(m_notification);
	DeleteCriticalSection(&m_lock);
}

void cMouseDevice::OnStop()
{
	SetEvent(m_notification);
}

bool cMouseDevice::Step()
{
	if (WaitForSingleObject(m_notification, kWaitMilliseconds) != WAIT_OBJECT_0 || IsStopRequested())
		return true;
	if (Singletone<cWin32Application>::GetInstance()->IsActive() && !m_inactive)
	{
		cAutoLock hold(&m_lock);
		if (IsCursorInside())
			Read();
		// Signalled even when the cursor was outside and nothing was read.
		SetEvent(m_dataEvent);
	}
	return true;
}

bool cMouseDevice::IsCursorInside()
{
	cWin32Application* application = Singletone<cWin32Application>::GetInstance();
	HWND window = application->GetWindowHandle();
	POINT cursor;
	RECT client;
	if (!application->IsActive() || !GetCursorPos(&cursor) || !GetClientRect(window, &client))
		return false;
	POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
	// GetCursorPos gives screen pixels, so the client corners are mapped to the screen too.
	// PtInRect leaves out the right and bottom edges: in a client area 800 wide, x 799 is inside
	// and 800 is not.
	MapWindowPoints(window, nullptr, corners, 2);
	RECT onScreen{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
	return PtInRect(&onScreen, cursor);
}

bool cMouseDevice::ReadDevice(DIMOUSESTATE& state)
{
	return ReadDeviceState(m_mouse, sizeof(state), &state);
}

void cMouseDevice::TakeButtons(const DIMOUSESTATE& state, bool keep)
{
	DIDEVICEOBJECTDATA changes[kChangeCount];
	DWORD count = kChangeCount;
	// count goes in as the array's capacity and comes back as the number of records, which the
	// call removes from the device. It runs before the keep test, so dropped changes cannot turn
	// up at a later read.
	if (FAILED(m_mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), changes, &count, 0)))
		count = 0;
	if (!keep)
		return;
	for (int button = 0; button < kButtonCount; ++button)
		m_down[button] = state.rgbButtons[button] != 0;
	for (DWORD i = 0; i < count && m_changes.size() < kChangeCount; ++i)
	{
		// Motion records have offsets below DIMOFS_BUTTON0 and give negative numbers; the offset
		// one above it gives button 1.
		const int button = static_cast<int>(changes[i].dwOfs) - DIMOFS_BUTTON0;
		if (button >= 0 && button < kButtonCount)
			m_changes.push_back({button, (changes[i].dwData & 0x80) != 0});
	}
}

void cMouseDevice::Restart()
{
	Read();
}

bool cMouseDevice::NextShown(int button, bool down)
{
	for (auto change = m_changes.begin(); change != m_changes.end();)
	{
		if (change->button != button)
		{
			++change;
			continue;
		}
		// A change equal to the state already shown is erased and passed over. With up shown and
		// press, release, press queued, three polls get down, up, down.
		const bool next = change->down;
		change = m_changes.erase(change);
		if (next != down)
			return next;
	}
	return m_down[button];
}

size_t cMouseDevice::CountChanges(int button, bool down) const
{
	return static_cast<size_t>(std::count_if(m_changes.begin(), m_changes.end(),
		[&](const sChange& change) { return change.button == button && change.down == down; }));
}

std::array<LONG, 3> cMouseDevice::TakeSums()
{
	std::array<LONG, 3> sums = m_sums;
	m_sums = {};
	return sums;
}

void cMouseDevice::Read()
{
	DIMOUSESTATE state{};
	// A failed read leaves the sums, states and queue as they were.
	if (!ReadDevice(state))
		return;
	m_sums[0] += state.lX;
	m_sums[1] += state.lY;
	m_sums[2] += state.lZ;
	TakeButtons(state, true);
}
