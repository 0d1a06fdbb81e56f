/*
 * Compares a test's outcome, as text, with each child's result to choose which children are
 * collected.
 */
#include "game/commands/ConditionBranch.h"

std::string ConditionOutcome(bool passed)
{
	return passed ? "true" : "false";
}

void CollectEventsOfBranch(const cScenarioCommand& command, bool passed, std::vector<cScenarioEvent>& events, bool filtered)
{
	const std::string value = ConditionOutcome(passed);
	// A child whose result is neither word belongs to no branch.
	for (const std::unique_ptr<cScenarioCommand>& child : command.GetChildren())
		if (child->GetResult() == value)
			child->CollectEvents(events, filtered);
}
