/*
 * Resolves the program's folders and makes, tests, moves and replaces files with Win32 calls. A
 * save goes through WriteFileSafely, which fills a temporary file and then moves it over the
 * target, so a failed write leaves the earlier file in place. Outcomes are noted by path in
 * cUnsavedFiles; RemoveFile and RenameFile clear the note of a path they emptied.
 * PushCurrentFolder and PopCurrentFolder share one stack, so their calls must pair up, last in
 * first out.
 */
#include "engine/foundation/Folders.h"

#include "engine/foundation/cConfig.h"
#include "engine/foundation/cDirectoryListing.h"
#include "engine/foundation/cFileStream.h"
#include "engine/foundation/cMemoryStream.h"
#include "engine/foundation/cUnsavedFiles.h"
#include "platform/win32/Win32File.h"
#include "platform/win32/Win32Folder.h"
#include "platform/win32/Win32Module.h"
#include "platform/win32/Win32Path.h"

#include <list>

namespace
{
std::list<std::string>& FolderStack()
{
	static std::list<std::string> stack;
	return stack;
}

bool IsFolder(const std::string& path)
{
	return !cDirectoryListing(path).GetFolders().empty();
}

bool IsFile(const std::string& path)
{
	return !cDirectoryListing(path).GetFiles().empty();
}
}

std::string GetUserFolder()
{
	// Not SHGetFolderPathA: its MAX_PATH buffer would lose a longer folder.
	std::string path;
	if (GetApplicationDataFolder(SHGFP_TYPE_CURRENT, true, path) != S_OK)
		GetApplicationDataFolder(SHGFP_TYPE_DEFAULT, false, path);
	return path;
}

std::string GetProgramFolder()
{
	char path[MAX_PATH] = {};
	GetModuleFileNameA(nullptr, path, MAX_PATH);
	std::string folder = path;
	size_t slash = folder.rfind('\\');
	return slash == std::string::npos ? folder : folder.substr(0, slash);
}

std::string GetResourceFolder()
{
	return GetProgramFolder();
}

std::string GetLogDirectory()
{
	return Singletone<cConfig>::GetInstance()->GetValue("log_directory");
}

const std::string& GetCurrentFolder()
{
	// One string serves all calls: the next call changes what the reference shows, so copy it to
	// keep a value.
	static std::string current;
	char buffer[2000] = {};
	DWORD length = GetCurrentDirectoryA(sizeof(buffer), buffer);
	// When the buffer is too small the call returns the size it needs, so a length of 2000 or more
	// gives an empty string.
	current.assign(buffer, length < sizeof(buffer) ? length : 0);
	return current;
}

void PushCurrentFolder(const std::string& folder)
{
	FolderStack().push_back(GetCurrentFolder());
	SetCurrentDirectoryA(folder.c_str());
}

void PopCurrentFolder()
{
	std::list<std::string>& stack = FolderStack();
	if (stack.empty())
		return;
	SetCurrentDirectoryA(stack.back().c_str());
	stack.pop_back();
}

bool CreateFolderRecursive(const std::string& folder)
{
	if (folder.empty() || IsFolder(folder))
		return true;
	// A parent that cannot be made fails the folder with its own reason; a
	// file in a parent's place is left to the folder's creation to report.
	sPathInfo parts(folder);
	// CreateDirectoryA makes one level only, so missing parents come first.
	if (!IsFolder(parts.folder) && !IsFile(parts.folder) && !CreateFolderRecursive(parts.folder))
		return false;
	return CreateDirectoryA(folder.c_str(), nullptr) != FALSE;
}

bool CanMakeFilesIn(const std::string& folder)
{
	const std::string probe = folder + "\\write_test.tmp";
	HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
	if (file == INVALID_HANDLE_VALUE)
		return false;
	// The file was opened without sharing, so it must be closed before it can be deleted.
	CloseHandle(file);
	DeleteFileA(probe.c_str());
	return true;
}

void RemoveFile(const std::string& path)
{
	if (path.empty())
		return;
	// A file already gone counts as removed; one that is still there keeps its note.
	if (DeleteFileA(path.c_str()) || !IsFile(path))
		cUnsavedFiles::GetInstance()->Forget(path);
}

int RenameFile(const std::string& from, const std::string& to)
{
	if (from.empty() || to.empty() || !MoveFileA(from.c_str(), to.c_str()))
		return -1;
	cUnsavedFiles::GetInstance()->Forget(from);
	return 0;
}

std::string PathInFolder(const std::string& folder, const std::string& name)
{
	// An empty folder gives an empty path, which RemoveFile, RenameFile and WriteFileSafely turn
	// away, instead of a path at the drive's root.
	return folder.empty() ? std::string() : folder + "\\" + name;
}

bool WriteFileSafely(const std::string& path, const std::string& temporaryPath, cMemoryStream& content)
{
	if (path.empty())
	{
		cUnsavedFiles::GetInstance()->Note(path, false);
		return false;
	}
	const uint32_t size = content.GetSize();
	bool written;
	{
		cFileStream file(temporaryPath, 2, 6, 2);
		// SetSize(0) drops bytes left by an earlier attempt, and the flush belongs to the test so
		// that a late write error shows before the old file is replaced.
		written = file.IsOpen() && file.SetSize(0) && (size == 0 || file.Write(content.GetData(), size) == size) &&
			file.Flush();
	}
	if (written && MoveFileExA(temporaryPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
	{
		cUnsavedFiles::GetInstance()->Note(path, true);
		return true;
	}
	RemoveFile(temporaryPath);
	cUnsavedFiles::GetInstance()->Note(path, false);
	return false;
}

std::string SystemPath(const std::string& path)
{
	return ToHostPath(path);
}

std::string DescribeFailedSave(const std::string& what, const std::string& path)
{
	if (path.empty())
		return "Could not save " + what + ": there is no folder for it";
	const std::string failed = "Could not save " + what + " " + SystemPath(path);
	// WriteFileSafely touches the target only by its final move, so a file found here after a
	// failure is the earlier one.
	return IsFile(path) ? failed + "; the previous one is kept" : failed;
}
