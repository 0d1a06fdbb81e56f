#pragma once
// The system keyboard: 256 key bytes by key code, and, once given a buffer
// size, the keys' changes in the order they happened.

#include "platform/dinput/DInputDevice.h"

#include <deque>

namespace dinput
{
class cKeyboard : public cDevice
{
public:
	// Starts following the keyboard and the text typed on it.
	cKeyboard();

	// DIPROP_BUFFERSIZE; anything else is not supported.
	HRESULT SetProperty(const GUID& property, const DIPROPHEADER* header) override;
	HRESULT GetDeviceData(DWORD size, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD flags) override;

protected:
	bool OnInput(const SDL_Event& event, bool acquired) override;
	void ReadState(void* data) override;
	void FillCapabilities(DIDEVCAPS& capabilities) override;
	// A new acquisition starts with an empty buffer.
	void OnAcquire() override;

private:
	DWORD m_bufferSize = 0;
	std::deque<DIDEVICEOBJECTDATA> m_buffer;
	bool m_overflow = false;
	DWORD m_sequence = 0;
};
}
