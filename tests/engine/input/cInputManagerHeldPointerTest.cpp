// The cursor the input manager reads while the display's own pointer is
// dragged with its button held: the window is shown under the pointer, and
// the button and the moves are the display's, not synthesised.

#include "InputManagerFixture.h"

#include "XWindowProbe.h"

namespace
{
// How long a step may take to show: only a lost event runs it out.
const auto kLimit = std::chrono::seconds(20);

class cInputManagerHeldPointer : public cInputManagerFixture
{
protected:
	void SetUp() override
	{
		cInputManagerFixture::SetUp();
		if (HasFatalFailure())
			return;
		ASSERT_TRUE(m_probe.IsOpen()) << cXWindowProbe::NotOpenMessage();
		// Wholly on the screen, wherever an earlier test left the pointer.
		MoveWindow(m_window, 100, 100, kWidth, kHeight, FALSE);
		ShowWindow(m_window, SW_SHOW);
		ASSERT_TRUE(WaitFor([&] { return (m_shown = m_probe.FindMappedWindowOf(getpid())) != 0; }, kLimit));
		StartInput();
	}

	void TearDown() override
	{
		if (m_buttonDown)
			m_probe.SetButton(1, false);
		cInputManagerFixture::TearDown();
	}

	// Polls until the cursor read is the window's point; false after the
	// limit.
	bool CursorReaches(int x, int y)
	{
		return WaitFor([&] {
			EXPECT_TRUE(m_input->Update(0.016f));
			const cVector3d& cursor = m_input->GetCursorPosition();
			return int(cursor.x) == x && int(cursor.y) == y;
		}, kLimit);
	}

	// Presses (or lets go of) the display's left button; false when the
	// manager does not show it within the limit.
	bool ButtonReaches(bool down)
	{
		m_probe.SetButton(1, down);
		m_buttonDown = down;
		return WaitFor([&] {
			EXPECT_TRUE(m_input->Update(0.016f));
			return m_input->IsDown(cInputManager::kMouseSlot, cInputManager::kLeftButton) == down;
		}, kLimit);
	}

	cXWindowProbe m_probe;
	Window m_shown = 0;
	bool m_buttonDown = false;
};
}

// A drag pressed where a mouse brought the pointer, then moved by the mouse
// or warped by a desktop tool: the cursor is where the pointer is at every
// step, from the press to the release.
TEST_F(cInputManagerHeldPointer, TheCursorFollowsAPointerDraggedWithTheButtonHeld)
{
	const struct
	{
		const char* how;
		void (cXWindowProbe::*move)(Window, int, int) const;
	} cases[] = {
		{"device motion", &cXWindowProbe::MovePointer},
		{"warps", &cXWindowProbe::WarpPointer},
	};
	for (const auto& entry : cases)
	{
		SCOPED_TRACE(entry.how);
		m_probe.MovePointer(m_shown, 400, 200);
		ASSERT_TRUE(CursorReaches(400, 200));
		ASSERT_TRUE(ButtonReaches(true));
		for (int x = 350; x >= 100; x -= 50)
		{
			(m_probe.*entry.move)(m_shown, x, 200 + x / 10);
			EXPECT_TRUE(CursorReaches(x, 200 + x / 10)) << "held at " << x;
		}
		ASSERT_TRUE(ButtonReaches(false));
		EXPECT_TRUE(CursorReaches(100, 210)) << "let go";
	}
}

// A slow frame: the window system's events are taken up to the drag's last
// move, then the pointer is let go and moved on before the frame reads the
// input. The button is still held for that frame, and the cursor it reads
// is the drag's last point: a slider dragged to it keeps it, rather than
// following the pointer to where it went after the release.
TEST_F(cInputManagerHeldPointer, TheCursorReadWithTheButtonStillHeldIsNotOnePastTheRelease)
{
	m_probe.MovePointer(m_shown, 400, 200);
	ASSERT_TRUE(CursorReaches(400, 200));
	ASSERT_TRUE(ButtonReaches(true));
	m_probe.MovePointer(m_shown, 250, 220);
	// The events up to the move are taken, without a frame reading them.
	bool moved = false;
	const auto deadline = std::chrono::steady_clock::now() + kLimit;
	while (!moved && std::chrono::steady_clock::now() < deadline)
	{
		MSG message;
		if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
			moved = message.message == WM_MOUSEMOVE && LOWORD(message.lParam) == 250 && HIWORD(message.lParam) == 220;
		else
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	ASSERT_TRUE(moved);
	m_probe.SetButton(1, false);
	m_buttonDown = false;
	m_probe.MovePointer(m_shown, 600, 40);

	EXPECT_TRUE(m_input->Update(0.016f));
	ASSERT_TRUE(m_input->IsDown(cInputManager::kMouseSlot, cInputManager::kLeftButton));
	EXPECT_EQ(int(m_input->GetCursorPosition().x), 250);
	EXPECT_EQ(int(m_input->GetCursorPosition().y), 220);
	EXPECT_TRUE(ButtonReaches(false));
}
