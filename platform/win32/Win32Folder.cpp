/*
 * Serves Windows folder searches and folder calls with POSIX directory functions. A search reads
 * the whole folder when it starts, keeps the matching entries sorted inside a kernel object, and
 * the later calls only step through that snapshot until the handle is closed. Paths are converted
 * to host form on the way in and to engine form on the way out. The application-data lookup takes
 * its folder from the environment or the user database and makes it only on request.
 */
#include "platform/win32/Win32Folder.h"

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32File.h"
#include "platform/win32/Win32Path.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
struct sFoundEntry
{
	std::string name;
	struct stat info;
};

struct cFindObject : Win32KernelObject
{
	std::vector<sFoundEntry> entries;
	// Index of the entry FindNextFileA hands out next; entry 0 has already gone out with
	// FindFirstFileA.
	size_t next = 0;
};

char LowerAscii(char c)
{
	return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wildcard match ignoring case: "*" any run of characters, "?" one.
bool MatchesPattern(const char* pattern, const char* name)
{
	// The latest "*" and the point in the name where its run currently ends. Earlier stars need no
	// second look, so these two pointers replace recursion.
	const char* star = nullptr;
	const char* resume = nullptr;
	while (*name)
	{
		if (*pattern == '*')
		{
			star = pattern++;
			resume = name;
		}
		else if (*pattern == '?' || LowerAscii(*pattern) == LowerAscii(*name))
		{
			++pattern;
			++name;
		}
		else if (star)
		{
			// Mismatch after a star: let the star take one more character and try again. "*ab"
			// against "aab" fails at the second "a", resumes there and matches.
			pattern = star + 1;
			name = ++resume;
		}
		else
			return false;
	}
	// Stars left over match an empty run, so "a*" matches "a".
	while (*pattern == '*')
		++pattern;
	return *pattern == '\0';
}

// A pattern ending in ".*" also matches names without any dot, as the
// Windows file system does ("*.*" matches every name, "readme.*" matches "readme").
bool MatchesMask(const std::string& pattern, const std::string& name)
{
	if (MatchesPattern(pattern.c_str(), name.c_str()))
		return true;
	if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
		name.find('.') == std::string::npos)
		return MatchesPattern(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
	return false;
}

void Fill(const sFoundEntry& entry, WIN32_FIND_DATAA* data)
{
	// Zeroing leaves the times and the alternate name empty, and also ends cFileName, since
	// strncpy adds no terminator to a name it cuts at 259 characters.
	memset(data, 0, sizeof(*data));
	data->dwFileAttributes = S_ISDIR(entry.info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
	uint64_t size = S_ISDIR(entry.info.st_mode) ? 0 : static_cast<uint64_t>(entry.info.st_size);
	// A size of 5368709120 bytes (0x140000000) gives high 1 and low 0x40000000.
	data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
	data->nFileSizeLow = static_cast<DWORD>(size);
	strncpy(data->cFileName, entry.name.c_str(), MAX_PATH - 1);
}

// Adds every entry of folder whose name matches pattern.
void ListFolder(const std::string& folder, const std::string& pattern, std::vector<sFoundEntry>& entries)
{
	// An empty folder means the mask had no slash, so the current folder is listed.
	DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
	if (!dir)
		return;
	while (dirent* item = readdir(dir))
	{
		sFoundEntry entry;
		entry.name = item->d_name;
		if (!MatchesMask(pattern, entry.name))
			continue;
		std::string full = (folder.empty() ? std::string() : folder + "/") + entry.name;
		// stat follows links: a link to a folder is listed as a folder, and a dangling link is
		// left out.
		if (stat(full.c_str(), &entry.info) == 0)
			entries.push_back(entry);
	}
	closedir(dir);
}

bool IsFolder(const std::string& hostPath)
{
	struct stat info;
	return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folder and its missing parents; a file on the way fails it.
bool MakeFolders(const std::string& hostPath)
{
	// Searching from index 1 skips the root slash, which would give an empty part. "/a/b" makes
	// "/a", then, with no slash left, the whole path.
	for (size_t slash = hostPath.find('/', 1); ; slash = hostPath.find('/', slash + 1))
	{
		std::string part = hostPath.substr(0, slash);
		if (mkdir(part.c_str(), 0777) != 0 && !(errno == EEXIST && IsFolder(part)))
			return false;
		if (slash == std::string::npos)
			return true;
	}
}

// Only absolute paths count: a relative XDG_DATA_HOME is passed over as if unset, and a relative
// HOME gives way to the user database. Empty when no source has an absolute path.
std::string ApplicationDataFolder()
{
	const char* xdg = getenv("XDG_DATA_HOME");
	if (xdg && xdg[0] == '/')
		return xdg;
	const char* home = getenv("HOME");
	if (!home || home[0] != '/')
	{
		passwd* user = getpwuid(getuid());
		home = user ? user->pw_dir : nullptr;
	}
	if (!home || home[0] != '/')
		return std::string();
	std::string folder = home;
	if (folder.back() != '/')
		folder += '/';
	return folder + ".local/share";
}
}

HANDLE FindFirstFileA(const char* mask, WIN32_FIND_DATAA* data)
{
	std::string hostMask = ToHostPath(mask ? mask : "");
	size_t slash = hostMask.rfind('/');
	// The root keeps its slash: "/x*" searches "/", while "saves/x*" searches "saves".
	std::string folder = slash == std::string::npos ? std::string() : hostMask.substr(0, slash == 0 ? 1 : slash);
	std::string pattern = slash == std::string::npos ? hostMask : hostMask.substr(slash + 1);

	auto* find = new cFindObject;
	// A mask ending in a slash leaves the pattern empty and finds nothing.
	if (pattern.find_first_of("*?") != std::string::npos)
		ListFolder(folder, pattern, find->entries);
	else if (!pattern.empty())
	{
		// A plain path names one entry: report it under its name on disk.
		sFoundEntry entry;
		entry.name = pattern;
		if (stat(hostMask.c_str(), &entry.info) == 0)
			find->entries.push_back(entry);
	}
	// readdir gives no fixed order; sorting makes it the same on every host.
	std::sort(find->entries.begin(), find->entries.end(),
		[](const sFoundEntry& a, const sFoundEntry& b) { return NameLessIgnoringCase(a.name, b.name); });

	if (find->entries.empty())
	{
		// No handle has been given out yet, so the object is deleted directly; its destructor
		// unlists it.
		delete find;
		SetLastError(ERROR_FILE_NOT_FOUND);
		return INVALID_HANDLE_VALUE;
	}
	Fill(find->entries[0], data);
	find->next = 1;
	return find->GetHandle();
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data)
{
	auto find = Win32KernelObject::FromHandle<cFindObject>(handle);
	if (!find)
	{
		SetLastError(ERROR_INVALID_HANDLE);
		return FALSE;
	}
	if (find->next >= find->entries.size())
	{
		SetLastError(18); // ERROR_NO_MORE_FILES
		return FALSE;
	}
	Fill(find->entries[find->next++], data);
	return TRUE;
}

BOOL FindClose(HANDLE handle)
{
	// Checks the class first, so a handle of another kind is not closed here. The temporary
	// reference is gone before CloseHandle drops the handle's own.
	if (!Win32KernelObject::FromHandle<cFindObject>(handle))
	{
		SetLastError(ERROR_INVALID_HANDLE);
		return FALSE;
	}
	return CloseHandle(handle);
}

BOOL CreateDirectoryA(const char* path, SECURITY_ATTRIBUTES*)
{
	if (mkdir(ToHostPath(path ? path : "").c_str(), 0777) != 0)
	{
		// Saved before other calls can change errno. ENOENT from mkdir means a parent folder is
		// missing.
		int error = errno;
		if (error == ENOENT)
			SetLastError(ERROR_PATH_NOT_FOUND);
		else
			SetLastErrorFromErrno(error);
		return FALSE;
	}
	return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer)
{
	std::vector<char> host(4096);
	if (!getcwd(host.data(), host.size()))
	{
		SetLastErrorFromErrno(errno);
		return 0;
	}
	std::string path = ToEnginePath(host.data());
	if (!buffer || path.size() + 1 > size)
		return static_cast<DWORD>(path.size() + 1);
	memcpy(buffer, path.c_str(), path.size() + 1);
	return static_cast<DWORD>(path.size());
}

BOOL SetCurrentDirectoryA(const char* path)
{
	if (!path || chdir(ToHostPath(path).c_str()) != 0)
	{
		// With a null path chdir never ran, so errno would be left from some earlier call.
		SetLastErrorFromErrno(path ? errno : EINVAL);
		return FALSE;
	}
	return TRUE;
}

HRESULT GetApplicationDataFolder(DWORD flags, bool create, std::string& path)
{
	path.clear();
	std::string hostPath = ApplicationDataFolder();
	// Trailing slashes go, but a lone "/" stays.
	while (hostPath.size() > 1 && hostPath.back() == '/')
		hostPath.pop_back();
	if (hostPath.empty())
	{
		SetLastError(ERROR_PATH_NOT_FOUND);
		return E_FAIL;
	}
	// SHGFP_TYPE_DEFAULT skips the disk altogether; otherwise an existing folder passes and a
	// missing one is made only with create.
	if (flags != SHGFP_TYPE_DEFAULT && !IsFolder(hostPath) && (!create || !MakeFolders(hostPath)))
	{
		SetLastErrorFromErrno(errno);
		return E_FAIL;
	}
	path = ToEnginePath(hostPath);
	return S_OK;
}

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD flags, char* path)
{
	if (path)
		path[0] = '\0';
	// Only the low byte picks the folder: 0x801A, with CSIDL_FLAG_CREATE set, still selects
	// CSIDL_APPDATA.
	if (!path || (folder & 0xFF) != CSIDL_APPDATA)
		return E_INVALIDARG;
	// A name too long for the buffer fails before anything is made.
	std::string found;
	// The first call only names the folder, to measure it; the second applies the caller's flags.
	// At most 259 characters pass, leaving room for the terminator.
	if (GetApplicationDataFolder(SHGFP_TYPE_DEFAULT, false, found) != S_OK || found.size() >= MAX_PATH ||
		GetApplicationDataFolder(flags, (folder & CSIDL_FLAG_CREATE) != 0, found) != S_OK)
		return E_FAIL;
	memcpy(path, found.c_str(), found.size() + 1);
	return S_OK;
}
