/*
 * Opens or closes a child form and reports running while the child is visible. ParseItem resolves
 * the name once, and the later steps use that pointer.
 */
#include "game/commands/cSubLocation.h"

#include "engine/foundation/cXmlNode.h"
#include "game/commands/CommandLocation.h"
#include "game/scenario/sEventContext.h"

void cSubLocation::ParseItem(const cXmlNode& item)
{
	const std::string name = GetXmlAttribute(&item, "name", "");
	if (name.empty())
		return;
	cLocationForm* form = LocationFormOf(m_location);
	// Set even when no child form results, so that Execute then does nothing instead of closing a
	// form.
	m_named = true;
	m_subLocation = form ? form->GetSubLocation(name) : nullptr;
}

void cSubLocation::Execute()
{
	cLocationForm* form = LocationFormOf(m_location);
	if (!form)
		return;
	if (!m_named)
		form->CloseSubLocation();
	else if (m_subLocation && !m_subLocation->GetChildList().GetChildren().empty())
		form->OpenSubLocation(m_subLocation);
}

int cSubLocation::IsReady()
{
	return m_subLocation && m_subLocation->IsVisible() ? kRunning : kFinished;
}

void cSubLocation::CollectEvents(std::vector<cScenarioEvent>& events, bool filtered)
{
	if (m_subLocation)
	{
		std::vector<cScenarioEvent> inside;
		if (!filtered)
			m_subLocation->CollectCurrentEvents(inside);
		// Unfiltered, the event is added only when the child offers something now; filtered, it is
		// added without looking inside.
		if (filtered || !inside.empty())
		{
			cScenarioEvent open;
			open.kind = cScenarioEvent::kSubLocation;
			open.object = m_subLocation->GetName();
			open.position = GetEventContext().position;
			events.push_back(open);
		}
	}
	cScenarioCommand::CollectEvents(events, filtered);
}
