/*
 * Execute and CollectEvents each evaluate Test afresh, so the collection walk follows the objects'
 * present state, not the outcome last stored.
 */
#include "game/commands/cIsEnabled.h"

#include "engine/scene/cSceneObject.h"
#include "game/commands/ConditionBranch.h"

void cIsEnabled::Execute()
{
	m_outcome = ConditionOutcome(Test());
}

void cIsEnabled::CollectEvents(std::vector<cScenarioEvent>& events, bool filtered)
{
	CollectEventsOfBranch(*this, Test(), events, filtered);
}

bool cIsEnabled::Test() const
{
	return VisitNamedObjects([](cSceneObject& object) { return object.IsEnabled(); }, __FILE__, __LINE__);
}
