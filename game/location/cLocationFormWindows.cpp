// cLocationForm: showing and hiding, window states and fades, the in-game windows, sub-locations.

#include "game/location/cLocationForm.h"

#include "engine/foundation/Random.h"
#include "engine/input/cCursorManager.h"
#include "game/location/CurrentLocation.h"
#include "game/location/LocationFormParts.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cDialogManager.h"
#include "game/play/cPlayerProgress.h"
#include "game/screens/cDiaryWindow.h"
#include "game/screens/cHelpManager.h"

#include <algorithm>

using namespace LocationFormParts;

namespace
{
// The appear and disappear fades of a sub-location.
constexpr float kSubLocationFade = 0.15f;
// Seconds after showing before the cursor follows the hovered object.
constexpr float kCursorDelay = 0.5f;
// The depth the dialogue window opens at with a main form.
constexpr float kDialogueDepth = -1050.0f;
}

// Resets what belongs to one showing, opens the form, then the windows around it, then starts the
// sounds and the scenario. A sub-location leaves the surrounding windows alone unless it is
// g_currentLocation.
void cLocationForm::Show()
{
	m_cursorDelay = kCursorDelay;
	m_lensShown = false;
	m_drawReplacement = nullptr;
	m_ambientOn = true;
	m_clickedName.clear();
	m_shown = true;
	cGameWindow::Show();
	m_ambientTimer = RandomFloatRange(0.8f * m_ambientInterval, 1.2f * m_ambientInterval);
	m_clickedThisFrame = false;
	m_updatedSinceShown = false;
	if (IsMainForm() || g_currentLocation == this)
		ShowInGameWindows();
	// Comes after ShowInGameWindows, which calls ClearSounds(); the other way round the looping
	// sounds started here would be cleared.
	PlayLocationSounds();
	// Runs last, so the first scenario step finds the panel, dialogue and help windows already set
	// up.
	m_scenario.Tick();
}

void cLocationForm::ShowInGameWindows()
{
	cGamePanel* panel = cGamePanel::Get();
	if (panel)
		panel->SetEnabled(true);
	ClearSounds();
	if (cGameWindow* effect = GetEffectWindow())
	{
		effect->GetTransform().SetLocalMatrix(cMatrix());
		effect->Show();
	}
	// The panel is touched only when its visibility differs from the progress, and missing
	// progress counts as hidden.
	const bool panelShown = g_currentProgress && g_currentProgress->panelShown;
	if (panel && panelShown && !panel->IsVisible())
		ShowGamePanel(true);
	else if (panel && !panelShown && panel->IsVisible())
		ShowGamePanel(false);
	if (cDialogManager* dialogue = cDialogManager::Get())
	{
		dialogue->MoveInSiblings(false);
		SetDepth(dialogue, kDialogueDepth);
		dialogue->Show();
	}
	if (cHelpManager* help = cHelpManager::Get())
	{
		help->MoveInSiblings(false);
		help->Show();
	}
	// A "map" at the first tick opens the map for viewing, not loading.
	if (auto* diary = dynamic_cast<cDiaryWindow*>(GetDiaryWindow()))
		diary->SetNextMode(false);
}

// A main form leaves in one of two ways. On a scenario change it turns transparent and goes at
// once together with the in-game windows; otherwise it enters kDisappear, and IsDisappearFinished
// hides those windows later.
void cLocationForm::Hide()
{
	m_shown = false;
	if (IsMainForm())
	{
		g_previousLocation = this;
		if (g_scenarioChange)
		{
			GetTransform().SetColor(0, 0, 0, 0);
			cGameWindow::Hide();
			HideInGameWindows();
		}
		else
		{
			if (cGameWindow* effect = GetEffectWindow())
				effect->Hide();
			cGameWindow::SetState(kDisappear);
		}
	}
	else
		cGameWindow::Hide();
	// Must precede the save, so the stored object states are those after the fades and not
	// somewhere in the middle.
	FinishFades();
	if (IsMainForm())
		SaveToProfile();
}

void cLocationForm::HideInGameWindows()
{
	if (cGamePanel* panel = cGamePanel::Get())
		panel->Hide();
	if (cDialogManager* dialogue = cDialogManager::Get())
		dialogue->Hide();
	if (cHelpManager* help = cHelpManager::Get())
		help->Hide();
}

void cLocationForm::EnterState(int state)
{
	// Entering the same state again would restart the fade timer or the "main" clips.
	if (state == GetState())
		return;
	cGameWindow::EnterState(state);
	switch (state)
	{
	case kAppear:
		// A main form gets no fade of its own and starts opaque; a sub-location starts transparent
		// and has 0.15 seconds to appear.
		m_fadeTimer = IsMainForm() ? 0 : kSubLocationFade;
		GetTransform().SetColor(1, 1, 1, m_fadeTimer == 0 ? 1.0f : 0.0f);
		break;
	case kDisappear:
		m_fadeTimer = IsMainForm() ? 0 : kSubLocationFade;
		GetTransform().SetColor(1, 1, 1, 1);
		break;
	case kWorking:
		GetMotions().PlayByName("main");
		GetAnimations().PlayByName("main");
		break;
	default:
		break;
	}
}

bool cLocationForm::IsAppearFinished()
{
	if (!IsMainForm())
	{
		m_fadeTimer -= m_frameTime;
		// With 0.05 of the 0.15 seconds gone, 0.10 is left and the alpha is about 0.33. The clamp
		// keeps it at 1 when the timer drops below zero.
		GetTransform().SetColor(1, 1, 1, 1 - std::clamp(m_fadeTimer / kSubLocationFade, 0.0f, 1.0f));
		if (m_fadeTimer >= 0)
			return false;
	}
	return cGameWindow::IsAppearFinished();
}

// A sub-location fades by its own timer. A main form instead waits for the effect window's
// "disappear" animation and only then hides the panel, dialogue and help windows.
bool cLocationForm::IsDisappearFinished()
{
	if (!IsMainForm())
	{
		m_fadeTimer -= m_frameTime;
		GetTransform().SetColor(1, 1, 1, std::clamp(m_fadeTimer / kSubLocationFade, 0.0f, 1.0f));
		// The base class is asked only once the fade has run out.
		return m_fadeTimer < 0 && cGameWindow::IsDisappearFinished();
	}
	cGameWindow* effect = GetEffectWindow();
	if (effect && effect->GetAnimations().IsPlayingByName("disappear"))
		return false;
	HideWindow(cGamePanel::Get());
	HideWindow(cDialogManager::Get());
	if (cHelpManager* help = cHelpManager::Get())
		help->Hide();
	return true;
}

void cLocationForm::OnClosed()
{
	if (IsMainForm())
		m_closed = true;
}

void cLocationForm::OnBorderClose(cSceneObject*)
{
	// While a child form is open, the border button does not close the form beneath it.
	if (!m_openChildForm)
		Hide();
}

// A null form just leaves no child recorded; a child that was open before is not hidden here.
void cLocationForm::OpenSubLocation(cGameWindow* form)
{
	if (cGamePanel* panel = cGamePanel::Get())
		panel->SetTooltipText(L"");
	Singletone<cCursorManager>::GetInstance()->SetCursor("cursor");
	m_openChildForm = form;
	if (form)
		form->Show();
}

// Closes one level per call: the open child if there is one, otherwise this form. A main form
// without a child stays open.
void cLocationForm::CloseSubLocation()
{
	if (m_openChildForm)
	{
		m_openChildForm->Hide();
		m_openChildForm = nullptr;
	}
	else if (!IsMainForm())
		Hide();
}

// The wait list is given a raw pointer to the entry. Each entry is allocated on its own, so that
// pointer stays valid when m_fades grows.
void cLocationForm::FadeObject(cSceneObject* object, bool fadeIn)
{
	m_fades.push_back(std::make_unique<sFadeEntry>());
	m_fades.back()->Start(object, fadeIn);
	m_waitList.AddFade(m_fades.back().get());
}

void cLocationForm::StepFades(float dt)
{
	for (auto fade = m_fades.begin(); fade != m_fades.end();)
	{
		if (!(*fade)->Step(dt))
		{
			++fade;
			continue;
		}
		(*fade)->Finish();
		// The wait list must drop its pointer before the erase below destroys the entry.
		m_waitList.ForgetFade(fade->get());
		fade = m_fades.erase(fade);
	}
}

// Brings all running fades to their end at once. The entries are destroyed only after the loop,
// when the wait list has forgotten each of them.
void cLocationForm::FinishFades()
{
	for (const auto& fade : m_fades)
	{
		fade->Finish();
		m_waitList.ForgetFade(fade.get());
	}
	m_fades.clear();
}

void cLocationForm::DeleteWhenClosed()
{
	if (IsDeletePending())
		return;
	// Nothing the panel still flies may come from the deleted objects.
	if (cGamePanel* panel = cGamePanel::Get())
		panel->DropFlyEffectsOf(this);
	ClearSounds();
	MarkForDelete();
	ClearSounds();
	// The global must not keep pointing at a form that is about to be deleted.
	if (g_previousLocation == this)
		g_previousLocation = nullptr;
}
