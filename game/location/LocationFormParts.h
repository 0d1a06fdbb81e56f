#pragma once
// The small steps the location form's files share: object properties, the
// in-game windows and sounds, the input devices and picking under the mouse.

#include "engine/input/cInputManager.h"
#include "engine/scene/cSceneObject.h"
#include "engine/sound/cSoundRegistry.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cProfileManager.h"
#include "game/screens/cHelpManager.h"

#include <vector>

namespace LocationFormParts
{
inline bool IsTrue(cSceneObject* object, const char* key)
{
	return object->GetProperties().GetProperty(key) == "true";
}

inline void SetDepth(cSceneObject* object, float z)
{
	cMatrix local = object->GetTransform().GetLocalMatrix();
	local._43 = z;
	object->GetTransform().SetLocalMatrix(local);
}

inline cSoundRegistry* Registry()
{
	return cSoundRegistry::GetInstance();
}

inline void ClearSounds()
{
	if (cSoundRegistry::Exists())
		Registry()->Clear();
}

inline void HideWindow(cSceneObject* window)
{
	if (window)
		window->SetVisible(false);
}

// The button or key went down in this frame.
inline bool IsPressed(int slot, int index)
{
	return cInputManager::Exists() && cInputManager::GetInstance()->IsPressed(slot, index);
}

inline bool IsKeyPressed(int code)
{
	return IsPressed(cInputManager::kKeyboardSlot, code);
}

inline bool IsCheatMode()
{
	return cProfileManager::Exists() && cProfileManager::GetInstance()->IsCheatMode();
}

inline bool IsHintShown()
{
	return cHelpManager::Get() && cHelpManager::Get()->IsActive();
}

// The in-game options window shows or the diary and map window works over
// the location.
inline bool IsMenuOpen()
{
	const cGamePanel* panel = cGamePanel::Get();
	return panel && panel->IsMenuOpen();
}

inline float WorldZ(const cSceneObject* object)
{
	return object->GetTransform().GetWorldMatrix()._43;
}

// The candidate nearest to the camera (smallest world z; the earlier one
// on equal z) whose own visual is under the mouse.
template <class Test>
cSceneObject* PickNearest(const std::vector<cSceneObject*>& candidates, Test isCandidate)
{
	cSceneObject* best = nullptr;
	for (cSceneObject* object : candidates)
		if (isCandidate(object) && (!best || WorldZ(object) < WorldZ(best)) &&
			object->HitTestVisual(object->GetLocalPickRay()))
			best = object;
	return best;
}
}
