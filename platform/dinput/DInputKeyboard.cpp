/*
 * Reads the keyboard from the key states the window layer tracks, and uses key events only for
 * buffered changes and the notification.
 */
#include "platform/dinput/DInputKeyboard.h"

#include "platform/win32/Win32Internal.h"
#include "platform/win32/Win32KeyboardState.h"

#include <SDL.h>

namespace
{
const DWORD kKeyCount = 128;
}

namespace dinput
{
cKeyboard::cKeyboard() : cDevice(c_dfDIKeyboard)
{
	win32::TrackKeyboard();
	// The typed text comes from SDL's text input.
	if (win32::IsVideoThread() && !SDL_IsTextInputActive())
		SDL_StartTextInput();
}

bool cKeyboard::OnInput(const SDL_Event& event, bool acquired)
{
	if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
		return false;
	// The window system's repeats of a held key change nothing.
	const BYTE code = win32::ScanCodeFromSdl(event.key.keysym.scancode);
	// The key code doubles as the offset in the 256-byte state; code 0 is not buffered.
	if (acquired && !event.key.repeat && code)
		BufferChange(code, event.type == SDL_KEYDOWN, event.key.timestamp);
	// Repeats and keys without a code still count as input, so they signal the event too.
	return true;
}

void cKeyboard::ReadState(void* data)
{
	win32::GetScanCodeStates(static_cast<BYTE*>(data));
}

void cKeyboard::FillCapabilities(DIDEVCAPS& capabilities)
{
	capabilities.dwDevType = DIDEVTYPE_KEYBOARD;
	capabilities.dwButtons = kKeyCount;
}
}
