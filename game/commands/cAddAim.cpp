/*
 * Gathers aims during parsing and hands them to the location form on execution.
 */
#include "game/commands/cAddAim.h"

#include "engine/foundation/cXmlNode.h"
#include "game/commands/cObjectListCommand.h"
#include "game/location/cLocationForm.h"

#include <cstdlib>

void cAddAim::ParseItem(const cXmlNode& item)
{
	// atoi yields 0 for text without a leading number: "12" gives 12, "x" gives 0.
	m_aims.emplace_back(GetXmlAttribute(&item, "name", ""), atoi(GetXmlAttribute(&item, "arg", "0").c_str()));
}

void cAddAim::Execute()
{
	if (cLocationForm* form = GetLocationForm(m_location))
		for (const auto& [name, argument] : m_aims)
			form->AddAim(name, argument);
}
