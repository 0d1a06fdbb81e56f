// The keyboard device fed with SDL key events.

#include "DInputTestSupport.h"

#include "platform/win32/Win32KeyboardState.h"

#include <array>

namespace
{
using cDInputKeyboardTest = cDInputTest;

// Reads the state, one byte per key code, and checks the result code. When a failure is expected
// the callers ignore the returned array.
std::array<BYTE, 256> ReadKeys(IDirectInputDevice7* keyboard, HRESULT expected = DI_OK)
{
	std::array<BYTE, 256> keys{};
	EXPECT_EQ(keyboard->GetDeviceState(256, keys.data()), expected);
	return keys;
}

// Lists the pressed codes in ascending order, so expected lists must be sorted by code, not by the
// order of the presses. It also checks that a key byte is 0 or 0x80, with no other bits set.
std::vector<int> DownCodes(const std::array<BYTE, 256>& keys)
{
	std::vector<int> down;
	for (int code = 0; code < 256; ++code)
	{
		EXPECT_TRUE(keys[code] == 0 || keys[code] == 0x80) << code;
		if (keys[code])
			down.push_back(code);
	}
	return down;
}
}

// Each pair is checked in both directions, so the table can hold only keys whose code leads back
// to the same SDL key. A key that shares its code with another would fail the second check.
TEST(ScanCodes, SdlKeysMapToDirectInputCodes)
{
	const std::pair<SDL_Scancode, int> cases[] = {
		{SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
		{SDL_SCANCODE_BACKSPACE, DIK_BACK},
		{SDL_SCANCODE_RETURN, DIK_RETURN},
		{SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
		{SDL_SCANCODE_LALT, DIK_LMENU},
		{SDL_SCANCODE_RALT, DIK_RMENU},
		{SDL_SCANCODE_LCTRL, DIK_LCONTROL},
		{SDL_SCANCODE_RCTRL, DIK_RCONTROL},
		{SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
		{SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
		{SDL_SCANCODE_F1, DIK_F1},
		{SDL_SCANCODE_F6, DIK_F6},
		{SDL_SCANCODE_F11, DIK_F11},
		{SDL_SCANCODE_F12, DIK_F12},
		{SDL_SCANCODE_A, DIK_A},
		{SDL_SCANCODE_M, DIK_M},
		{SDL_SCANCODE_Q, DIK_Q},
		{SDL_SCANCODE_Z, DIK_Z},
		{SDL_SCANCODE_1, DIK_1},
		{SDL_SCANCODE_0, DIK_0},
		{SDL_SCANCODE_SPACE, DIK_SPACE},
		{SDL_SCANCODE_GRAVE, DIK_GRAVE},
		{SDL_SCANCODE_COMMA, DIK_COMMA},
		{SDL_SCANCODE_SLASH, DIK_SLASH},
		{SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
		{SDL_SCANCODE_KP_0, DIK_NUMPAD0},
		{SDL_SCANCODE_KP_7, DIK_NUMPAD7},
		{SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
		{SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
		{SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY},
		{SDL_SCANCODE_UP, DIK_UP},
		{SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
		{SDL_SCANCODE_DELETE, DIK_DELETE},
		{SDL_SCANCODE_PAUSE, DIK_PAUSE},
		{SDL_SCANCODE_LGUI, DIK_LWIN},
	};
	for (const auto& [sdl, code] : cases)
	{
		EXPECT_EQ(win32::ScanCodeFromSdl(sdl), code) << SDL_GetScancodeName(sdl);
		EXPECT_EQ(win32::SdlScancodeFromScanCode(static_cast<BYTE>(code)), sdl) << SDL_GetScancodeName(sdl);
	}
	// 0 stands for no key. Values outside SDL's range, below and at its upper end, must give 0 as
	// well.
	EXPECT_EQ(win32::ScanCodeFromSdl(SDL_SCANCODE_UNKNOWN), 0);
	EXPECT_EQ(win32::ScanCodeFromSdl(-1), 0);
	EXPECT_EQ(win32::ScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}

// Walks SDL's scancodes from A to the keypad period, 96 in a row, and records which key claimed
// each code first. A clash is reported with the name of the later key.
TEST(ScanCodes, EveryTypingKeyHasItsOwnCode)
{
	std::vector<SDL_Scancode> keys;
	for (int sdl = SDL_SCANCODE_A; sdl <= SDL_SCANCODE_KP_PERIOD; ++sdl)
		keys.push_back(static_cast<SDL_Scancode>(sdl));
	// Zero initialisation equals SDL_SCANCODE_UNKNOWN, which here means that no key has claimed
	// the code.
	std::array<SDL_Scancode, 256> owner{};
	for (SDL_Scancode sdl : keys)
	{
		BYTE code = win32::ScanCodeFromSdl(sdl);
		EXPECT_NE(code, 0) << SDL_GetScancodeName(sdl);
		// The ISO key beside Enter shares the backslash key's code.
		if (sdl != SDL_SCANCODE_NONUSHASH)
		{
			EXPECT_EQ(owner[code], SDL_SCANCODE_UNKNOWN) << SDL_GetScancodeName(sdl);
			owner[code] = sdl;
		}
	}
}

// Reads report the current state of the keys, not a list of events: a held key shows in every read
// until its release arrives.
TEST_F(cDInputKeyboardTest, KeysAreDownWhileHeld)
{
	IDirectInputDevice7* keyboard = MakeForegroundDevice(GUID_SysKeyboard, c_dfDIKeyboard);
	ASSERT_NE(keyboard, nullptr);
	EXPECT_TRUE(DownCodes(ReadKeys(keyboard)).empty());

	Send({Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_KP_ENTER, true)});
	EXPECT_EQ(DownCodes(ReadKeys(keyboard)), (std::vector<int>{DIK_A, DIK_NUMPADENTER}));
	// Reading does not consume the state.
	EXPECT_EQ(DownCodes(ReadKeys(keyboard)), (std::vector<int>{DIK_A, DIK_NUMPADENTER}));

	// One key goes up while the other stays down, so a release must clear its own code and nothing
	// else.
	Send({Key(SDL_SCANCODE_A, false)});
	EXPECT_EQ(DownCodes(ReadKeys(keyboard)), (std::vector<int>{DIK_NUMPADENTER}));
	Send({Key(SDL_SCANCODE_KP_ENTER, false)});
	EXPECT_TRUE(DownCodes(ReadKeys(keyboard)).empty());
}

// Follows a foreground device through gaining, losing and regaining the focus. Each Acquire
// depends on the focus at that moment, and regaining it does not acquire the device again by
// itself.
TEST_F(cDInputKeyboardTest, ForegroundKeyboardReadsOnlyWithTheFocus)
{
	IDirectInputDevice7* keyboard = MakeDevice(GUID_SysKeyboard, c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
	ASSERT_NE(keyboard, nullptr);
	EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
	// A refused Acquire leaves the device unacquired, so reading fails too.
	ReadKeys(keyboard, DIERR_NOTACQUIRED);

	Focus(true);
	ASSERT_EQ(keyboard->Acquire(), DI_OK);
	Send({Key(SDL_SCANCODE_F1, true)});
	EXPECT_EQ(DownCodes(ReadKeys(keyboard)), std::vector<int>{DIK_F1});

	// Losing the focus unacquires the device and releases every key.
	Focus(false);
	ReadKeys(keyboard, DIERR_NOTACQUIRED);
	EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
	Focus(true);
	ASSERT_EQ(keyboard->Acquire(), DI_OK);
	// No release of F1 was sent, yet it reads as up: the loss of focus cleared it.
	EXPECT_TRUE(DownCodes(ReadKeys(keyboard)).empty());
}

// The same steps as for the foreground device, but Acquire succeeds with no Focus call before it.
TEST_F(cDInputKeyboardTest, BackgroundKeyboardReadsWithoutTheFocus)
{
	IDirectInputDevice7* keyboard = MakeDevice(GUID_SysKeyboard, c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
	ASSERT_NE(keyboard, nullptr);
	ASSERT_EQ(keyboard->Acquire(), DI_OK);
	Send({Key(SDL_SCANCODE_ESCAPE, true)});
	EXPECT_EQ(DownCodes(ReadKeys(keyboard)), std::vector<int>{DIK_ESCAPE});
	// Leaves no key held at the end of the test.
	Send({Key(SDL_SCANCODE_ESCAPE, false)});
}

TEST_F(cDInputKeyboardTest, NotificationOnKeysWhileAcquired)
{
	IDirectInputDevice7* keyboard = MakeDevice(GUID_SysKeyboard, c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
	ASSERT_NE(keyboard, nullptr);
	// Created unsignalled and with automatic reset, so a successful wait clears it. The waits
	// below use a timeout of 0 and just poll its state.
	HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
	ASSERT_EQ(keyboard->SetEventNotification(event), DI_OK);
	// The same two events are sent before and after Acquire, so acquisition is the one thing that
	// differs between the two waits.
	Send({Key(SDL_SCANCODE_B, true), Key(SDL_SCANCODE_B, false)});
	EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT); // not acquired
	ASSERT_EQ(keyboard->Acquire(), DI_OK);
	Send({Key(SDL_SCANCODE_B, true), Key(SDL_SCANCODE_B, false)});
	EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
	// The device lets go of the event before the handle is closed, so it does not keep a dead
	// handle.
	keyboard->SetEventNotification(nullptr);
	CloseHandle(event);
}

// Covers the event buffer from its setup to overflow. GetDeviceData takes the capacity of data in
// count and returns the number of entries there, so count must be set again before each read.
TEST_F(cDInputKeyboardTest, BufferedDataKeepsEveryChangeInOrder)
{
	IDirectInputDevice7* keyboard = MakeDevice(GUID_SysKeyboard, c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
	ASSERT_NE(keyboard, nullptr);
	DIDEVICEOBJECTDATA data[4];
	DWORD count = 4;
	// Buffering is off until a size is set, so this read fails.
	EXPECT_EQ(keyboard->GetDeviceData(sizeof(data[0]), data, &count, 0), DIERR_NOTBUFFERED);
	// Room for 3 changes, fewer than data can hold, so the overflow further down comes from the
	// device and not from the array.
	DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 3};
	ASSERT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
	ASSERT_EQ(keyboard->Acquire(), DI_OK);
	// The size is fixed while the device is acquired.
	EXPECT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_ACQUIRED);

	// A press and its release between two reads are both kept, in order; the
	// window system's repeat of a held key is no change.
	SDL_Event repeat = Key(SDL_SCANCODE_N, true);
	// N is already down by the time this event arrives, and the flag marks it as the window
	// system's repeat.
	repeat.key.repeat = 1;
	// Four events but three changes, which fill the buffer exactly without an overflow.
	Send({Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_A, false), Key(SDL_SCANCODE_N, true), repeat});
	// Reading the state does not take entries out of the buffer: all three are still there for the
	// next call.
	EXPECT_TRUE(DownCodes(ReadKeys(keyboard)) == std::vector<int>{DIK_N});
	count = 4;
	ASSERT_EQ(keyboard->GetDeviceData(sizeof(data[0]), data, &count, 0), DI_OK);
	ASSERT_EQ(count, 3u);
	const std::pair<DWORD, DWORD> expected[] = {{DIK_A, 0x80}, {DIK_A, 0}, {DIK_N, 0x80}};
	for (DWORD i = 0; i < count; ++i)
	{
		EXPECT_EQ(data[i].dwOfs, expected[i].first) << i;
		EXPECT_EQ(data[i].dwData, expected[i].second) << i;
		if (i > 0)
		{
			// Sequence numbers must rise from entry to entry, but they need not be consecutive.
			EXPECT_GT(data[i].dwSequence, data[i - 1].dwSequence);
		}
	}
	count = 4;
	EXPECT_EQ(keyboard->GetDeviceData(sizeof(data[0]), data, &count, 0), DI_OK);
	EXPECT_EQ(count, 0u) << "taken once";

	// A full buffer keeps the oldest changes and tells of the lost ones once.
	Send({Key(SDL_SCANCODE_N, false), Key(SDL_SCANCODE_B, true), Key(SDL_SCANCODE_B, false), Key(SDL_SCANCODE_C, true)});
	// Of the four changes, N up, B down and B up are kept and C down is lost. Asking for 2 returns
	// the first two together with the overflow code; the next read gets the remaining B up and
	// plain DI_OK.
	count = 2;
	EXPECT_EQ(keyboard->GetDeviceData(sizeof(data[0]), data, &count, 0), DI_BUFFEROVERFLOW);
	ASSERT_EQ(count, 2u);
	EXPECT_EQ(data[0].dwOfs, DWORD(DIK_N));
	EXPECT_EQ(data[1].dwOfs, DWORD(DIK_B));
	count = 4;
	EXPECT_EQ(keyboard->GetDeviceData(sizeof(data[0]), data, &count, 0), DI_OK);
	EXPECT_EQ(count, 1u);
	// The count pointer is required, even with a valid array.
	EXPECT_EQ(keyboard->GetDeviceData(sizeof(data[0]), data, nullptr, 0), DIERR_INVALIDPARAM);
	Send({Key(SDL_SCANCODE_B, false)});

	// Changes while not acquired are not kept.
	keyboard->Unacquire();
	// A press and release of D fall in the gap, so neither may turn up after the device is
	// acquired again.
	Send({Key(SDL_SCANCODE_D, true), Key(SDL_SCANCODE_D, false)});
	ASSERT_EQ(keyboard->Acquire(), DI_OK);
	count = 4;
	EXPECT_EQ(keyboard->GetDeviceData(sizeof(data[0]), data, &count, 0), DI_OK);
	EXPECT_EQ(count, 0u);
}
