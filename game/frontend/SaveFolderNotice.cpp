#include "game/frontend/SaveFolderNotice.h"

#include "engine/foundation/TextConversion.h"
#include "engine/resources/cTextManager.h"
#include "engine/windows/GlobalDialogs.h"

namespace
{
// The folder still to tell of; empty once told, or when there is none.
std::string g_untoldFolder;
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
	ShowMessageBoxOk(texts->GetText("save_folder_title"), texts->GetText("save_folder_text") + L"\n" + folder, onOk);
	return true;
}
