// A minigame's scene description: the first resource of a resource list
// stands in for the demo's scene of its name, and the minigame factory
// builds the minigame of that name from it. The minigame is shown, played
// by mouse and keys, drawn, closed and deleted.

#include "support/FuzzGame.h"
#include "support/FuzzTarget.h"

#include "engine/foundation/cXmlDocument.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cCameraObject.h"
#include "engine/scene/cSceneManager.h"
#include "engine/scene/cSceneResource.h"
#include "game/minigames/cMinigame.h"
#include "game/minigames/cMinigameFactory.h"

#include <filesystem>

namespace
{
// Frames a closing window gets to reach its end.
constexpr int kClosingFrames = 20;

void Run(const uint8_t* data, size_t size)
{
	StartFuzzGame();
	const sGameInput input = SplitGameInput(data, size);
	cXmlDocument document;
	std::string name;
	const cXmlNode* element = ReadFirstElement(input.content, document, name);
	if (!element)
		return;
	cSceneResource scene(name, sResourceSource());
	scene.ReadDescription(*element);
	cStandIn standIn(cResourceManager::GetTypeIndex<cSceneResource>().Find(name), &scene);

	cSceneManager* manager = cSceneManager::GetInstance();
	cMinigame* game = cMinigameFactory::GetInstance()->Create(name, manager->GetDefaultCamera());
	if (!game)
		return;
	game->Show();
	PlayInput(input.script);
	FuzzDraw();
	KeepLoadedTextures();
	game->Hide();
	for (int frame = 0; frame < kClosingFrames && game->GetState() != cGameWindow::kClosed; ++frame)
		FuzzFrame();
	delete game;
	while (cSceneObject* modal = manager->GetTopModal())
		manager->SetModal(modal, false);
}

// Each minigame of the factory's table on its demo scene.
std::vector<std::string> Seeds()
{
	StartFuzzGame();
	const cMinigameFactory::tRegistry& registry = cMinigameFactory::GetInstance()->GetRegistry();
	std::vector<std::string> seeds;
	for (int index = 0; !registry.GetName(index).empty(); ++index)
		for (const auto& file : std::filesystem::directory_iterator(DemoPath("data/minigames")))
		{
			if (file.path().extension() != ".resource")
				continue;
			const std::string list =
				DemoResourceList("data/minigames/" + file.path().filename().string(), registry.GetName(index));
			if (!list.empty())
				seeds.push_back(JoinGameInput(list, SeedScript()));
		}
	return seeds;
}
}

ZV2_FUZZ_TARGET(Minigame, Run, Seeds)
