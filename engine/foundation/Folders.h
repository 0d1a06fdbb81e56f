#pragma once
// Well-known folders, the current folder with a stack to restore it,
// folder creation, and deleting and renaming files. Paths use "\".

#include <string>

class cMemoryStream;

// The user's application-data folder, made when missing. One that cannot
// be made is named all the same: what is to be kept in it then cannot be
// saved, which is told, rather than kept elsewhere. Empty when the system
// names none.
std::string GetUserFolder();
// The folder of the program file (the whole path when it has no "\").
std::string GetProgramFolder();
std::string GetResourceFolder();
// The "log_directory" setting.
std::string GetLogDirectory();

// The current folder, read anew into one process-wide text.
const std::string& GetCurrentFolder();
// Saves the current folder on the stack and enters folder.
void PushCurrentFolder(const std::string& folder);
// Returns to the folder saved last; does nothing when the stack is empty.
void PopCurrentFolder();

// Creates folder and every missing parent. False when it is no folder in
// the end, the last error then telling why.
bool CreateFolderRecursive(const std::string& folder);
// Whether a new file can be made in folder: makes one and deletes it. False
// when it cannot, the last error then telling why.
bool CanMakeFilesIn(const std::string& folder);
// Deletes a file; a missing file is no error. A file that is gone
// afterwards is no longer unsaved (cUnsavedFiles): what it was to keep is
// not wanted. An empty path names no file.
void RemoveFile(const std::string& path);
// 0 on success, -1 on failure; an existing target is never replaced. The
// path renamed away is no longer unsaved.
int RenameFile(const std::string& from, const std::string& to);
// The file name in the folder: folder + "\" + name; empty when the folder
// is (no folder names no file).
std::string PathInFolder(const std::string& folder, const std::string& name);
// Replaces the file at path with content: writes it to temporaryPath,
// checks the write, flushes it to the disk and renames it over path in one
// step. On any failure the temporary file is deleted and the file at path
// stays as it was; false then, and at once for an empty path, which names
// no file. cUnsavedFiles notes how it went.
bool WriteFileSafely(const std::string& path, const std::string& temporaryPath, cMemoryStream& content);

// The path as this system writes it ("/" between names, each as it is on
// the disk): the form in which messages name files.
std::string SystemPath(const std::string& path);
// The message for a save of the file at path that failed, what naming the
// file ("the settings file"): it names the file as this system writes it,
// and says that the previous file is kept only when there is one.
std::string DescribeFailedSave(const std::string& what, const std::string& path);
