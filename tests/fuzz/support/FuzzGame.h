#pragma once
// The game around the minigame and location targets: a hidden window of
// SDL's offscreen driver (no display needed) with its graphics device and
// input manager, the demo content that the content generator wrote at
// build time (ZV2_FUZZ_DEMO) mounted with its texts, fonts and cursors,
// and the in-game windows a location brings up. Made once per process, on
// first use.
//
// A game input is a count of actions (up to kMaxActions), the player's
// input script of three bytes an action (see PlayInput), then the damaged
// content.

#include <cstddef>
#include <cstdint>
#include <string>

class cResource;
class cXmlDocument;
class cXmlNode;

// The host path of the file below the demo folder.
std::string DemoPath(const std::string& relative);

// Starts the game on first use.
void StartFuzzGame();

// One frame as the game runs it: the window's messages, the input poll,
// the scene's input pass and its update.
void FuzzFrame();
// The scene drawn once.
void FuzzDraw();
// Holds every texture loaded so far for the rest of the process: decoding
// the demo's pictures again for every input would take most of its time.
void KeepLoadedTextures();

constexpr size_t kMaxActions = 24;
// Larger inputs are not played: they would only make the run slower.
constexpr size_t kMaxInput = 64 * 1024;

struct sGameInput
{
	std::string content;
	std::string script;
};
sGameInput SplitGameInput(const uint8_t* data, size_t size);
// The count of the script's actions, the script and the content.
std::string JoinGameInput(const std::string& content, const std::string& script);

// Plays the script by synthesised mouse and key events, a frame or two per
// action. Each action is an opcode and two coordinates (x 4 pixels and y 3
// pixels a unit from the top-left of the 1024 by 768 window): a move, a
// click, a drag from the cursor to the point, or a key (x picks it).
void PlayInput(const std::string& script);
// A script that clicks over the middle of the screen, drags, and presses
// Enter and Escape: the seeds' input.
std::string SeedScript();

// The first element of the content read as XML into the document, and its
// "name"; null when the content is no XML with an element.
const cXmlNode* ReadFirstElement(const std::string& content, cXmlDocument& document, std::string& name);

// A resource of the demo replaced in the resource index by another for as
// long as this lives; the demo's comes back afterwards.
class cStandIn
{
public:
	cStandIn(cResource* replaced, cResource* standIn);
	~cStandIn();
	cStandIn(const cStandIn&) = delete;
	cStandIn& operator=(const cStandIn&) = delete;

private:
	cResource* m_replaced;
	cResource* m_standIn;
};

// The element of a resource list in the demo file whose resource has the
// name, as a resource list of its own in the project's XML writing; empty
// when there is none.
std::string DemoResourceList(const std::string& file, const std::string& name);
