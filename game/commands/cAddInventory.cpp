/*
 * Gives the item on execution and, during event collection, reports what the current click context
 * would yield.
 */
#include "game/commands/cAddInventory.h"

#include "game/commands/cObjectListCommand.h"
#include "game/location/cLocationForm.h"
#include "game/scenario/sEventContext.h"

void cAddInventory::Execute()
{
	cLocationForm* form = GetLocationForm(m_location);
	if (form && !m_itemName.empty())
		form->AddInventoryItem(m_itemName, m_count);
}

void cAddInventory::CollectEvents(std::vector<cScenarioEvent>& events, bool filtered)
{
	const sEventContext& context = GetEventContext();
	// An empty context item records kGiveItem, any other kUseItem; the base walk then follows this
	// event.
	events.push_back({context.item.empty() ? cScenarioEvent::kGiveItem : cScenarioEvent::kUseItem, context.object,
		context.item, context.position});
	cScenarioCommand::CollectEvents(events, filtered);
}
