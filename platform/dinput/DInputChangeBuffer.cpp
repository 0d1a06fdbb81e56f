/*
 * Queues one device's state changes between Add, which receives them as they happen, and Take,
 * which hands them out oldest first. Nothing is queued until SetSize gives a capacity. A change
 * that finds the queue full is dropped, and the next successful Take reports the loss unless Clear
 * comes first.
 */
#include "platform/dinput/DInputChangeBuffer.h"

#include <algorithm>

namespace dinput
{
HRESULT cChangeBuffer::SetSize(const DIPROPHEADER* header)
{
	if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHeaderSize != sizeof(DIPROPHEADER) ||
		header->dwHow != DIPH_DEVICE || header->dwObj != 0)
		return DIERR_INVALIDPARAM;
	m_size = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
	Clear();
	return DI_OK;
}

HRESULT cChangeBuffer::Take(DWORD size, DIDEVICEOBJECTDATA* data, DWORD* count, bool acquired)
{
	if (!count || size != sizeof(DIDEVICEOBJECTDATA))
		return DIERR_INVALIDPARAM;
	const DWORD wanted = *count;
	*count = 0;
	if (m_size == 0)
		return DIERR_NOTBUFFERED;
	if (!acquired)
		return DIERR_NOTACQUIRED;
	const DWORD taken = data ? std::min<DWORD>(wanted, static_cast<DWORD>(m_changes.size())) : 0;
	std::copy_n(m_changes.begin(), taken, data);
	m_changes.erase(m_changes.begin(), m_changes.begin() + taken);
	*count = taken;
	const bool overflow = m_overflow;
	m_overflow = false;
	return overflow ? DI_BUFFEROVERFLOW : DI_OK;
}

void cChangeBuffer::Add(DWORD offset, DWORD data, DWORD timestamp)
{
	if (m_size == 0)
		return;
	// With a size of 2, a third change is dropped and uses no sequence number, so the numbers show
	// no gap.
	if (m_changes.size() >= m_size)
		m_overflow = true;
	else
		m_changes.push_back({offset, data, timestamp, ++m_sequence});
}

void cChangeBuffer::Clear()
{
	m_changes.clear();
	m_overflow = false;
}
}
