// The mouse device fed with SDL mouse events.

#include "DInputTestSupport.h"

#include <thread>

namespace
{
// Fixture with one acquired foreground mouse. Tests push SDL events through Send and compare what
// the device then reports. The base class keeps the device in m_devices and releases it in
// TearDown, so m_mouse is only borrowed.
class cDInputMouseTest : public cDInputTest
{
protected:
	void SetUp() override
	{
		// The base set-up has to run first, since making the device uses both m_input and
		// m_window.
		cDInputTest::SetUp();
		m_mouse = MakeForegroundDevice(GUID_SysMouse, c_dfDIMouse);
		ASSERT_NE(m_mouse, nullptr);
	}

	// Each successful call takes the motion gathered so far, so an extra Read in a test changes
	// what the next one returns. When a failure is expected, only the result code is of interest.
	DIMOUSESTATE Read(HRESULT expected = DI_OK)
	{
		DIMOUSESTATE state{};
		EXPECT_EQ(m_mouse->GetDeviceState(sizeof(state), &state), expected);
		return state;
	}

	IDirectInputDevice7* m_mouse = nullptr;
};

// Lists the indexes of the pressed buttons in ascending order, so expected lists must be sorted
// too. It also checks that a button byte is exactly 0 or 0x80.
std::vector<int> Buttons(const DIMOUSESTATE& state)
{
	std::vector<int> down;
	for (int button = 0; button < 4; ++button)
	{
		EXPECT_TRUE(state.rgbButtons[button] == 0 || state.rgbButtons[button] == 0x80);
		if (state.rgbButtons[button])
			down.push_back(button);
	}
	return down;
}
}

TEST_F(cDInputMouseTest, EachReadTakesTheMotionSinceThePreviousOne)
{
	// The events add up until the read: 3 + 4 = 7 across, -2 + 7 = 5 down, and 1 + 2 notches of
	// 120 make 360.
	Send({Motion(3, -2), Motion(4, 7), Wheel(1), Wheel(2)});
	DIMOUSESTATE state = Read();
	EXPECT_EQ(state.lX, 7);
	EXPECT_EQ(state.lY, 5);
	EXPECT_EQ(state.lZ, 360);
	state = Read();
	EXPECT_EQ(state.lX, 0);
	EXPECT_EQ(state.lY, 0);
	EXPECT_EQ(state.lZ, 0);

	// Toward the user, and a wheel whose direction the desktop flips.
	Send({Wheel(-1), Wheel(1, true), Wheel(0.5f)});
	// One notch back is -120, a flipped notch counts as another -120, and half a notch gives +60:
	// -180 in all.
	EXPECT_EQ(Read().lZ, -180);
}

TEST_F(cDInputMouseTest, ButtonsAreDownWhileHeld)
{
	// X1 is reported as button 3. X2 has no place among the four buttons of DIMOUSESTATE, so it
	// must not show up.
	Send({Button(SDL_BUTTON_LEFT, true), Button(SDL_BUTTON_X1, true), Button(SDL_BUTTON_X2, true)});
	EXPECT_EQ(Buttons(Read()), (std::vector<int>{0, 3}));
	EXPECT_EQ(Buttons(Read()), (std::vector<int>{0, 3}));
	Send({Button(SDL_BUTTON_LEFT, false), Button(SDL_BUTTON_X1, false), Button(SDL_BUTTON_RIGHT, true)});
	EXPECT_EQ(Buttons(Read()), (std::vector<int>{1}));
	Send({Button(SDL_BUTTON_RIGHT, false), Button(SDL_BUTTON_MIDDLE, true)});
	EXPECT_EQ(Buttons(Read()), (std::vector<int>{2}));
	Send({Button(SDL_BUTTON_MIDDLE, false)});
	EXPECT_TRUE(Buttons(Read()).empty());
}

TEST_F(cDInputMouseTest, AClickBetweenTwoReadsReadsAsDownOnce)
{
	// Both events arrive before the first read. The press is latched until a read has reported it,
	// and only then does the release show.
	Send({Button(SDL_BUTTON_LEFT, true), Button(SDL_BUTTON_LEFT, false)});
	EXPECT_EQ(Buttons(Read()), std::vector<int>{0});
	EXPECT_TRUE(Buttons(Read()).empty());
}

TEST_F(cDInputMouseTest, NotificationOnEveryMouseEventWhileAcquired)
{
	// An auto-reset event, unsignalled at first: a successful wait clears it, so each pass of the
	// loop needs a fresh signal.
	HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
	ASSERT_EQ(m_mouse->SetEventNotification(event), DI_OK);
	for (SDL_Event input : {Motion(1, 0), Button(SDL_BUTTON_LEFT, true), Button(SDL_BUTTON_LEFT, false), Wheel(1)})
	{
		Send({input});
		EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0) << input.type;
	}
	Send({Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_A, false)});
	EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT); // not mouse input

	ASSERT_EQ(m_mouse->SetEventNotification(nullptr), DI_OK);
	Send({Motion(1, 0)});
	EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
	CloseHandle(event);
}

TEST_F(cDInputMouseTest, NothingWhileTheWindowIsInactive)
{
	HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
	ASSERT_EQ(m_mouse->SetEventNotification(event), DI_OK);
	Send({Button(SDL_BUTTON_LEFT, true)});
	Focus(false);
	// Clears a signal possibly left by the press or the focus change, so the next wait sees only
	// input sent while inactive. Its result does not matter.
	WaitForSingleObject(event, 0);
	Send({Motion(5, 5), Wheel(1), Button(SDL_BUTTON_RIGHT, true), Button(SDL_BUTTON_RIGHT, false)});
	EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
	Read(DIERR_NOTACQUIRED);
	EXPECT_EQ(m_mouse->Acquire(), DIERR_OTHERAPPHASPRIO);

	// Back in front: what happened meanwhile is gone, the held button too.
	Focus(true);
	// The focus alone does not bring the device back; it must be acquired again.
	ASSERT_EQ(m_mouse->Acquire(), DI_OK);
	DIMOUSESTATE state = Read();
	EXPECT_EQ(state.lX, 0);
	EXPECT_EQ(state.lZ, 0);
	EXPECT_TRUE(Buttons(state).empty());
	m_mouse->SetEventNotification(nullptr);
	CloseHandle(event);
}

TEST_F(cDInputMouseTest, ReadsFromAnotherThreadShareTheMotion)
{
	Send({Motion(10, 0)});
	DIMOUSESTATE fromThread{};
	std::thread reader([&] { EXPECT_EQ(m_mouse->GetDeviceState(sizeof(fromThread), &fromThread), DI_OK); });
	reader.join();
	EXPECT_EQ(fromThread.lX, 10);
	// The motion is consumed once per device, not once per thread, so nothing is left for this
	// thread.
	EXPECT_EQ(Read().lX, 0);
}

TEST_F(cDInputMouseTest, BufferedDataKeepsEveryButtonChangeInOrder)
{
	DIDEVICEOBJECTDATA data[8];
	DWORD count = 8;
	EXPECT_EQ(m_mouse->GetDeviceData(sizeof(data[0]), data, &count, 0), DIERR_NOTBUFFERED);
	DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 8};
	// The buffer size cannot change while the device is acquired, hence Unacquire, SetProperty and
	// Acquire in that order.
	EXPECT_EQ(m_mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_ACQUIRED);
	m_mouse->Unacquire();
	ASSERT_EQ(m_mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
	ASSERT_EQ(m_mouse->Acquire(), DI_OK);

	// Two clicks between two reads are both kept, with the buttons' own
	// offsets; motion and the wheel are no button changes.
	Send({Button(SDL_BUTTON_LEFT, true), Motion(3, 0), Button(SDL_BUTTON_LEFT, false), Wheel(1),
		Button(SDL_BUTTON_LEFT, true), Button(SDL_BUTTON_LEFT, false), Button(SDL_BUTTON_X1, true)});
	const std::pair<DWORD, DWORD> expected[] = {{DIMOFS_BUTTON0, 0x80}, {DIMOFS_BUTTON0, 0},
		{DIMOFS_BUTTON0, 0x80}, {DIMOFS_BUTTON0, 0}, {DIMOFS_BUTTON3, 0x80}};
	count = 8;
	ASSERT_EQ(m_mouse->GetDeviceData(sizeof(data[0]), data, &count, 0), DI_OK);
	// The count goes in as the room in the array, 8, and comes out as the number of records: seven
	// events leave five.
	ASSERT_EQ(count, std::size(expected));
	for (DWORD i = 0; i < count; ++i)
	{
		EXPECT_EQ(data[i].dwOfs, expected[i].first) << i;
		EXPECT_EQ(data[i].dwData, expected[i].second) << i;
	}
	// Taking the buffered records does not use up the latch: the left button is already up but
	// unread by GetDeviceState, while X1 is really held.
	EXPECT_EQ(Buttons(Read()), (std::vector<int>{0, 3})) << "the state still latches the press";
	count = 8;
	EXPECT_EQ(m_mouse->GetDeviceData(sizeof(data[0]), data, &count, 0), DI_OK);
	EXPECT_EQ(count, 0u) << "taken once";
	Send({Button(SDL_BUTTON_X1, false)});
}
