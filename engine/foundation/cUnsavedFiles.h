#pragma once
// The files whose last safe replacement failed: each of them does not hold
// what was last saved into it. The end of a run asks whether any is left.

#include "engine/foundation/Singletone.h"

#include <mutex>
#include <set>
#include <string>

class cUnsavedFiles : public Singletone<cUnsavedFiles>
{
public:
	// Notes how the latest save of the file at path went. Any thread.
	void Note(const std::string& path, bool saved);
	// The file at path is deleted or renamed away: whatever it was to keep
	// is no longer wanted there. Any thread.
	void Forget(const std::string& path);
	// Whether the latest save of some file failed. Any thread.
	bool Any() const;

private:
	mutable std::mutex m_lock;
	std::set<std::string> m_paths;
};
