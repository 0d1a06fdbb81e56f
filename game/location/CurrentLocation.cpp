/*
 * Keeps the shared pointers and flags for the location being played, left or asked for, along with
 * three windows that start as null and are registered through setters. SetNextLocation only
 * records a request, which the current form acts on in its own frame step. Both ways out of a
 * location, to the main menu and to the map, stop the sounds first and then hide the form.
 */
#include "game/location/CurrentLocation.h"

#include "engine/foundation/cLog.h"
#include "engine/input/cCursorManager.h"
#include "engine/sound/cSoundRegistry.h"
#include "engine/windows/GlobalDialogs.h"
#include "game/location/cLocationForm.h"
#include "game/panel/cGamePanel.h"
#include "game/screens/ScreenPlacement.h"

cLocationForm* g_currentLocation = nullptr;
cLocationForm* g_previousLocation = nullptr;
std::string g_nextLocation;
bool g_scenarioChange = false;
bool g_ispyCollecting = false;

namespace
{
cGameWindow* s_effectWindow = nullptr;
cGameWindow* s_diaryWindow = nullptr;
cGameWindow* s_mainMenuWindow = nullptr;

// The panel's room and menu buttons lead into the windows and the way back
// to the main menu kept here.
struct sPanelBinding
{
	// Runs during static initialisation and hands over functions, not window pointers, so a diary
	// window registered later is still found.
	sPanelBinding() { cGamePanel::BindGameFlow(&GetDiaryWindow, &ReturnToMainMenu); }
} s_panelBinding;
}

bool SetNextLocation(const std::string& name)
{
	// A refused name leaves an earlier pending request as it was.
	if (!SceneExists(name))
	{
		LOG(1, "Location '%s' has no scene; the player stays where they are\n", name.c_str());
		return false;
	}
	g_nextLocation = name;
	return true;
}

void SetEffectWindow(cGameWindow* window)
{
	s_effectWindow = window;
}

cGameWindow* GetEffectWindow()
{
	return s_effectWindow;
}

void SetDiaryWindow(cGameWindow* window)
{
	s_diaryWindow = window;
}

cGameWindow* GetDiaryWindow()
{
	return s_diaryWindow;
}

void SetMainMenuWindow(cGameWindow* window)
{
	s_mainMenuWindow = window;
}

cGameWindow* GetMainMenuWindow()
{
	return s_mainMenuWindow;
}

void ReturnToMainMenu(bool smooth)
{
	Singletone<cSoundRegistry>::GetInstance()->Clear();
	// Set before Hide so that the form can see it while it goes; a smooth return gives false here.
	g_scenarioChange = !smooth;
	if (g_currentLocation)
		g_currentLocation->Hide();
	if (s_mainMenuWindow)
	{
		s_mainMenuWindow->Show();
		PlayClips(*s_mainMenuWindow, "working");
		PlayClips(*s_mainMenuWindow, "appear");
	}
	Singletone<cCursorManager>::GetInstance()->SetCursor("cursor");
}

void OpenMapFromLocation()
{
	Singletone<cSoundRegistry>::GetInstance()->Clear();
	if (g_currentLocation)
		g_currentLocation->Hide();
	HideGlobalDialogs();
}

void DeleteCurrentLocation()
{
	// The destructor clears the pointer itself, so a second call deletes null, which does nothing.
	delete g_currentLocation;
}
