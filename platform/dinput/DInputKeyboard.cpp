#include "platform/dinput/DInputKeyboard.h"

#include "platform/win32/Win32Internal.h"
#include "platform/win32/Win32KeyboardState.h"

#include <SDL.h>

#include <algorithm>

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

HRESULT cKeyboard::SetProperty(const GUID& property, const DIPROPHEADER* header)
{
	if (!header || !(property == DIPROP_BUFFERSIZE))
		return DIERR_UNSUPPORTED;
	if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHeaderSize != sizeof(DIPROPHEADER) ||
		header->dwHow != DIPH_DEVICE || header->dwObj != 0)
		return DIERR_INVALIDPARAM;
	std::lock_guard<std::mutex> hold(m_lock);
	if (IsAcquired())
		return DIERR_ACQUIRED;
	m_bufferSize = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
	m_buffer.clear();
	m_overflow = false;
	return DI_OK;
}

HRESULT cKeyboard::GetDeviceData(DWORD size, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD)
{
	if (!count || size != sizeof(DIDEVICEOBJECTDATA))
		return DIERR_INVALIDPARAM;
	const DWORD wanted = *count;
	*count = 0;
	std::lock_guard<std::mutex> hold(m_lock);
	if (m_bufferSize == 0)
		return DIERR_NOTBUFFERED;
	if (!IsAcquired())
		return DIERR_NOTACQUIRED;
	const DWORD taken = data ? std::min<DWORD>(wanted, static_cast<DWORD>(m_buffer.size())) : 0;
	std::copy_n(m_buffer.begin(), taken, data);
	m_buffer.erase(m_buffer.begin(), m_buffer.begin() + taken);
	*count = taken;
	const bool overflow = m_overflow;
	m_overflow = false;
	return overflow ? DI_BUFFEROVERFLOW : DI_OK;
}

bool cKeyboard::OnInput(const SDL_Event& event, bool acquired)
{
	if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
		return false;
	// The window system's repeats of a held key change nothing.
	const BYTE code = win32::ScanCodeFromSdl(event.key.keysym.scancode);
	if (!acquired || m_bufferSize == 0 || event.key.repeat || !code)
		return true;
	if (m_buffer.size() >= m_bufferSize)
		m_overflow = true;
	else
		m_buffer.push_back({code, event.type == SDL_KEYDOWN ? 0x80u : 0u, event.key.timestamp, ++m_sequence});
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

void cKeyboard::OnAcquire()
{
	m_buffer.clear();
	m_overflow = false;
}
}
