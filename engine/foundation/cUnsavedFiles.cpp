/*
 * Keeps a mutex-guarded set of paths: a failed save adds one, a good save or Forget removes it.
 */
#include "engine/foundation/cUnsavedFiles.h"

void cUnsavedFiles::Note(const std::string& path, bool saved)
{
	std::lock_guard<std::mutex> hold(m_lock);
	if (saved)
		m_paths.erase(path);
	else
		m_paths.insert(path);
}

void cUnsavedFiles::Forget(const std::string& path)
{
	std::lock_guard<std::mutex> hold(m_lock);
	m_paths.erase(path);
}

bool cUnsavedFiles::Any() const
{
	std::lock_guard<std::mutex> hold(m_lock);
	return !m_paths.empty();
}
