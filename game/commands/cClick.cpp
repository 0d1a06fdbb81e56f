/*
 * Matches the location's last click against the held item and turns the clicked object's name into
 * the outcome that selects a child. IsReady only reads the click; BeforeRunChild consumes it.
 * CollectEvents is a separate walk that passes the item, object and position to the children
 * through the shared event context.
 */
#include "game/commands/cClick.h"

#include "engine/foundation/cLog.h"
#include "engine/foundation/cXmlNode.h"
#include "engine/input/cCursorManager.h"
#include "game/commands/cObjectListCommand.h"
#include "game/location/cLocationForm.h"
#include "game/panel/cGamePanel.h"
#include "game/scenario/sEventContext.h"

namespace
{
// The location shows the lens over an object whose click opens a sub-location.
bool IsLensShown()
{
	return cCursorManager::Exists() && cCursorManager::GetInstance()->GetCursorName() == "lens";
}

// Without a panel the held name is "", so a click that needs no item still works.
std::string HeldItemName()
{
	const cGamePanel* panel = cGamePanel::Get();
	return panel ? panel->GetHeldItemName() : std::string();
}
}

int cClick::IsReady()
{
	// With m_item "key" and an empty cursor this ends the check, unless the lens is shown.
	if (!IsLensShown() && HeldItemName() != m_item)
		return kNoBranch;
	const cLocationForm* form = GetLocationForm(m_location);
	m_outcome = form ? form->GetClickedName() : std::string();
	return m_outcome.empty() ? kNoBranch : kFinished;
}

void cClick::BeforeRunChild()
{
	if (cLocationForm* form = GetLocationForm(m_location))
		form->SetClickConsumed(true);
}

bool cClick::Load(const cXmlNode& element)
{
	m_item = GetXmlAttribute(&element, "name", "");
	return cScenarioCommand::Load(element);
}

void cClick::CollectEvents(std::vector<cScenarioEvent>& events, bool filtered)
{
	sEventContext& context = GetEventContext();
	// A copy, because the walk below writes to the shared context; object, item and position are
	// put back from it at the end, so the caller's siblings see their own values.
	const sEventContext kept = context;
	cLocationForm* form = GetLocationForm(m_location);
	const bool held = m_item.empty() || (form && form->HasInventoryItem(m_item, 0));
	if (form && held && !(filtered && !m_item.empty()))
	{
		context.item = m_item;
		for (const std::unique_ptr<cScenarioCommand>& child : GetChildren())
		{
			const std::string& target = child->GetResult();
			cSceneObject* object = form->FindObject(target);
			if (!object)
			{
				if (IsFirstMiss(target))
					LOG(2, "Object: %s not found!", target.c_str());
				continue;
			}
			if ((filtered && target != context.filter) || !object->IsEnabled() || !object->IsVisible())
				continue;
			context.object = target;
			// The fourth row of the world matrix holds the translation, so this is the object's
			// place in the world and not relative to its parent.
			const cMatrix& world = object->GetTransform().GetWorldMatrix();
			context.position = cVector3d(world._41, world._42, world._43);
			if (!context.item.empty())
				events.push_back({cScenarioEvent::kUseItem, context.object, context.item, context.position});
			// Kept for each child because a nested walk may change the context; the object needs
			// no copy, as the next target overwrites it.
			const std::string item = context.item;
			const cVector3d position = context.position;
			child->CollectEvents(events, filtered);
			context.item = item;
			context.position = position;
		}
	}
	context.object = kept.object;
	context.item = kept.item;
	context.position = kept.position;
}
