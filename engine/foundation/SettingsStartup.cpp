#include "engine/foundation/SettingsStartup.h"

#include "engine/foundation/Folders.h"
#include "engine/foundation/cConfig.h"
#include "engine/foundation/cLog.h"
#include "platform/win32/Win32Error.h"

namespace
{
// Why there is no settings folder when the system names no user folder.
const char* const kNoUserFolder = "the system names none: neither XDG_DATA_HOME nor HOME names a folder, and the "
								  "user database has no home for this user";

// Whether files can be saved in the folder; an error in the log says why not.
bool CheckSettingsFolder(const std::string& folder)
{
	if (folder.empty())
	{
		LOG(2, "No folder for settings and profiles (%s): the settings and the players' progress will not be saved",
			kNoUserFolder);
		return false;
	}
	// The settings store has made the folder when it could; trying again
	// tells why it could not.
	const bool made = CreateFolderRecursive(folder);
	if (made && CanMakeFilesIn(folder))
		return true;
	const std::string reason = DescribeLastError();
	// A folder of any length is named whole: a long one may be the reason.
	LOG_TEXT(2, "The folder " + SystemPath(folder) + " for settings and profiles cannot be " +
			(made ? "written" : "made") + " (" + reason + "): the settings and the players' progress will not be saved");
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

std::string DescribeSettingsFolder()
{
	const std::string& folder = Singletone<cConfig>::GetInstance()->GetSettingsFolder();
	return folder.empty() ? std::string("(") + kNoUserFolder + ")" : SystemPath(folder);
}

void FinishSettings()
{
	Singletone<cConfig>::GetInstance()->Save();
}
