#pragma once
// The bytes of a vertex or index buffer. Every buffer keeps its contents in
// memory, so locks read back what was written and partial rewrites keep the
// rest. Dynamic buffers are drawn straight from that memory (the GL copies
// the range a draw uses when the draw is made, so a later lock cannot change
// it); the others are mirrored in a GL buffer updated at the next draw.
// Lock and Unlock take the device lock for their bookkeeping only; a draw
// reads the bytes it was given (see cD3D9SharedBytes).

#include "platform/d3d9/GlHeaders.h"
#include "platform/d3d9/cD3D9SharedBytes.h"

class cD3D9BufferStore
{
public:
	// Zero bytes kept after the end: a draw may read that far past the last
	// vertex when the caller's stride is shorter than the declared layout.
	static constexpr UINT kReadSlack = 256;

	cD3D9BufferStore(std::recursive_mutex& lock, UINT size, DWORD usage)
		: m_lock(lock), m_bytes(lock, size + kReadSlack), m_size(size), m_usage(usage)
	{
	}

	UINT Size() const { return m_size; }
	DWORD Usage() const { return m_usage; }

	HRESULT Lock(UINT offset, UINT size, void** data);
	HRESULT Unlock();

	// Drawing thread: the bytes as last written, for one draw.
	cD3D9SharedBytes::cReader Read() const;
	// Drawing thread: binds the buffer to target (or unbinds it for drawing
	// from memory, the draw's bytes) and returns the base address the GL
	// pointers are relative to.
	const BYTE* BindForDraw(GLenum target, const cD3D9SharedBytes::cReader& drawn);

	// The GL buffer drawn from; 0 when drawing from memory.
	GLuint GlBuffer() const { return m_glBuffer; }
	// The GL buffer, handed over for deletion.
	GLuint TakeGlBuffer();

private:
	bool DrawsFromMemory() const { return (m_usage & D3DUSAGE_DYNAMIC) != 0; }

	std::recursive_mutex& m_lock;
	cD3D9SharedBytes m_bytes;
	UINT m_size;
	DWORD m_usage;
	GLuint m_glBuffer = 0; // drawing thread
	UINT m_dirtyBegin = 0;
	UINT m_dirtyEnd = 0;
	UINT m_lockBegin = 0;
	UINT m_lockEnd = 0;
	bool m_locked = false;
};
