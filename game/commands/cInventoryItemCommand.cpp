/*
 * Splits an item's text into name and count and has the location form preload the item's model.
 */
#include "game/commands/cInventoryItemCommand.h"

#include "engine/foundation/cXmlNode.h"
#include "game/commands/cObjectListCommand.h"
#include "game/location/cLocationForm.h"
#include "game/play/ItemCount.h"

void cInventoryItemCommand::ParseItem(const cXmlNode& item)
{
	const std::string text = GetXmlAttribute(&item, "name", "");
	const size_t hash = text.find('#');
	// Without "#" the position is npos and substr keeps the whole text.
	m_itemName = text.substr(0, hash);
	m_count = hash == std::string::npos ? 1 : ReadItemCount(m_itemName, text.c_str() + hash + 1);
	if (cLocationForm* form = GetLocationForm(m_location))
		form->PreloadItemModel(m_itemName);
}
