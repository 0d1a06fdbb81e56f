/*
 * Runs the part of a device that does not depend on its kind: whether it may be read, in which
 * format, and when its event is signalled. A program sets the data format, acquires the device and
 * then reads it, while window events reach OnEvent through Observe and go on to the derived
 * class's OnInput. One mutex guards the acquisition, the settings and the change buffer on both
 * paths. It is not recursive, so a hook that runs under it must not call a public method that
 * locks.
 */
#include "platform/dinput/DInputDevice.h"

#include "platform/win32/Win32Event.h"
#include "platform/win32/Win32EventObservers.h"
#include "platform/win32/Win32Internal.h"
#include "platform/win32/Win32Window.h"

#include <SDL.h>

#include <cstring>

namespace
{
// The size of the DirectX 3 capabilities structure, the smallest accepted.
const DWORD kSmallestCapabilitiesSize = 24;

bool HasOneOf(DWORD flags, DWORD first, DWORD second)
{
	// False when both flags are set as well as when neither is.
	return ((flags & first) != 0) != ((flags & second) != 0);
}
}

namespace dinput
{
cDevice::cDevice(const DIDATAFORMAT& format) : m_acceptedFormat(format)
{
}

// Kept out of the constructor, because an event arriving there could reach the pure virtual
// OnInput before the derived class exists.
void cDevice::Start()
{
	AddSdlEventObserver(&cDevice::Observe, this);
}

HRESULT cDevice::QueryInterface(const GUID& iid, void** object)
{
	if (!object)
		return DIERR_INVALIDPARAM;
	if (!(iid == IID_IDirectInputDevice7A))
	{
		*object = nullptr;
		return DIERR_NOINTERFACE;
	}
	AddRef();
	*object = static_cast<IDirectInputDevice7*>(this);
	return DI_OK;
}

ULONG cDevice::AddRef()
{
	return ++m_references;
}

ULONG cDevice::Release()
{
	ULONG left = --m_references;
	if (left == 0)
	{
		// The registration holds a raw pointer to this device, so it must go before the delete.
		RemoveSdlEventObserver(&cDevice::Observe, this);
		delete this;
	}
	return left;
}

HRESULT cDevice::GetCapabilities(DIDEVCAPS* capabilities)
{
	if (!capabilities || capabilities->dwSize < kSmallestCapabilitiesSize ||
		capabilities->dwSize > sizeof(DIDEVCAPS))
		return DIERR_INVALIDPARAM;
	DIDEVCAPS filled{};
	filled.dwSize = capabilities->dwSize;
	filled.dwFlags = DIDC_ATTACHED;
	{
		std::lock_guard<std::mutex> hold(m_lock);
		FillCapabilities(filled);
	}
	// Copies only the caller's size: 24 bytes end after dwPOVs, the sixth DWORD, and the rest
	// stays untouched.
	std::memcpy(capabilities, &filled, capabilities->dwSize);
	return DI_OK;
}

HRESULT cDevice::SetProperty(const GUID& property, const DIPROPHEADER* header)
{
	if (!header || !(property == DIPROP_BUFFERSIZE))
		return DIERR_UNSUPPORTED;
	std::lock_guard<std::mutex> hold(m_lock);
	if (m_acquired)
		return DIERR_ACQUIRED;
	return m_changes.SetSize(header);
}

HRESULT cDevice::Acquire()
{
	std::lock_guard<std::mutex> hold(m_lock);
	if (!m_format)
		return DIERR_INVALIDPARAM;
	// Acquiring twice keeps the changes already buffered; only a fresh acquisition clears them.
	if (m_acquired)
		return DI_NOEFFECT;
	if (!MayRead())
		return DIERR_OTHERAPPHASPRIO;
	m_acquired = true;
	m_changes.Clear();
	OnAcquire();
	return DI_OK;
}

HRESULT cDevice::Unacquire()
{
	std::lock_guard<std::mutex> hold(m_lock);
	if (!m_acquired)
		return DI_NOEFFECT;
	m_acquired = false;
	return DI_OK;
}

HRESULT cDevice::GetDeviceState(DWORD size, void* data)
{
	std::lock_guard<std::mutex> hold(m_lock);
	if (!data || !m_format || size != m_format->dwDataSize)
		return DIERR_INVALIDPARAM;
	if (!m_acquired)
		return DIERR_NOTACQUIRED;
	// The focus may have gone before its event was seen. This read reports DIERR_INPUTLOST, later
	// ones DIERR_NOTACQUIRED until the next successful Acquire.
	if (!MayRead())
	{
		m_acquired = false;
		return DIERR_INPUTLOST;
	}
	ReadState(data);
	return DI_OK;
}

HRESULT cDevice::GetDeviceData(DWORD size, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD)
{
	std::lock_guard<std::mutex> hold(m_lock);
	return m_changes.Take(size, data, count, m_acquired);
}

void cDevice::BufferChange(DWORD offset, bool down, DWORD timestamp)
{
	m_changes.Add(offset, down ? 0x80u : 0u, timestamp);
}

HRESULT cDevice::SetDataFormat(const DIDATAFORMAT* format)
{
	std::lock_guard<std::mutex> hold(m_lock);
	if (m_acquired)
		return DIERR_ACQUIRED;
	// Compared by address: a copy of the predefined format with equal fields is refused.
	if (format != &m_acceptedFormat)
		return DIERR_INVALIDPARAM;
	m_format = format;
	return DI_OK;
}

HRESULT cDevice::SetEventNotification(HANDLE event)
{
	std::lock_guard<std::mutex> hold(m_lock);
	m_notification = event;
	return DI_OK;
}

HRESULT cDevice::SetCooperativeLevel(HWND window, DWORD flags)
{
	if (!HasOneOf(flags, DISCL_EXCLUSIVE, DISCL_NONEXCLUSIVE) || !HasOneOf(flags, DISCL_FOREGROUND, DISCL_BACKGROUND))
		return DIERR_INVALIDPARAM;
	if (!IsWindow(window))
		return DIERR_INVALIDPARAM;
	if ((flags & DISCL_FOREGROUND) && (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_CHILD))
		return DIERR_INVALIDPARAM;
	std::lock_guard<std::mutex> hold(m_lock);
	if (m_acquired)
		return DIERR_ACQUIRED;
	m_window = window;
	m_flags = flags;
	return DI_OK;
}

HRESULT cDevice::Poll()
{
	std::lock_guard<std::mutex> hold(m_lock);
	return m_acquired ? DI_NOEFFECT : DIERR_NOTACQUIRED;
}

void cDevice::Observe(const SDL_Event& event, void* context)
{
	static_cast<cDevice*>(context)->OnEvent(event);
}

void cDevice::OnEvent(const SDL_Event& event)
{
	std::lock_guard<std::mutex> hold(m_lock);
	if (IsFocusLossOfWindow(event))
	{
		// A background device stays acquired, but its OnFocusLost hook still runs.
		if (m_flags & DISCL_FOREGROUND)
			m_acquired = false;
		OnFocusLost();
		return;
	}
	// OnInput comes first so that the device sees its input even while unacquired, and has handled
	// it before a waiting thread wakes.
	if (OnInput(event, m_acquired) && m_acquired && m_notification)
		SetEvent(m_notification);
}

bool cDevice::IsFocusLossOfWindow(const SDL_Event& event) const
{
	return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_window &&
		event.window.windowID == SDL_GetWindowID(win32::ToSdlWindow(m_window));
}

bool cDevice::MayRead() const
{
	return !(m_flags & DISCL_FOREGROUND) || GetForegroundWindow() == m_window;
}
}
