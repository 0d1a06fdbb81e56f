#include "game/frontend/SaveFolderNotice.h"

#include "engine/foundation/TextConversion.h"
#include "engine/resources/cTextManager.h"
#include "engine/windows/GlobalDialogs.h"

namespace
{
// The box has room for three lines of about 55 of a folder's letters below
// its own words; a longer folder keeps its start and end around "..." (the
// log names it whole). The box's text breaks a folder longer than a line
// after a "/" by itself.
constexpr size_t kLongestFolder = 160;
constexpr size_t kFolderStart = 60;

// The folder still to tell of; empty once told, or when there is none.
std::string g_untoldFolder;

std::wstring ShownFolder(const std::wstring& folder)
{
	if (folder.size() <= kLongestFolder)
		return folder;
	return folder.substr(0, kFolderStart) + L"..." + folder.substr(folder.size() - (kLongestFolder - kFolderStart - 3));
}
}

void NoteUnusableSaveFolder(const std::string& folder)
{
	g_untoldFolder = folder;
}

bool TellUnusableSaveFolder(const cSceneObject::tEvent& onOk)
{
	if (g_untoldFolder.empty())
		return false;
	std::wstring folder;
	Utf8ToWide(g_untoldFolder, folder);
	g_untoldFolder.clear();
	const cTextManager* texts = cTextManager::GetInstance();
	ShowMessageBoxOk(
		texts->GetText("save_folder_title"), texts->GetText("save_folder_text") + L"\n" + ShownFolder(folder), onOk);
	return true;
}
