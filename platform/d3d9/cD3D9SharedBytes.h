#pragma once
// The bytes a resource keeps in memory, shared with the drawing thread's GL
// calls that read them (uploads, draws from memory) so that neither waits
// for the other: a writer that finds them shared writes into a copy of its
// own, and the reader keeps the bytes it was given until its call is made.
// Every member runs under the device lock; a reader lets go under it too, so
// that a writer sees exactly whether a read is under way.

#include "platform/d3d9/D3D9Types.h"

#include <memory>
#include <mutex>
#include <vector>

class cD3D9SharedBytes
{
public:
	// A reader's hold on the bytes, for the length of a GL call.
	class cReader
	{
	public:
		cReader() = default;
		cReader(std::recursive_mutex& lock, std::shared_ptr<const std::vector<BYTE>> bytes)
			: m_lock(&lock), m_bytes(std::move(bytes))
		{
		}
		cReader(cReader&& other) noexcept = default;
		cReader& operator=(cReader&& other) noexcept
		{
			LetGo();
			m_lock = other.m_lock;
			m_bytes = std::move(other.m_bytes);
			return *this;
		}
		~cReader() { LetGo(); }

		const BYTE* Data() const { return m_bytes ? m_bytes->data() : nullptr; }

	private:
		void LetGo()
		{
			if (m_bytes)
			{
				std::lock_guard guard(*m_lock);
				m_bytes.reset();
			}
		}

		std::recursive_mutex* m_lock = nullptr;
		std::shared_ptr<const std::vector<BYTE>> m_bytes;
	};

	cD3D9SharedBytes(std::recursive_mutex& lock, size_t size)
		: m_lock(lock), m_bytes(std::make_shared<std::vector<BYTE>>(size))
	{
	}

	size_t Size() const { return m_bytes->size(); }
	// The bytes to read.
	BYTE* Data() { return m_bytes->data(); }
	// The bytes to write: a copy first while a reader holds them.
	BYTE* Writable()
	{
		if (m_bytes.use_count() > 1)
			m_bytes = std::make_shared<std::vector<BYTE>>(*m_bytes);
		return m_bytes->data();
	}
	// New bytes of the given size, zero.
	void Reset(size_t size) { m_bytes = std::make_shared<std::vector<BYTE>>(size); }
	cReader Share() const { return cReader(m_lock, m_bytes); }

private:
	std::recursive_mutex& m_lock;
	std::shared_ptr<std::vector<BYTE>> m_bytes;
};
