// cLocationForm: the hidden-object search: the groups to find, finding them, the help hint.

#include "game/location/cLocationForm.h"

#include "engine/foundation/Random.h"
#include "engine/scene/cVisual.h"
#include "game/location/CurrentLocation.h"
#include "game/location/LocationFormParts.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cPlayerProgress.h"
#include "game/play/LocationGlobals.h"
#include "game/screens/cHelpManager.h"
#include "platform/dinput/DInputKeys.h"

#include <algorithm>

using namespace LocationFormParts;

namespace
{
// Seconds until the help hint of a search: at its start, after a find,
// and again after each hint.
constexpr float kHelpHintStart = 9.0f;
constexpr float kHelpHintAfterFind = 20.0f;
constexpr float kHelpHintRepeat = 30.0f;
// A found object's effect starts this much nearer the camera.
constexpr float kFoundEffectLift = 100.0f;

// Motions and animations are separate players, so the name is given to both.
void PlayClip(cSceneObject* object, const std::string& name)
{
	object->GetMotions().PlayByName(name);
	object->GetAnimations().PlayByName(name);
}
}

// A missing or hidden object is skipped silently, and the target count is not touched here:
// SetIspyMode raises it itself after the same visibility check.
void cLocationForm::AddItemToFind(const std::string& name)
{
	cSceneObject* object = GetChildList().FindChild(name);
	if (!object || !object->IsVisible())
		return;
	AddToGroup(m_activeIspyGroups, object);
	if (cGamePanel* panel = cGamePanel::Get())
		panel->AddItemToFind(name, GetObjectText(name));
}

// Only the main form's pool is used, so a call on a sub-location is passed on to it.
void cLocationForm::AddRandomItemsToFind(int count)
{
	cLocationForm* main = GetMainForm();
	if (main != this)
	{
		main->AddRandomItemsToFind(count);
		return;
	}
	// A copy, so groups can be struck out while drawing and m_ispyGroups stays whole for later
	// calls. Left out are empty groups, groups whose first object is hidden and groups whose text
	// is already being searched for.
	std::vector<sISpyGroup> open = m_ispyGroups;
	std::erase_if(open, [this](const sISpyGroup& group) {
		return group.objects.empty() || !group.objects.front()->IsVisible() ||
			std::any_of(m_activeIspyGroups.begin(), m_activeIspyGroups.end(),
				[&](const sISpyGroup& active) { return active.text == group.text; });
	});
	cGamePanel* panel = cGamePanel::Get();
	// Asking for 5 with 3 groups open adds just those 3.
	for (int i = 0; i < count && !open.empty(); ++i)
	{
		const auto chosen = open.begin() + Random() % int(open.size());
		m_activeIspyGroups.push_back(*chosen);
		for (cSceneObject* object : chosen->objects)
		{
			// FindHiddenObject skips disabled objects, so without this the group could not be
			// found.
			object->SetEnabled(true);
			if (panel)
				panel->AddItemToFind(object->GetName(), chosen->text);
		}
		// Must come last, as erasing invalidates the chosen iterator used above.
		open.erase(chosen);
	}
}

// Zero means no fixed target: the search then ends when no groups are left.
void cLocationForm::SetIspyCount(int count)
{
	GetMainForm()->m_ispyTargetCount = count;
}

// Turns the search list on or off for the current location. Turning it on only prepares the groups
// and counts; clicks count as finds after StartIspyCollect. Asking for the mode already set does
// no more than forget the fly start.
void SetIspyMode(const std::string& listName, bool on, bool atOnce)
{
	cLocationForm* main = g_currentLocation;
	if (!main)
		return;
	main->m_flyStartName.clear();
	if (on == g_ispyMode)
		return;
	main->m_ispyFoundCount = 0;
	main->m_helpHintTimer = kHelpHintStart;
	g_ispyMode = on;
	cGamePanel* panel = cGamePanel::Get();
	if (!panel)
		return;
	if (!on)
	{
		if (!atOnce && panel->IsVisible())
		{
			panel->GetMotions().PlayByName("ispy_close");
			return;
		}
		// The opening clip is started, run for zero seconds and stopped, so the panel takes the
		// pose that clip begins with instead of playing the closing.
		panel->GetMotions().PlayByName("ispy_open");
		panel->Update(0);
		panel->GetMotions().StopAll();
		return;
	}
	if (g_currentProgress)
		g_currentProgress->ispyListName = listName;
	panel->ShowIspyList(listName);
	if (!listName.empty())
	{
		// The target is counted from the list: 12 entries with one background and two whose
		// objects are hidden give 9. With an empty list name, the earlier target and groups are
		// kept.
		main->m_ispyTargetCount = 0;
		std::vector<cSceneObject*> entries;
		panel->GetIspyListChildren(entries);
		for (cSceneObject* entry : entries)
		{
			const std::string& name = entry->GetName();
			if (name.find("text_items_") != std::string::npos || IsTrue(entry, "background"))
				continue;
			// A name the location lacks counts as hidden: nothing to find.
			const cSceneObject* object = main->GetChildList().FindChild(name);
			if (!object || !object->IsVisible())
				continue;
			entry->SetVisible(false);
			++main->m_ispyTargetCount;
			main->AddItemToFind(name);
		}
	}
	if (atOnce)
	{
		panel->GetMotions().PlayByName("ispy_close");
		panel->GetMotions().StopAll();
	}
	else
		panel->GetMotions().PlayByName("ispy_open");
	panel->SetTooltipText(L"");
}

// Groups must have been added beforehand, as with none active the search does not start.
void StartIspyCollect()
{
	cLocationForm* main = g_currentLocation;
	if (!main || g_ispyCollecting || main->m_activeIspyGroups.empty())
		return;
	g_ispyCollecting = true;
	main->m_ispyFoundCount = 0;
	cPlayerProgress* progress = g_currentProgress;
	cSceneObject* indian = main->GetChildList().FindChild("indian");
	cHelpManager* help = cHelpManager::Get();
	// The flag is set only when the hint was really shown, so a location without "indian" leaves
	// it for a later one.
	if (progress && !progress->introHintShown && main->m_ispyHelpEnabled && indian && help)
	{
		help->ShowHint("rt", "", indian, nullptr);
		progress->introHintShown = true;
	}
}

void cLocationForm::FindHiddenObject(bool clicked)
{
	cGamePanel* panel = cGamePanel::Get();
	if (panel)
	{
		panel->SetTooltipText(L"");
		// The list is still opening.
		if (panel->GetMotions().IsPlayingByName("ispy_open"))
			clicked = false;
	}
	// With a target of 5, clicks after the fifth find are ignored while UpdateSearch waits for the
	// panel. A target of 0 sets no limit.
	if (!clicked || (m_ispyTargetCount != 0 && m_ispyFoundCount == m_ispyTargetCount))
		return;
	// All groups go into one list, so the nearest object wins whichever group it is in.
	std::vector<cSceneObject*> hidden;
	for (const sISpyGroup& group : m_activeIspyGroups)
		hidden.insert(hidden.end(), group.objects.begin(), group.objects.end());
	cSceneObject* found = PickNearest(hidden, [](cSceneObject* object) {
		return object->IsEnabled() && object->GetTypeName() != "light";
	});
	if (found)
		TakeFoundObject(found);
}

// Takes one object out of the search. The find counter rises only when its group becomes empty, so
// a group of three objects counts as one find after the third.
void cLocationForm::TakeFoundObject(cSceneObject* object)
{
	m_helpHintTimer = kHelpHintAfterFind;
	Registry()->Play(m_foundSound, false);
	object->SetEnabled(false);
	cMatrix world = object->GetTransform().GetWorldMatrix();
	world._43 -= kFoundEffectLift;
	if (cGamePanel* panel = cGamePanel::Get())
		panel->OnObjectFound(object->GetName(), world, object->GetVisual() ? object->GetVisual()->GetModelController() : nullptr);
	for (auto group = m_activeIspyGroups.begin(); group != m_activeIspyGroups.end(); ++group)
	{
		if (std::erase(group->objects, object) == 0)
			continue;
		FadeObject(object, false);
		if (group->objects.empty())
		{
			// Invalidates the loop's iterator, which is harmless only because the method returns
			// right after.
			m_activeIspyGroups.erase(group);
			++m_ispyFoundCount;
		}
		return;
	}
}

void cLocationForm::UpdateSearch()
{
	bool end = false;
	if (IsCheatMode())
	{
		if (IsKeyPressed(DIK_F4))
		{
			if (g_currentProgress)
				g_currentProgress->hintCharge = 1.0f;
			if (cGamePanel* panel = cGamePanel::Get())
				PlayClip(panel, "glow");
		}
		end = IsKeyPressed(DIK_F3);
	}
	// The count must not be zero: with no target set, 0 would equal 0 and end the search as soon
	// as it began.
	if (!end && g_ispyCollecting && m_ispyFoundCount != 0 &&
		(m_ispyFoundCount == m_ispyTargetCount || m_activeIspyGroups.empty()))
	{
		cGamePanel* panel = cGamePanel::Get();
		// Waits until the items list is idle, because EndSearch clears it. Without a panel there
		// is nothing to wait for.
		end = !panel || panel->GetItemsList().IsIdle();
	}
	if (end)
		EndSearch();
}

// Ends the collecting but leaves g_ispyMode as it is; closing the list is up to SetIspyMode.
void cLocationForm::EndSearch()
{
	if (cGamePanel* panel = cGamePanel::Get())
		panel->ClearItemsList();
	m_activeIspyGroups.clear();
	g_ispyCollecting = false;
}

// The timer stands still while a hint is on screen, so the wait is counted only over time without
// one.
void cLocationForm::UpdateHelpHint(float dt)
{
	if (!g_ispyCollecting || !m_ispyHelpEnabled || IsHintShown())
		return;
	m_helpHintTimer -= dt;
	if (m_helpHintTimer >= 0)
		return;
	cGamePanel* panel = cGamePanel::Get();
	cSceneObject* at = panel ? panel->GetChildList().FindChild("help_hint") : nullptr;
	if (cHelpManager* help = cHelpManager::Get(); help && at)
		help->ShowHint("rt", "", at, nullptr);
	// Restarted even when there was nothing to point at, so a failed attempt is not repeated every
	// frame.
	m_helpHintTimer = kHelpHintRepeat;
}
