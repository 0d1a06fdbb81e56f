#include "engine/foundation/SettingsStartup.h"

#include "engine/foundation/Folders.h"
#include "engine/foundation/cConfig.h"
#include "engine/foundation/cLog.h"
#include "platform/win32/Win32Error.h"

namespace
{
// Whether files can be saved in the folder; an error in the log says why not.
bool CheckSettingsFolder(const std::string& folder)
{
	// The settings store has made the folder when it could; trying again
	// tells why it could not.
	const bool made = CreateFolderRecursive(folder);
	if (made && CanMakeFilesIn(folder))
		return true;
	const std::string reason = DescribeLastError();
	LOG(2, "The folder %s for settings and profiles cannot be %s (%s): the settings and the players' progress will "
		   "not be saved",
		SystemPath(folder).c_str(), made ? "written" : "made", reason.c_str());
	return false;
}
}

bool StartSettingsAndLog(const std::string& shortName)
{
	cConfig* config = Singletone<cConfig>::GetInstance();
	config->SetValue("short_name", shortName);
	config->Load();
	Singletone<cLog>::GetInstance()->Init();
	return CheckSettingsFolder(config->GetSettingsFolder());
}

void FinishSettings()
{
	Singletone<cConfig>::GetInstance()->Save();
}
