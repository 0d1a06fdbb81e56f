#pragma once
// The notice that nothing of the game can be saved, because the folder for
// settings and profiles cannot be made or written: noted at start, told to
// the player once, in the Ok box over the main menu before play starts.

#include "engine/scene/cSceneObject.h"

#include <string>

// Notes the folder (as the system writes it) for the notice.
void NoteUnusableSaveFolder(const std::string& folder);

// Shows the notice, naming the folder, when one is noted and not told yet;
// its Ok fires onOk. False when there is nothing to tell. A folder too long
// for the box is shortened in its middle.
bool TellUnusableSaveFolder(const cSceneObject::tEvent& onOk);
