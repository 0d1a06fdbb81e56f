// cLocationForm: the hint button's answer and the remark on a click that does nothing.

#include "game/location/cLocationForm.h"

#include "engine/foundation/Random.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cDialogManager.h"
#include "game/play/cPlayerProgress.h"
#include "game/play/LocationGlobals.h"
#include "game/screens/cHelpManager.h"

namespace
{
// Answers a hint request by trying sources in a fixed order: the first object of the active search
// while g_ispyMode is on, otherwise the open child location, then this form's own scenario events,
// and last a sub-location's close button. The boolean result tells a parent form whether to go on
// to its own events. A second routine starts one of a numbered set of dialogues, with this count
// as its upper bound.
constexpr int kWrongRemarks = 15;
}

bool cLocationForm::ShowHintForNextEvent()
{
	cGamePanel* panel = cGamePanel::Get();
	if (g_ispyMode)
	{
		if (!m_activeIspyGroups.empty() && !m_activeIspyGroups.front().objects.empty())
		{
			// The charge goes to zero before the panel is checked, so it is spent even when no
			// panel can draw the hint.
			if (g_currentProgress)
				g_currentProgress->hintCharge = 0;
			const cMatrix& world = m_activeIspyGroups.front().objects.front()->GetTransform().GetWorldMatrix();
			if (panel)
				panel->ShowHintAt(world._41, world._42, "");
		}
		return true;
	}
	auto* sub = dynamic_cast<cLocationForm*>(m_openChildForm);
	if (sub && sub->ShowHintForNextEvent())
		return true;
	std::vector<cScenarioEvent> events;
	CollectEvents(events, "", 0);
	if (!events.empty())
	{
		if (g_currentProgress)
			g_currentProgress->hintCharge = 0;
		if (panel)
			panel->ShowHintAt(events.front().position.x, events.front().position.y, events.front().item);
		return true;
	}
	// With no events a main form still reports the request as answered, but the charge is kept.
	if (IsMainForm())
		return true;
	cSceneObject* close = GetChildList().FindByPath("border/close");
	if (!close)
	{
		// A child without "border/close" hides itself and returns false, so the parent's call goes
		// on to the parent's own events within the same request.
		Hide();
		return false;
	}
	if (cHelpManager* help = cHelpManager::Get())
		help->ShowHint("rt", "", close, nullptr);
	return true;
}

void cLocationForm::SayWrongRemark()
{
	cDialogManager* dialogue = cDialogManager::Get();
	if (!dialogue || dialogue->IsActive())
		return;
	// A remainder of 0 gives "wrong1" and 14 gives "wrong15".
	dialogue->StartDialog("special", "wrong" + std::to_string(Random() % kWrongRemarks + 1));
}
