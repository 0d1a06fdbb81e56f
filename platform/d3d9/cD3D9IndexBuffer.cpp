/*
 * Implements the index buffer by passing locks to its byte store and keeping the device's count of
 * default-pool resources in step with its own lifetime.
 */
#include "platform/d3d9/cD3D9IndexBuffer.h"

cD3D9IndexBuffer::cD3D9IndexBuffer(cD3D9Device* device, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
	: cD3D9Object(device), m_store(device->Mutex(), length, usage), m_format(format), m_pool(pool)
{
	if (m_pool == D3DPOOL_DEFAULT)
		Device()->CountDefaultPoolResource(+1);
}

cD3D9IndexBuffer::~cD3D9IndexBuffer()
{
	if (m_pool == D3DPOOL_DEFAULT)
		Device()->CountDefaultPoolResource(-1);
	// The device is still alive here, because Release drops the child's hold on it after the
	// delete.
	Device()->DeleteGlBuffer(m_store.TakeGlBuffer());
}

HRESULT cD3D9IndexBuffer::Lock(UINT offset, UINT size, void** data, DWORD)
{
	return m_store.Lock(offset, size, data);
}

HRESULT cD3D9IndexBuffer::Unlock()
{
	return m_store.Unlock();
}

HRESULT cD3D9IndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc)
{
	if (!desc)
		return D3DERR_INVALIDCALL;
	*desc = { m_format, D3DRTYPE_INDEXBUFFER, m_store.Usage(), m_pool, m_store.Size() };
	return D3D_OK;
}
