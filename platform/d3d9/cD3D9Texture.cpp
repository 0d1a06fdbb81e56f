/*
 * Keeps a texture's levels as bytes in memory that are uploaded when the texture is next bound or,
 * for render targets, in GL alone with bytes only while a level is locked. A writable unlock marks
 * both level and texture dirty; BindForDraw then shares the bytes of the unlocked dirty levels
 * under the device lock and uploads them after letting it go. Levels lock independently of each
 * other, but a second lock of the same level fails.
 */
#include "platform/d3d9/cD3D9Texture.h"

#include "platform/d3d9/cD3D9TextureSurface.h"

#include <mutex>

// format is kept by reference, so it must outlive the texture, and levels must be at least 1
// because the destructor reads level 0.
cD3D9Texture::cD3D9Texture(cD3D9Device* device, UINT width, UINT height, UINT levels, DWORD usage,
	const sD3D9PixelFormat& format, D3DPOOL pool)
	: cD3D9Object(device), m_usage(usage), m_format(format)
{
	for (UINT level = 0; level < levels; ++level)
	{
		// The size halves per level but never falls below 1: a width of 5 at level 3 shifts to 0
		// and is raised to 1 below.
		D3DSURFACE_DESC desc = { format.format, D3DRTYPE_SURFACE, usage, pool, D3DMULTISAMPLE_NONE, 0,
			width > level ? width >> level : 1, height > level ? height >> level : 1 };
		if (desc.Width == 0)
			desc.Width = 1;
		if (desc.Height == 0)
			desc.Height = 1;
		const UINT pitch = format.Pitch(desc.Width);
		const size_t size = IsRenderTarget() ? 0 : static_cast<size_t>(pitch) * format.Rows(desc.Height);
		m_levels.push_back({ desc, pitch, cD3D9SharedBytes(device->Mutex(), size) });
	}
	m_surfaces.resize(levels);
	if (pool == D3DPOOL_DEFAULT)
		Device()->CountDefaultPoolResource(+1);
}

cD3D9Texture::~cD3D9Texture()
{
	if (m_levels[0].desc.Pool == D3DPOOL_DEFAULT)
		Device()->CountDefaultPoolResource(-1);
	Device()->DeleteGlTexture(m_glTexture);
}

HRESULT cD3D9Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
	if (level >= m_levels.size() || !desc)
		return D3DERR_INVALIDCALL;
	*desc = m_levels[level].desc;
	return D3D_OK;
}

HRESULT cD3D9Texture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface)
{
	if (level >= m_levels.size() || !surface)
		return D3DERR_INVALIDCALL;
	std::lock_guard lock(Device()->Mutex());
	// Made on first request and kept, so repeated calls return the same pointer; the reference
	// taken below is the texture's, which owns the surface.
	if (!m_surfaces[level])
		m_surfaces[level] = std::make_unique<cD3D9TextureSurface>(*this, level);
	*surface = m_surfaces[level].get();
	AddRef();
	return D3D_OK;
}

HRESULT cD3D9Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
	if (level >= m_levels.size() || !locked)
		return D3DERR_INVALIDCALL;
	// Render targets are read back by the GL.
	if (IsRenderTarget() && !Device()->OnDrawingThread("LockRect"))
		return D3DERR_INVALIDCALL;
	sLevel& entry = m_levels[level];
	UINT left = 0;
	UINT top = 0;
	if (rect)
	{
		if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom
			|| static_cast<UINT>(rect->right) > entry.desc.Width || static_cast<UINT>(rect->bottom) > entry.desc.Height)
			return D3DERR_INVALIDCALL;
		left = static_cast<UINT>(rect->left);
		top = static_cast<UINT>(rect->top);
	}
	BYTE* bytes = nullptr;
	if (IsRenderTarget())
	{
		// Only the drawing thread locks render targets: their levels' bookkeeping is its own.
		if (entry.locked)
			return D3DERR_INVALIDCALL;
		entry.locked = true;
		entry.lockedReadOnly = (flags & D3DLOCK_READONLY) != 0;
		// The whole level is read back even for a partial rect, because UnlockRect writes the
		// whole level.
		entry.bytes.Reset(static_cast<size_t>(entry.pitch) * entry.desc.Height);
		bytes = entry.bytes.Data();
		Device()->BeginGlWork();
		GLuint name = BindForDraw();
		Device()->ReadColor({ name, static_cast<GLint>(level), false }, entry.desc.Width, entry.desc.Height, bytes,
			entry.pitch);
	}
	else
	{
		std::lock_guard lock(Device()->Mutex());
		if (entry.locked)
			return D3DERR_INVALIDCALL;
		entry.locked = true;
		entry.lockedReadOnly = (flags & D3DLOCK_READONLY) != 0;
		// A writer gets a copy of its own if an upload still reads the old bytes; a read-only lock
		// needs none.
		bytes = entry.lockedReadOnly ? entry.bytes.Data() : entry.bytes.Writable();
	}
	// Compressed levels are addressed in 4x4 blocks: left 8, top 4 with a pitch of 128 and 8-byte
	// blocks gives 1 * 128 + 2 * 8 = 144.
	size_t offset = m_format.compressed
		? static_cast<size_t>(top / 4) * entry.pitch + (left / 4) * m_format.blockBytes
		: static_cast<size_t>(top) * entry.pitch + left * m_format.blockBytes;
	locked->Pitch = static_cast<INT>(entry.pitch);
	locked->pBits = bytes + offset;
	return D3D_OK;
}

HRESULT cD3D9Texture::UnlockRect(UINT level)
{
	if (level >= m_levels.size())
		return D3DERR_INVALIDCALL;
	sLevel& entry = m_levels[level];
	if (IsRenderTarget())
	{
		// Only the drawing thread locks render targets, and unlocks them.
		if (!Device()->OnDrawingThread("UnlockRect") || !entry.locked)
			return D3DERR_INVALIDCALL;
		if (!entry.lockedReadOnly)
		{
			Device()->BeginGlWork();
			GLuint name = BindForDraw();
			Device()->WriteColor({ name, static_cast<GLint>(level), false }, entry.desc.Width, entry.desc.Height,
				entry.bytes.Data(), entry.pitch);
		}
		entry.bytes.Reset(0);
		entry.locked = false;
		return D3D_OK;
	}
	std::lock_guard lock(Device()->Mutex());
	if (!entry.locked)
		return D3DERR_INVALIDCALL;
	entry.locked = false;
	if (!entry.lockedReadOnly)
	{
		entry.dirty = true;
		m_anyDirty = true;
	}
	return D3D_OK;
}

GLuint cD3D9Texture::BindForDraw()
{
	if (m_glTexture == 0)
	{
		glGenTextures(1, &m_glTexture);
		glBindTexture(GL_TEXTURE_2D, m_glTexture);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
		// Without this limit GL expects a full mip chain and treats a texture with fewer levels as
		// incomplete under a mipmap filter.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levels.size()) - 1);
		if (IsRenderTarget())
		{
			for (UINT level = 0; level < m_levels.size(); ++level)
				glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), m_format.internalFormat,
					static_cast<GLsizei>(m_levels[level].desc.Width), static_cast<GLsizei>(m_levels[level].desc.Height),
					0, m_format.uploadFormat, m_format.uploadType, nullptr);
			// Levels start dirty, but a render target has no bytes in memory to upload, and its
			// unlocks never set the flag again.
			m_anyDirty = false;
		}
	}
	else
		glBindTexture(GL_TEXTURE_2D, m_glTexture);

	if (m_anyDirty)
	{
		// The levels changed and unlocked, with the bytes they hold now.
		std::vector<std::pair<UINT, cD3D9SharedBytes::cReader>> uploads;
		{
			std::lock_guard lock(Device()->Mutex());
			bool pending = false;
			for (UINT level = 0; level < m_levels.size(); ++level)
			{
				sLevel& entry = m_levels[level];
				// A locked level may be half written, so it stays dirty and keeps m_anyDirty set
				// for a later bind.
				if (entry.locked)
					pending |= entry.dirty;
				else if (entry.dirty)
				{
					// Cleared before the upload, so that a write made meanwhile marks the level
					// again and is not lost.
					entry.dirty = false;
					uploads.emplace_back(level, entry.bytes.Share());
				}
			}
			m_anyDirty = pending;
		}
		for (const auto& [level, bytes] : uploads)
			Upload(level, bytes.Data());
	}
	return m_glTexture;
}

void cD3D9Texture::Upload(UINT level, const BYTE* bytes)
{
	const sLevel& entry = m_levels[level];
	GLsizei width = static_cast<GLsizei>(entry.desc.Width);
	GLsizei height = static_cast<GLsizei>(entry.desc.Height);
	if (m_format.compressed)
		glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), m_format.internalFormat, width, height, 0,
			static_cast<GLsizei>(static_cast<size_t>(entry.pitch) * m_format.Rows(entry.desc.Height)), bytes);
	else
		glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), m_format.internalFormat, width, height, 0,
			m_format.uploadFormat, m_format.uploadType, bytes);
}
