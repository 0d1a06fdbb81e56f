#pragma once
// A demo location played for the location targets: built as the main form
// with a player's progress, shown, played by mouse and keys for a few
// frames, drawn and deleted, which stores it into the progress.

#include "FuzzGame.h"
#include "FuzzTarget.h"

#include "engine/foundation/cMemoryStream.h"
#include "engine/scene/cSceneManager.h"
#include "game/location/CurrentLocation.h"
#include "game/location/cLocationForm.h"
#include "game/play/LocationGlobals.h"
#include "game/play/cPlayerProgress.h"

#include <string>
#include <vector>

// The demo's locations, the puzzle hall with its 28 minigames among them.
inline const std::vector<std::string>& DemoLocations()
{
	static const std::vector<std::string> names = {"location1", "location2", "location2_closeup", "puzzle_hall"};
	return names;
}

// The player whose progress the locations store into.
inline const wchar_t* FuzzPlayer()
{
	return L"Fuzz";
}

// Frames the location runs on its own after the input.
constexpr int kLocationFrames = 8;

inline void PlayLocation(const std::string& name, cPlayerProgress& progress, const std::string& script)
{
	StartFuzzGame();
	progress.SetName(FuzzPlayer());
	g_currentProgress = &progress;
	// A load marked as running keeps the form from leaving for the next
	// location on a loader thread, which the run would not wait for.
	g_locationLoading = true;
	cSceneManager* scene = cSceneManager::GetInstance();
	auto* form = new cLocationForm(name, nullptr);
	form->GetChildList().SetParent(scene->GetRoot(), false);
	form->Show();
	PlayInput(script);
	for (int frame = 0; frame < kLocationFrames; ++frame)
		FuzzFrame();
	FuzzDraw();
	KeepLoadedTextures();
	DeleteCurrentLocation();
	while (cSceneObject* modal = scene->GetTopModal())
		scene->SetModal(modal, false);
	g_locationLoading = false;
	g_nextLocation.clear();
	g_scenarioChange = false;
	g_currentProgress = nullptr;
}

// The progress a player leaves in the location after the seed's input, as
// a profile body.
inline std::string PlayedProgress(const std::string& name)
{
	cPlayerProgress progress;
	progress.currentLocation = name;
	PlayLocation(name, progress, SeedScript());
	cMemoryStream out;
	progress.WriteBody(out);
	return StreamBytes(out);
}
