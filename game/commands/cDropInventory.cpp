/*
 * Hands the inherited item name and count to the location form; without a form nothing is taken.
 */
#include "game/commands/cDropInventory.h"

#include "game/commands/cObjectListCommand.h"
#include "game/location/cLocationForm.h"

void cDropInventory::Execute()
{
	if (cLocationForm* form = GetLocationForm(m_location))
		form->RemoveInventoryItem(m_itemName, m_count);
}
