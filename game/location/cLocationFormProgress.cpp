// cLocationForm: storing into the player's progress and restoring from it.

#include "game/location/cLocationForm.h"

#include "engine/scene/cMotionPlayer.h"
#include "engine/scene/cVisual.h"
#include "game/location/CurrentLocation.h"
#include "game/play/cPlayerProgress.h"
#include "game/play/LocationGlobals.h"

#include <algorithm>

namespace
{
// The record of the object and its subtree as the player left them.
cSavedObjectState SaveObject(cSceneObject* object)
{
	// Works depth first, so the record has the same shape and child order as the object tree. Clip
	// names are filled in only while something is playing; otherwise they keep their initial
	// value.
	cSavedObjectState record;
	record.name = object->GetName();
	record.enabled = object->IsEnabled();
	record.visible = object->IsVisible();
	const cMotionPlayer* player = object->GetMotions().GetPlayer();
	if (player && player->IsPlaying())
		record.motion = player->GetCurrentClipName();
	cVisual* visual = object->GetVisual();
	if (visual && visual->IsAnimationPlaying())
		record.animation = visual->GetAnimationName();
	for (cSceneObject* child : object->GetChildList().GetChildren())
		record.children.push_back(SaveObject(child));
	return record;
}
}

// StoreInto must run before Save(), since it fills the progress that Save() then writes. One call
// on the main form also covers its sub-locations.
void cLocationForm::SaveToProfile()
{
	if (!g_currentProgress)
		return;
	StoreInto(*g_currentProgress);
	g_currentProgress->Save();
}

void cLocationForm::StoreInto(cPlayerProgress& progress)
{
	m_scenario.SaveTo(progress);
	// The search belongs to the main form. A sub-location is stored after it and would overwrite
	// these fields with its own counts.
	if (IsMainForm())
	{
		progress.ispyCollecting = g_ispyCollecting;
		progress.ispyMode = g_ispyMode;
		progress.ispyFoundCount = m_ispyFoundCount;
		progress.ispyTargetCount = m_ispyTargetCount;
		progress.ispyObjects.clear();
		// Groups are flattened: {a, b} and {c} are stored as a, b, c, without the group borders.
		for (const sISpyGroup& group : m_activeIspyGroups)
			for (cSceneObject* object : group.objects)
				progress.ispyObjects.push_back(object->GetName());
	}
	std::vector<cSavedObjectState>& records = progress.locationSaves[GetName()].objects.children;
	// Emptied first, so repeated saves replace the records instead of adding to them.
	records.clear();
	for (cSceneObject* object : m_topObjects)
		records.push_back(SaveObject(object));
	for (cLocationForm* sub : m_subLocations)
		sub->StoreInto(progress);
}

// Stops at the first part that fails, and whatever was restored before it stays in place. A form
// without sub-locations succeeds on its own parts alone.
bool cLocationForm::RestoreFromProfile()
{
	cPlayerProgress* progress = g_currentProgress;
	if (!progress || !m_scenario.RestoreFrom(*progress) || !progress->ApplyObjectStates(GetName(), m_topObjects))
		return false;
	return std::all_of(m_subLocations.begin(), m_subLocations.end(),
		[](cLocationForm* sub) { return sub->RestoreFromProfile(); });
}
