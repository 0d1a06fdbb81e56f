// cLocationForm: input and the cursor: picking under the mouse, clicks outside, the debug keys.

#include "game/location/cLocationForm.h"

#include "engine/input/cCursorManager.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cSceneManager.h"
#include "game/location/CurrentLocation.h"
#include "game/location/LocationFormParts.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cDialogManager.h"
#include "game/play/cLightObject.h"
#include "game/play/LocationGlobals.h"
#include "platform/dinput/DInputKeys.h"

#include <cstdlib>

using namespace LocationFormParts;

namespace
{
// Locations are named "location" and a number from 1 to 14.
constexpr size_t kLocationPrefix = 8;
constexpr uint32_t kLastLocation = 14;

bool IsDialogueRunning()
{
	return cDialogManager::Get() && cDialogManager::Get()->IsActive();
}

// The mouse is over the shown game panel.
bool IsMouseOverPanel()
{
	cGamePanel* panel = cGamePanel::Get();
	return panel && panel->IsVisible() && panel->HitTest();
}
}

// Returns false on every path; the results are left in m_hoveredName, m_clickedName and
// m_clickedThisFrame, which UpdateCursor, TakeOutsideClick and the inventory code read later.
bool cLocationForm::HandleInput()
{
	if (GetState() != kWorking)
		return false;
	// Cleared before the exits below, so a click from an earlier frame does not reach
	// TakeOutsideClick while a dialogue, a menu or a child form holds the input.
	m_clickedThisFrame = false;
	const cGamePanel* panel = cGamePanel::Get();
	if (IsDialogueRunning() || IsMenuOpen() || (panel && panel->IsObjectivesShown()))
		return false;
	m_clickedName.clear();
	if (m_openChildForm)
		return false;
	if (!IsHintShown())
		cLightObject::SetHighlighted(nullptr);
	if (IsCheatMode() && RunDebugKeys())
		return false;
	m_hoveredName.clear();
	const bool clicked = IsPressed(cInputManager::kMouseSlot, cInputManager::kLeftButton);
	m_clickedThisFrame = clicked;
	// Such a form closes on a click anywhere except the panel, and that click picks nothing.
	if (clicked && m_justClose && !IsMainForm() && !IsMouseOverPanel())
	{
		Hide();
		return false;
	}
	// g_ispyCollecting decides here, not g_ispyMode: with the list open but the search not yet
	// started, clicks still pick ordinary objects.
	if (g_ispyCollecting)
		FindHiddenObject(clicked);
	else
		PickObject(clicked);
	return false;
}

// Returns true only when a new location was accepted, which makes HandleInput drop the rest of the
// frame. F2 resets the search and lets picking go on.
bool cLocationForm::RunDebugKeys()
{
	if (IsKeyPressed(DIK_F2))
	{
		SetIspyMode("", false, false);
		if (cGamePanel* panel = cGamePanel::Get())
			panel->ClearItemsList();
		m_activeIspyGroups.clear();
		g_ispyCollecting = false;
		GetMainForm()->Reset();
	}
	if (!IsMainForm())
		return false;
	// The number after "location"; a shorter name has none.
	const std::string& name = GetName();
	// "location7" gives 7. A name without a number gives 0, so F5 is refused and F6 leads to
	// "location1".
	const long long number = name.size() > kLocationPrefix ? std::strtoll(name.c_str() + kLocationPrefix, nullptr, 10) : 0;
	long long target = 0;
	// F5 works from 2 upwards and F6 up to 13, which keeps the target between 1 and 14.
	if (IsKeyPressed(DIK_F5) && uint32_t(number) > 1)
		target = number - 1;
	else if (IsKeyPressed(DIK_F6) && uint32_t(number) < kLastLocation)
		target = number + 1;
	else
		return false;
	if (!SetNextLocation("location" + std::to_string(target)))
		return false;
	if (cGameWindow* diary = GetDiaryWindow())
		diary->Show();
	// While this flag is set, Hide() takes a main form off at once instead of running its
	// disappear state.
	g_scenarioChange = true;
	return true;
}

void cLocationForm::PickObject(bool clicked)
{
	cGamePanel* panel = cGamePanel::Get();
	cSceneObject* picked = PickNearest(m_pickableObjects,
		[](cSceneObject* object) { return object->IsEnabled() && object->IsVisible(); });
	if (!picked)
	{
		if (panel)
			panel->SetTooltipText(L"");
		return;
	}
	// Leaves before the hovered name is set: an object behind the panel is neither hovered nor
	// clicked, and the tooltip stays as it is.
	if (panel && panel->WasInputHandled())
		return;
	if (panel)
		panel->SetTooltipText(GetObjectText(picked->GetName()));
	m_hoveredName = picked->GetName();
	// m_clickedName lasts until the next pass of HandleInput, while m_flyStartName stays, so an
	// item given some frames later can still fly from the clicked object.
	if (clicked && !IsMouseOverPanel())
		m_clickedName = m_flyStartName = picked->GetName();
}

void cLocationForm::UpdateCursor(float dt)
{
	// Counts down even on frames that leave the cursor alone. Once it is below zero it stays there
	// until Show() sets it again.
	m_cursorDelay -= dt;
	if (GetState() != kWorking || m_openChildForm || m_cursorDelay >= 0 || g_locationLoading || IsDialogueRunning())
		return;
	const cSceneObject* top = Singletone<cSceneManager>::GetInstance()->GetTopModal();
	m_lensShown = false;
	// The lens needs a hovered object, no hint on screen and no other modal window above this
	// form.
	if (!m_hoveredName.empty() && !IsHintShown() && (!top || top == this))
	{
		std::vector<cScenarioEvent> openers;
		CollectEvents(openers, m_hoveredName, cScenarioEvent::kSubLocation);
		m_lensShown = !openers.empty();
	}
	Singletone<cCursorManager>::GetInstance()->SetCursor(m_lensShown ? "lens" : "cursor");
}

// True means the click is used up, which includes the cases where a dialogue, the menu or the
// panel keeps the form open.
bool cLocationForm::TakeOutsideClick()
{
	// Show() clears m_updatedSinceShown, so the click that opened a sub-location cannot close it
	// again before the form has been updated.
	if (!m_updatedSinceShown || !m_clickedThisFrame || IsMainForm() || !m_background ||
		!m_background->IsEnabled() || cGamePanel::IsMouseOverLocalBox(m_background))
		return false;
	const cGamePanel* panel = cGamePanel::Get();
	if (IsDialogueRunning() || IsMenuOpen() || (panel && panel->IsObjectivesShown()) || IsMouseOverPanel())
		return true;
	// In any other state, such as a running fade, the click is still taken but Hide() is not
	// called a second time.
	if (GetState() == kWorking)
		Hide();
	return true;
}
