// The mouse through the input manager and its reader thread.

#include "InputManagerFixture.h"

namespace
{
// Gives each test a started manager and asks about the mouse slot only, so a test names just a
// button.
class cInputManagerMouseTest : public cInputManagerFixture
{
protected:
	void SetUp() override
	{
		cInputManagerFixture::SetUp();
		// A fatal failure in the base SetUp returns from that function alone, so without this
		// check StartInput would run on a fixture that is not ready.
		if (!HasFatalFailure())
			StartInput();
	}

	bool Pressed(int button) { return m_input->IsPressed(cInputManager::kMouseSlot, button); }
	bool Down(int button) { return m_input->IsDown(cInputManager::kMouseSlot, button); }
	bool Released(int button) { return m_input->IsReleased(cInputManager::kMouseSlot, button); }
	const cVector3d& Motion() { return m_input->GetMotion(cInputManager::kMouseSlot); }
};
}

TEST_F(cInputManagerMouseTest, AClickShorterThanAFrameCountsAsAPress)
{
	Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
	Frame();
	EXPECT_TRUE(Pressed(cInputManager::kLeftButton));
	// The state at this poll counts the button as on, although it was already up again when the
	// poll came.
	EXPECT_EQ(m_input->GetStates(cInputManager::kMouseSlot).current[0], 1);
	EXPECT_TRUE(m_input->IsAnyChanged());
	Frame();
	EXPECT_TRUE(Released(cInputManager::kLeftButton));
	Frame();
	EXPECT_FALSE(Down(cInputManager::kLeftButton) || Released(cInputManager::kLeftButton));
}

// Every press and release made between two polls is shown, one change a
// poll, in the order made: a second click within a long frame is a click.
TEST_F(cInputManagerMouseTest, ClicksWithinOneFrameAreShownOneChangeAPoll)
{
	// What one poll can show of the button, so that a case can list its expected polls in order.
	enum eShown { kUp, kPressed, kDown, kReleased };
	const struct
	{
		const char* name;
		bool heldBefore;
		std::vector<DWORD> made;
		std::vector<eShown> shown;
	} cases[] = {
		{"two clicks", false, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
			{kPressed, kReleased, kPressed, kReleased, kUp}},
		{"a click and a press held", false,
			{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN},
			{kPressed, kReleased, kPressed, kDown}},
		{"a held button let go and pressed again", true, {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN},
			{kReleased, kPressed, kDown}},
	};
	for (const auto& entry : cases)
	{
		// Two polls are needed before the case starts: the first shows the press, and the second
		// leaves the button plainly held.
		if (entry.heldBefore)
		{
			Send({MouseInput(MOUSEEVENTF_LEFTDOWN)});
			Frame();
			Frame();
			ASSERT_TRUE(Down(cInputManager::kLeftButton)) << entry.name;
		}
		std::vector<INPUT> inputs;
		for (DWORD flags : entry.made)
			inputs.push_back(MouseInput(flags));
		Send(inputs);
		for (size_t poll = 0; poll < entry.shown.size(); ++poll)
		{
			Frame();
			const int button = cInputManager::kLeftButton;
			// Down is asked last, so a poll that shows both a change and a held button is named by
			// the change.
			const eShown shown = Pressed(button) ? kPressed : Released(button) ? kReleased : Down(button) ? kDown : kUp;
			EXPECT_EQ(shown, entry.shown[poll]) << entry.name << ", poll " << poll;
		}
		// Two of the cases end with the button held. This release, one poll to show it and one to
		// clear it bring the button back up, so that no state leaks into the next case.
		Send({MouseInput(MOUSEEVENTF_LEFTUP)});
		Frame();
		Frame();
	}
}

TEST_F(cInputManagerMouseTest, AClickThatTheReaderSawFirst)
{
	// The reader thread reads the click while the frame waits, then the poll.
	Send({MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)});
	Pump();
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	Frame();
	EXPECT_TRUE(Pressed(cInputManager::kRightButton));
	Frame();
	EXPECT_TRUE(Released(cInputManager::kRightButton));
}

TEST_F(cInputManagerMouseTest, HeldButtonsStayDown)
{
	const struct
	{
		// The X events are shared by both side buttons of a mouse, and the data field tells which
		// one is meant. The other buttons have events of their own and pass 0.
		DWORD down, up, data;
		int button;
	} buttons[] = {
		{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0, cInputManager::kLeftButton},
		{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0, cInputManager::kRightButton},
		{MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0, cInputManager::kMiddleButton},
		{MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1, cInputManager::kFourthButton},
	};
	for (const auto& entry : buttons)
	{
		Send({MouseInput(entry.down, 0, 0, entry.data)});
		Frame();
		EXPECT_TRUE(Pressed(entry.button)) << entry.button;
		// No event arrives during these polls: the button must stay down from the remembered
		// state, without being shown as pressed again.
		for (int frame = 0; frame < 3; ++frame)
		{
			Frame();
			EXPECT_TRUE(Down(entry.button) && !Pressed(entry.button)) << entry.button;
		}
		// Let go: up at the next poll, whose cursor is read after the release.
		Send({MouseInput(entry.up, 0, 0, entry.data)});
		Frame();
		EXPECT_TRUE(Released(entry.button)) << entry.button;
		Frame();
		EXPECT_FALSE(Down(entry.button) || Released(entry.button)) << entry.button;
	}
}

TEST_F(cInputManagerMouseTest, MotionAndWheelPerFrame)
{
	// Moves made between two polls are added up per axis: 5 + 2 = 7 and -3 + 1 = -2.
	Send({MouseInput(MOUSEEVENTF_MOVE, 5, -3), MouseInput(MOUSEEVENTF_MOVE, 2, 1)});
	Frame();
	EXPECT_EQ(Motion().x, 7.0f);
	EXPECT_EQ(Motion().y, -2.0f);
	EXPECT_EQ(Motion().z, 0.0f);
	EXPECT_TRUE(m_input->GetStates(cInputManager::kMouseSlot).changed);
	// Motion belongs to one poll. With no new move it returns to zero instead of keeping the last
	// value.
	Frame();
	EXPECT_EQ(Motion().x, 0.0f);
	EXPECT_EQ(Motion().y, 0.0f);

	// WHEEL_DELTA is 120, so two notches in one frame add up to 240 on the z axis.
	Send({MouseInput(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA), MouseInput(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA)});
	Frame();
	EXPECT_EQ(Motion().z, 240.0f);
	// The data field is unsigned, so a turn the other way travels as the two's complement of 120
	// and has to come back as -120.
	Send({MouseInput(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA))});
	Frame();
	EXPECT_EQ(Motion().z, -120.0f);
	Frame();
	EXPECT_EQ(Motion().z, 0.0f);
}

TEST_F(cInputManagerMouseTest, MotionReadByTheThreadIsCountedOnce)
{
	// Whether the thread or the poll reads a move is left to timing, so only the sum is checked.
	// Five moves of 3 make 15; a lost move would give less and one counted twice would give more.
	int total = 0;
	for (int step = 0; step < 5; ++step)
	{
		Send({MouseInput(MOUSEEVENTF_MOVE, 3, 0)});
		Pump();
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
		Frame();
		total += static_cast<int>(Motion().x);
	}
	// One more poll collects a move that the thread may have delivered after the last poll of the
	// loop.
	Frame();
	total += static_cast<int>(Motion().x);
	EXPECT_EQ(total, 15);
}

TEST_F(cInputManagerMouseTest, CursorPositionInClientPixels)
{
	PlaceCursor(100, 50);
	Frame();
	EXPECT_EQ(m_input->GetCursorPosition().x, 100.0f);
	EXPECT_EQ(m_input->GetCursorPosition().y, 50.0f);
	EXPECT_EQ(m_input->GetCursorPosition().z, 0.0f);

	// Outside the client area the position still follows, but no click counts.
	PlaceCursor(-30, -20);
	Frame();
	EXPECT_EQ(m_input->GetCursorPosition().x, -30.0f);
	EXPECT_EQ(m_input->GetCursorPosition().y, -20.0f);
	Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
	Frame();
	EXPECT_FALSE(Down(cInputManager::kLeftButton));

	// Past the right edge the position is not clamped to the width either.
	PlaceCursor(kWidth + 5, 10);
	Frame();
	EXPECT_EQ(m_input->GetCursorPosition().x, float(kWidth + 5));
}

TEST_F(cInputManagerMouseTest, DoubleClicks)
{
	const struct
	{
		DWORD down, up;
		int expected;
	} cases[] = {
		{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, cInputManager::kLeftDoubleClick},
		{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, cInputManager::kRightDoubleClick},
		{MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, cInputManager::kMiddleDoubleClick},
	};
	EXPECT_EQ(m_input->GetLastDoubleClick(), 0);
	// Each case uses another button and expects another code, so a value left over from the case
	// before would fail.
	for (const auto& entry : cases)
	{
		Send({MouseInput(entry.down), MouseInput(entry.up)});
		Frame();
		Send({MouseInput(entry.down), MouseInput(entry.up)});
		Frame();
		EXPECT_EQ(m_input->GetLastDoubleClick(), entry.expected);
	}
}

TEST_F(cInputManagerMouseTest, TheReaderReadsNothingWhileTheApplicationIsInactive)
{
	m_input->OnActivate(false);
	Send({MouseInput(MOUSEEVENTF_MOVE, 4, 4)});
	Pump();
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	// The poll's own read still takes the motion: nothing was lost or doubled.
	Frame();
	// Exactly 4: a move taken by both the thread and the poll would show as 8.
	EXPECT_EQ(Motion().x, 4.0f);
	m_input->OnActivate(true);
	Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
	Frame();
	EXPECT_TRUE(Pressed(cInputManager::kLeftButton));
}
