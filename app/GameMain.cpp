#include "app/GameMain.h"
#include "app/cFrameTimingHandler.h"

#include "engine/foundation/Folders.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/SettingsStartup.h"
#include "engine/foundation/cConfig.h"
#include "engine/foundation/cFileStream.h"
#include "engine/foundation/cLog.h"
#include "engine/foundation/cUnsavedFiles.h"
#include "engine/foundation/cWin32Application.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cGraphicsText.h"
#include "engine/input/cCursorManager.h"
#include "engine/input/cInputManager.h"
#include "engine/resources/ResourceUtils.h"
#include "engine/resources/cResourceManager.h"
#include "engine/resources/cTextManager.h"
#include "engine/scene/cCameraObject.h"
#include "engine/scene/cSceneManager.h"
#include "engine/sound/cSoundManager.h"
#include "game/frontend/SaveFolderNotice.h"
#include "game/frontend/cGameLoading.h"
#include "game/location/CurrentLocation.h"
#include "game/location/cLocationLoaderThread.h"
#include "game/play/GameObjectTypes.h"
#include "game/play/LocationGlobals.h"
#include "game/play/SceneCamera.h"
#include "game/play/cGameApplication.h"
#include "game/play/cPlayerProgress.h"
#include "game/play/cProfileManager.h"
#include "game/screens/ScreenPlacement.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// Below this much texture memory every texture is DXT3 compressed.
const unsigned kTextureMemoryThreshold = 113246208;

// The version "profiles.data" must carry; any other deletes the stored profiles.
const uint32_t kProfileVersion = 18;

// The window class, whose name also names the mutex that lets one copy run.
const char kWindowClass[] = "Sample_2";

// The system cursors of the program's resources, in the order they load.
const struct
{
	const char* name;
	unsigned short id;
} kHardwareCursors[] = {{"cursor", 102}, {"dialog", 103}, {"hours", 105}, {"lens", 104}};

int SettingAsInt(const char* key)
{
	return int(strtol(Singletone<cConfig>::GetInstance()->GetValue(key).c_str(), nullptr, 10));
}

// The loading window until it is deleted (its "on_delete" forgets it).
cGameLoading* g_loadingWindow = nullptr;

void ForgetLoadingWindow(cSceneObject*)
{
	g_loadingWindow = nullptr;
}

// The loading window's loader builds the game's windows, or a location
// loads: frames may be long then.
bool IsLoading()
{
	return g_locationLoading || (g_loadingWindow && g_loadingWindow->IsRunning());
}

// Ends the run at start when the game cannot be shown: a fatal line on
// standard error and in the log, exit code 1, and no settings or profile
// written.
void EndWithoutDisplay(const char* what)
{
	LOG(3, "%s: there is no display to show the game on. Start the game from a desktop, or set DISPLAY to the X "
		   "display to show it on",
		what);
}
}

std::string StartupLocationName()
{
	std::unique_ptr<cFileStream> file(OpenForReading("startup.txt"));
	std::string text(file->GetSize(), '\0');
	text.resize(file->Read(text.data(), uint32_t(text.size())));
	text.resize(strnlen(text.c_str(), text.size()));
	return text.empty() ? "location1" : text;
}

void StartGame(cSceneObject*)
{
	std::string name;
	if (g_currentProgress)
	{
		if (g_currentProgress->restartPending)
			g_currentProgress->Restart();
		name = g_currentProgress->currentLocation;
	}
	// A stored location the content no longer has would build an empty form
	// on every launch.
	if (!name.empty() && !SceneExists(name))
	{
		LOG(1, "Stored location '%s' has no scene; the game starts at the start-up location\n", name.c_str());
		name.clear();
	}
	if (name.empty())
		name = StartupLocationName();
	cLocationLoaderThread::Load(name, true);
	if (cGameWindow* menu = GetMainMenuWindow())
		menu->Hide();
}

int GameMain(const sStartupParams* params)
{
	// A write to a lost X or sound connection fails instead of ending the
	// process silently: the window layer then meets the window gone.
	signal(SIGPIPE, SIG_IGN);
	cWin32Application* application = Singletone<cWin32Application>::GetInstance();
	// Another copy runs: this one ends quietly, without a log line, before
	// it opens anything that copy holds (its log, settings and profiles).
	if (params->singleInstance && !application->ClaimSingleInstance(kWindowClass))
	{
		fputs("Another copy of the game is running; this one ends.\n", stderr);
		return 0;
	}
	if (!StartSettingsAndLog("zv2"))
		NoteUnusableSaveFolder(DescribeSettingsFolder());
	SeedRandom();

	// "-pack" anywhere on the command line: write the pack files and end at
	// once, without saving anything. Packing draws nothing, so it goes on
	// with a device that shows nothing.
	const bool packing = params->commandLine && strstr(params->commandLine, "-pack");
	// Refused when another copy runs: the run ends quietly.
	const bool windowMade = application->CreateMainWindow(*params, kWindowClass, "Loading...");
	if (!windowMade && !application->IsAnotherCopyRunning())
		EndWithoutDisplay("The game's window could not be made");
	if (windowMade)
	{
		cGraphics* graphics = Singletone<cGraphics>::GetInstance();
		graphics->SetTextureMemoryThreshold(kTextureMemoryThreshold);
		graphics->SetScreenRect(0, 0, kScreenWidth, kScreenHeight);
		if (!graphics->CreateDevice(graphics->GetRequestedSettings()) && !packing)
			EndWithoutDisplay("The graphics device could not be made");
		Singletone<cInputManager>::GetInstance()->Init(false);
		// Reads "profiles.data" and loads the current player's progress.
		Singletone<cProfileManager>::GetInstance()->Init(CreatePlayerProgress, nullptr, kProfileVersion);
		Singletone<cSceneManager>::GetInstance();
		Singletone<cTextManager>::GetInstance();
		RegisterGameObjectTypes();
		Singletone<cSoundManager>::GetInstance();
		cResourceManager* resources = Singletone<cResourceManager>::GetInstance();
		for (const char* folder : {"data", "localization", "splash"})
			resources->AddSource(folder);
		if (packing)
		{
			resources->PackSourceToFile("data", "my_data", 0);
			resources->PackSourceToFile("localization", "my_localization", 0);
			return 0;
		}
		// 800 by 600 is the low-quality choice of the options menu.
		const bool lowQuality = SettingAsInt("video.width") == 800 && SettingAsInt("video.height") == 600;
		graphics->SetTextureQuality(!lowQuality);
		// Low quality uses the system cursor, otherwise the cursor is a model.
		cCursorManager* cursors = Singletone<cCursorManager>::GetInstance();
		cursors->SetHardwareCursor(lowQuality);
		for (const auto& cursor : kHardwareCursors)
			cursors->LoadHardwareCursor(cursor.name, cursor.id);
		{
			cGameApplication game;
			Singletone<cGraphicsText>::GetInstance()->GetTextRect() = graphics->GetScreenRect();
			SetSceneCamera(Singletone<cSceneManager>::GetInstance()->GetDefaultCamera()->GetCamera());
			cursors->SetCursor("cursor");
			cursors->ShowCursor(true);
			cursors->InitCamera();
			// The logos, then the loading window; the scene owns it.
			g_loadingWindow = new cGameLoading();
			g_loadingWindow->BindEvent("on_game", cSceneObject::tEvent(MakeFunctionDelegate(&StartGame)));
			g_loadingWindow->BindEvent("on_delete", cSceneObject::tEvent(MakeFunctionDelegate(&ForgetLoadingWindow)));
			cFrameTimingHandler timed(game, [application] { return application->GetTime(); }, &IsLoading);
			application->Run(timed);
			// Only the window system ends the loop with a failure code.
			if (application->GetQuitCode() != 0)
				LOG(2, "The window was destroyed by another program");
			LOG(0, "Longest frame: %d ms", int(timed.GetLongest() * 1000 + 0.5));
		}
		// The loop's end has waited for every worker thread, a location
		// loader that was still building its form included. The form it
		// posted joins the tree now, so that the teardown never deletes a
		// form under its constructor, nor one that is still queued.
		Singletone<cSceneManager>::GetInstance()->ApplyRequests();
	}
	// Stores the player's progress and writes the profile file while every
	// manager still exists.
	DeleteCurrentLocation();

	FinishSettings();
	// 0 for a normal end; a failure code when the system ended the loop (the
	// window was taken away by another program), else 1 when a file the run
	// saved last could not be written: what it was to keep is lost.
	if (application->GetQuitCode() != 0)
		return application->GetQuitCode();
	return cUnsavedFiles::GetInstance()->Any() ? 1 : 0;
}
