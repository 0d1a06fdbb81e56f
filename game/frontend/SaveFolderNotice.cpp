#include "game/frontend/SaveFolderNotice.h"

#include "engine/foundation/TextConversion.h"
#include "engine/resources/cTextManager.h"
#include "engine/windows/GlobalDialogs.h"

#include <algorithm>

namespace
{
// The box's text breaks its lines only at blanks, and a line it cannot
// break must fit its width: 36 of the widest letters do. It has room for
// three lines below its own.
constexpr size_t kLineLength = 36;
// A run longer than this keeps its start and end around "...".
constexpr size_t kLongestRun = 72;
constexpr size_t kRunStart = 24;

// The folder still to tell of; empty once told, or when there is none.
std::string g_untoldFolder;

// A run of the folder without blanks as the box shows it: in lines that fit,
// each broken after its last "/", and one too long for three lines with its
// start and end around "..." (the log names the folder whole).
std::wstring ShownRun(std::wstring run)
{
	if (run.size() > kLongestRun)
		run = run.substr(0, kRunStart) + L"..." + run.substr(run.size() - (kLongestRun - kRunStart - 3));
	std::wstring lines;
	while (run.size() > kLineLength)
	{
		const size_t slash = run.rfind(L'/', kLineLength - 1);
		const size_t cut = slash == std::wstring::npos || slash == 0 ? kLineLength : slash + 1;
		lines += run.substr(0, cut) + L"\n";
		run.erase(0, cut);
	}
	return lines + run;
}

// The folder as the box shows it; the box breaks it at its blanks.
std::wstring ShownFolder(const std::wstring& folder)
{
	std::wstring shown;
	for (size_t start = 0; start <= folder.size();)
	{
		const size_t blank = std::min(folder.find(L' ', start), folder.size());
		shown += ShownRun(folder.substr(start, blank - start));
		if (blank < folder.size())
			shown += L' ';
		start = blank + 1;
	}
	return shown;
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
