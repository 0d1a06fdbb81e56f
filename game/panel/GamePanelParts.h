#pragma once
// What the game panel's files share: the prefix of the items list's texts
// and whether a dialogue runs.

#include "game/play/cDialogManager.h"

namespace GamePanelParts
{
inline const char* const kItemsPrefix = "text_items_";

inline bool IsDialogueRunning()
{
	return cDialogManager::Get() && cDialogManager::Get()->IsActive();
}
}
