#pragma once
// Where a scenario keeps its place between visits of its location: the
// name of the current state and the record its command tree writes of
// itself, both under the location's name. The player's progress is the
// store the game uses.

#include <string>

class cScenarioCommand;

class cScenarioStore
{
public:
	// The stored state name of the location; empty without an entry.
	virtual const std::string& GetLocationStateName(const std::string& location) const = 0;
	virtual void SetLocationStateName(const std::string& location, const std::string& state) = 0;
	// Empties the location's record, creating its entry, and lets the
	// command tree write itself into it; a null command leaves it empty.
	virtual void SaveScenario(const std::string& location, cScenarioCommand* command) = 0;
	// Lets the command tree read the location's record from its start;
	// false when the location has no entry or the record does not fit.
	virtual bool RestoreScenario(const std::string& location, cScenarioCommand* command) = 0;

protected:
	~cScenarioStore() = default;
};
