// A location's scene description: the first resource of a resource list
// stands in for the demo's scene of its name, and the demo location of
// that name is built from it with its own scenario, played and ended.

#include "support/FuzzLocationPlay.h"

#include "engine/foundation/cXmlDocument.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cSceneResource.h"

#include <algorithm>

namespace
{
void Run(const uint8_t* data, size_t size)
{
	StartFuzzGame();
	const sGameInput input = SplitGameInput(data, size);
	cXmlDocument document;
	std::string name;
	const cXmlNode* element = ReadFirstElement(input.content, document, name);
	if (!element)
		return;
	const std::vector<std::string>& locations = DemoLocations();
	if (std::find(locations.begin(), locations.end(), name) == locations.end())
		return;
	cSceneResource scene(name, sResourceSource());
	scene.ReadDescription(*element);
	cStandIn standIn(cResourceManager::GetTypeIndex<cSceneResource>().Find(name), &scene);
	cPlayerProgress progress;
	PlayLocation(name, progress, input.script);
}

std::vector<std::string> Seeds()
{
	std::vector<std::string> seeds;
	for (const std::string& name : DemoLocations())
	{
		const std::string file = name == "location2_closeup" ? "location2" : name;
		seeds.push_back(JoinGameInput(DemoResourceList("data/locations/" + file + ".resource", name), SeedScript()));
	}
	return seeds;
}
}

ZV2_FUZZ_TARGET(LocationScene, Run, Seeds)
