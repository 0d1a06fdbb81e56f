/*
 * Keeps one profile current and stores each profile in a file named after it. Activate saves the
 * outgoing profile, makes this one current and loads its file. Save and Load handle the file,
 * while derived classes supply the content through WriteBody and ReadBody; the versions here store
 * nothing.
 */
#include "game/play/cProfile.h"

#include "engine/foundation/Folders.h"
#include "engine/foundation/TextConversion.h"
#include "engine/foundation/cConfig.h"
#include "engine/foundation/cDirectoryListing.h"
#include "engine/foundation/cFileStream.h"
#include "engine/foundation/cLog.h"
#include "engine/foundation/cMemoryStream.h"
#include "engine/foundation/sPathInfo.h"

cProfile* g_currentProfile = nullptr;

cProfile::~cProfile()
{
	if (g_currentProfile == this)
		g_currentProfile = nullptr;
}

void cProfile::Activate()
{
	if (g_currentProfile == this)
		return;
	// The outgoing profile is saved before the pointer moves on; activating the current one again
	// returns earlier and neither saves nor reloads.
	if (g_currentProfile)
		g_currentProfile->Save();
	CountActivation();
	g_currentProfile = this;
	Load();
}

bool cProfile::Save()
{
	cMemoryStream content;
	WriteBody(content);
	const std::string path = GetFileName();
	if (ReplaceFile(path, content))
		return true;
	LOG_TEXT(2, DescribeFailedSave("the profile file", path));
	return false;
}

void cProfile::WriteBody(cStream&)
{
}

bool cProfile::Load()
{
	const std::string path = GetFileName();
	// A profile without a file yet is not an error and keeps its present data.
	if (cDirectoryListing(path).GetFiles().empty())
		return true;
	cFileStream file(path, 3, 2, 2);
	cMemoryStream body(file);
	if (ReadBody(body))
		return true;
	LOG(2, "Profile file %s is damaged; the profile keeps its data", SystemPath(path).c_str());
	return false;
}

bool cProfile::ReadBody(cStream&)
{
	return true;
}

std::string cProfile::GetFileName() const
{
	const std::string& folder = Singletone<cConfig>::GetInstance()->GetValue("engine_directory");
	return PathInFolder(folder, GetFileStem(m_name) + ".profile");
}

std::string cProfile::GetFileStem(const std::wstring& name)
{
	std::string utf8;
	WideToUtf8(name, utf8);
	std::string stem;
	// Each UTF-8 byte becomes its signed decimal value, so the stem holds only digits and minus
	// signs: "A1" gives "6549", and "é" (bytes C3 A9) gives "-61-87".
	for (char byte : utf8)
		stem += std::to_string(static_cast<signed char>(byte));
	return stem;
}

bool cProfile::ReplaceFile(const std::string& path, cMemoryStream& content)
{
	return WriteFileSafely(path, sPathInfo(path).folder + "\\temp_file", content);
}
