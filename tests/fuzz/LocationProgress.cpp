// A player's saved progress, read as a profile body: the demo location it
// names as the current one is built, restored from it, played and ended,
// and the progress it stores is saved again.

#include "support/FuzzLocationPlay.h"

#include <algorithm>

namespace
{
void Run(const uint8_t* data, size_t size)
{
	const sGameInput input = SplitGameInput(data, size);
	cMemoryStream stream;
	FillStream(stream, reinterpret_cast<const uint8_t*>(input.content.data()), input.content.size());
	cPlayerProgress progress;
	if (!progress.ReadBody(stream))
		return;
	const std::vector<std::string>& locations = DemoLocations();
	if (std::find(locations.begin(), locations.end(), progress.currentLocation) == locations.end())
		return;
	PlayLocation(progress.currentLocation, progress, input.script);
	progress.Save();
}

// Each demo location as the seed's input leaves it.
std::vector<std::string> Seeds()
{
	std::vector<std::string> seeds;
	for (const std::string& name : DemoLocations())
		seeds.push_back(JoinGameInput(PlayedProgress(name), SeedScript()));
	return seeds;
}
}

ZV2_FUZZ_TARGET(LocationProgress, Run, Seeds)
