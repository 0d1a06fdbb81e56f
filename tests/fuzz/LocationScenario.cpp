// A location's scenario: after a first line naming a demo location, the
// scenario XML stands in for that location's, and the location is built
// with its demo scene, played and ended.

#include "support/FuzzLocationPlay.h"

#include "engine/resources/cResourceManager.h"
#include "engine/resources/cXmlResource.h"

#include <algorithm>

namespace
{
void Run(const uint8_t* data, size_t size)
{
	const sGameInput input = SplitGameInput(data, size);
	const size_t lineEnd = input.content.find('\n');
	const std::string name = input.content.substr(0, lineEnd);
	const std::vector<std::string>& locations = DemoLocations();
	if (lineEnd == std::string::npos || std::find(locations.begin(), locations.end(), name) == locations.end())
		return;
	StartFuzzGame();
	const std::string scenario = input.content.substr(lineEnd + 1);
	cXmlResource xml(name, MemorySource(reinterpret_cast<const uint8_t*>(scenario.data()), scenario.size()));
	cStandIn standIn(cResourceManager::GetTypeIndex<cXmlResource>().Find(name), &xml);
	cPlayerProgress progress;
	PlayLocation(name, progress, input.script);
}

std::vector<std::string> Seeds()
{
	std::vector<std::string> seeds;
	for (const std::string& name : DemoLocations())
		seeds.push_back(
			JoinGameInput(name + "\n" + ReadHostFile(DemoPath("data/locations/" + name + ".xml")), SeedScript()));
	return seeds;
}
}

ZV2_FUZZ_TARGET(LocationScenario, Run, Seeds)
