#pragma once
// A device's buffered data: once given a size, the state changes of its
// keys or buttons in the order they happened, kept until taken. The device
// calls it under its own lock.

#include "platform/dinput/DInput.h"

#include <deque>

namespace dinput
{
class cChangeBuffer
{
public:
	// DIPROP_BUFFERSIZE's header (DIPROPDWORD, DIPH_DEVICE); 0 ends buffering.
	// Empties the buffer.
	HRESULT SetSize(const DIPROPHEADER* header);
	// Takes up to *count changes, oldest first (GetDeviceData's contract);
	// an unacquired device has none to give.
	HRESULT Take(DWORD size, DIDEVICEOBJECTDATA* data, DWORD* count, bool acquired);
	// Keeps a change; a full buffer keeps its oldest and marks the loss.
	void Add(DWORD offset, DWORD data, DWORD timestamp);
	void Clear();
	bool IsBuffering() const { return m_size != 0; }

private:
	DWORD m_size = 0;
	std::deque<DIDEVICEOBJECTDATA> m_changes;
	bool m_overflow = false;
	DWORD m_sequence = 0;
};
}
