// cGamePanel: the in-game options window and the menu and room buttons.

#include "game/panel/cGamePanel.h"

#include "game/screens/cDiaryWindow.h"

namespace
{
// The depth the options window opens at.
constexpr float kOptionsDepth = -1500.0f;
}

// Null is accepted and leaves the panel without an options window; the methods below check for it.
void cGamePanel::SetOptionsWindow(cGameWindow* window)
{
	m_optionsWindow = window;
	if (window)
		window->BindEvent("back_to_mmenu", tEvent(MakeMemberDelegate(this, &cGamePanel::OnBackToMainMenu)));
}

bool cGamePanel::IsMenuOpen() const
{
	const cGameWindow* diary = GetDiaryWindow();
	return (m_optionsWindow && m_optionsWindow->IsVisible()) || (diary && diary->GetState() == kWorking);
}

void cGamePanel::OnMenuButton(cSceneObject*)
{
	if (m_optionsWindow)
	{
		m_optionsWindow->MoveInSiblings(false);
		m_optionsWindow->Show();
		cMatrix placed;
		// Replaces the whole local matrix, so the window opens at the origin whatever its earlier
		// place.
		m_optionsWindow->GetTransform().SetLocalMatrix(placed.MakeTranslation(cVector3d(0, 0, kOptionsDepth)));
	}
	// The press counts as handled even when there is no options window.
	m_inputHandled = true;
}

void cGamePanel::OnBackToMainMenu(cSceneObject*)
{
	ReturnToMainMenu(true);
	if (m_optionsWindow)
		m_optionsWindow->Hide();
	m_inputHandled = true;
}

void cGamePanel::OnRoomButton(cSceneObject*)
{
	if (IsMenuOpen())
		return;
	SetTooltipText(L"");
	if (auto* diary = dynamic_cast<cDiaryWindow*>(GetDiaryWindow()))
	{
		// The mode is false just for this Show and is put back to true at once, so that later
		// openings do not inherit it.
		diary->SetNextMode(false);
		diary->Show();
		diary->SetNextMode(true);
	}
}
