/*
 * Keeps names and counts in two parallel vectors, filled by ParseItem and read by one index in
 * Test, which Execute and CollectEvents each evaluate afresh.
 */
#include "game/commands/cIsInInventory.h"

#include "engine/foundation/cXmlNode.h"
#include "game/commands/ConditionBranch.h"
#include "game/commands/cObjectListCommand.h"
#include "game/location/cLocationForm.h"

#include <cstdlib>

void cIsInInventory::ParseItem(const cXmlNode& item)
{
	const std::string text = GetXmlAttribute(&item, "name", "");
	// "a#b#2" gives the name "a#b" and the count 2.
	const size_t hash = text.rfind('#');
	m_names.push_back(text.substr(0, hash));
	m_counts.push_back(hash == std::string::npos ? 0 : atoi(text.c_str() + hash + 1));
}

void cIsInInventory::Execute()
{
	m_outcome = ConditionOutcome(Test());
}

void cIsInInventory::CollectEvents(std::vector<cScenarioEvent>& events, bool filtered)
{
	CollectEventsOfBranch(*this, Test(), events, filtered);
}

bool cIsInInventory::Test() const
{
	const cLocationForm* form = GetLocationForm(m_location);
	// Without a location form the first item already fails the test.
	for (size_t i = 0; i < m_names.size(); ++i)
		if (!form || !form->HasInventoryItem(m_names[i], m_counts[i]))
			return false;
	return true;
}
