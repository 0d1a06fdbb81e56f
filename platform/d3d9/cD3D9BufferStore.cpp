/*
 * Tracks which bytes of a buffer were locked and brings the GL copy up to date when a draw binds
 * it. Lock records a range, Unlock merges it into the dirty range, and BindForDraw uploads that
 * range and empties it.
 */
#include "platform/d3d9/cD3D9BufferStore.h"

#include <algorithm>
#include <utility>

using tLock = std::lock_guard<std::recursive_mutex>;

HRESULT cD3D9BufferStore::Lock(UINT offset, UINT size, void** data)
{
	tLock lock(m_lock);
	if (!data || offset > Size() || m_locked)
		return D3DERR_INVALIDCALL;
	// The offset was checked above, so the subtraction cannot wrap. Size 0 means up to the end,
	// and a larger size is cut: offset 80 of 100 bytes leaves 20.
	if (size == 0 || size > Size() - offset)
		size = Size() - offset;
	m_locked = true;
	m_lockBegin = offset;
	m_lockEnd = offset + size;
	*data = m_bytes.Writable() + offset;
	return D3D_OK;
}

HRESULT cD3D9BufferStore::Unlock()
{
	tLock lock(m_lock);
	if (!m_locked)
		return D3DERR_INVALIDCALL;
	m_locked = false;
	if (m_dirtyBegin == m_dirtyEnd)
	{
		m_dirtyBegin = m_lockBegin;
		m_dirtyEnd = m_lockEnd;
	}
	else
	{
		// One range covers all changes: 0 to 16 and 64 to 80 become 0 to 80.
		m_dirtyBegin = std::min(m_dirtyBegin, m_lockBegin);
		m_dirtyEnd = std::max(m_dirtyEnd, m_lockEnd);
	}
	return D3D_OK;
}

cD3D9SharedBytes::cReader cD3D9BufferStore::Read() const
{
	tLock lock(m_lock);
	return m_bytes.Share();
}

const BYTE* cD3D9BufferStore::BindForDraw(GLenum target, const cD3D9SharedBytes::cReader& drawn)
{
	if (DrawsFromMemory())
	{
		glBindBuffer(target, 0);
		return drawn.Data();
	}
	// The range to bring up to date, with the bytes it is read from.
	UINT begin = 0;
	UINT end = 0;
	cD3D9SharedBytes::cReader upload;
	{
		tLock lock(m_lock);
		// While a lock is open, an existing GL buffer keeps its dirty range for a later draw. The
		// shared reader lets the upload below run without the device lock.
		if (m_glBuffer == 0 || (m_dirtyBegin != m_dirtyEnd && !m_locked))
		{
			begin = m_dirtyBegin;
			end = m_dirtyEnd;
			m_dirtyBegin = m_dirtyEnd = 0;
			upload = m_bytes.Share();
		}
	}
	if (m_glBuffer == 0)
	{
		glGenBuffers(1, &m_glBuffer);
		glBindBuffer(target, m_glBuffer);
		// The first upload sends everything, slack included, whatever the dirty range was.
		glBufferData(target, static_cast<GLsizeiptr>(m_size + kReadSlack), upload.Data(), GL_STATIC_DRAW);
		return nullptr;
	}
	glBindBuffer(target, m_glBuffer);
	if (begin != end)
		glBufferSubData(target, begin, end - begin, upload.Data() + begin);
	return nullptr;
}

GLuint cD3D9BufferStore::TakeGlBuffer()
{
	// Zeroing the handle leaves deletion to the caller and makes a later bind create a new buffer.
	return std::exchange(m_glBuffer, 0);
}
