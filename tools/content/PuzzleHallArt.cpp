/*
 * Builds the puzzle hall, a scene of clickable plinths, one for each row of a single table.
 * WritePuzzleHallContent opens two label painters, then WriteHall draws each object and saves its
 * picture, model and scene entry, and WriteScenario writes what a click on each object leads to.
 * AddPuzzleHallTexts adds the hover tips separately, to a chapter that the caller owns. Scene,
 * scenario and texts are joined only by object names, so all three take them from PlinthName and
 * kExit.
 */
#include "PuzzleHallArt.h"

#include "MinigameArt.h"
#include "PanelArt.h"
#include "PngFile.h"
#include "cContentTree.h"
#include "cImage.h"
#include "cLabelPainter.h"

#include "engine/foundation/cMemoryStream.h"
#include "engine/foundation/cXmlNode.h"
#include "engine/graphics/cModelWriter.h"

#include <cstdio>
#include <string>

namespace
{
const char* const kFolder = "data/locations/";
const char* const kHall = "puzzle_hall";

// Every minigame of the factory's table, in its order, with the name its
// plinth shows the player.
const struct
{
	// Goes unchanged into the scenario's "game" item, and with a prefix into the plinth's object
	// name, so it must be unique in the table.
	const char* minigame;
	const char* title;
} kMinigames[] = {
	{"hammer", "Hammer"}, {"statue", "Statue"}, {"bag", "Bag lock"}, {"connectors", "Circuit"}, {"wire", "Wire"},
	{"key", "Dirty key"}, {"periscope", "Periscope"}, {"platens", "Rollers"}, {"glass", "Glass"}, {"globe", "Globe"},
	{"faces", "Heads"}, {"tower", "Wheel"}, {"triangles", "Gems"}, {"picture", "Picture"}, {"skull", "Lasers"},
	{"device", "Blueprint"}, {"tube", "Flute"}, {"fingers", "Hand"}, {"terminal", "Keypad"}, {"l6_box", "Code box"},
	{"computer", "Computer"}, {"code_enter1", "Plate code"}, {"code_enter2", "Note code"},
	{"l10_terminal", "Buttons"}, {"phone", "Phone"}, {"safe", "Safe"}, {"fan", "Magnet"}, {"lock", "Lock"},
};

// The hover tip over a plinth: short, so that it leaves the next
// plinth's name readable.
const char* const kPlinthTip = "Play";

// The plinths stand in rows of seven below the title, on the 1024 by 768
// screen with y up; each picture hangs below and right of its corner.
const int kColumns = 7;
const float kLeft = 42;
// The 28 entries fill four rows: the last begins at 650 - 3 * 124 = 278 and ends at 168. The
// seventh column ends at 42 + 6 * 136 + 124 = 982, which leaves the same 42 at the right edge as
// at the left.
const float kTop = 650;
const float kPitchX = 136;
const float kPitchY = 124;
const float kPlinthWidth = 124;
const float kPlinthHeight = 110;

// These two share the "hall_" prefix with the plinths, so a minigame called "bg" or "exit" would
// overwrite their files.
const char* const kBackground = "hall_bg";
const char* const kExit = "hall_exit";

// One object of the hall and its picture.
struct sHallObject
{
	// Serves as file name, model name and scene name at once.
	std::string name;
	float x, y, z;
	// The size on the screen, which may differ from the picture's: the 512 by 384 background is
	// stretched to 1024 by 768.
	float width, height;
	cImage image;
};

std::string PlinthName(const char* minigame)
{
	return std::string("hall_") + minigame;
}

void Gradient(cImage& image, const sRgba& top, const sRgba& bottom)
{
	const int height = image.GetHeight();
	for (int y = 0; y < height; ++y)
	{
		// Runs from 0 in the top row to 1 in the bottom one, so the image needs at least two rows
		// or this divides by zero.
		const float t = float(y) / float(height - 1);
		// The subtraction is done in int, so a channel may also fall: halfway from 140 to 95 gives
		// 117.5, cut to 117.
		auto channel = [t](uint8_t from, uint8_t to) { return uint8_t(from + (to - from) * t); };
		image.FillRect(0, y, image.GetWidth(), y + 1,
			{channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b), 255});
	}
}

// A stone hall: the wall with its title, the floor below.
cImage DrawHall(const cLabelPainter& title)
{
	cImage image(512, 384);
	Gradient(image, {70, 60, 90, 255}, {120, 105, 130, 255});
	image.FillRect(0, 330, 512, 384, {90, 80, 70, 255});
	for (int column = 0; column < 512; column += 128)
		image.FillRect(column, 0, column + 6, 330, {55, 45, 70, 255});
	title.Paint(image, "Puzzle Hall", 256, 40, {250, 225, 150, 255});
	return image;
}

// A plinth with a framed panel that names its puzzle.
cImage DrawPlinth(const std::string& label, const cLabelPainter& painter, int index)
{
	cImage image(124, 110);
	// Dark panels, each its own hue, under the white names.
	const sRgba panel{uint8_t(25 + 18 * (index % 5)), uint8_t(35 + 10 * (index % 7)), uint8_t(85 - 6 * (index % 9)), 255};
	image.FillRect(0, 0, 124, 80, {200, 170, 90, 255});
	image.FillRect(5, 5, 119, 75, panel);
	image.FillRect(20, 80, 104, 110, {150, 140, 130, 255});
	image.FillRect(14, 100, 110, 110, {120, 110, 100, 255});
	painter.Paint(image, label, 62, 46, {255, 255, 255, 255});
	return image;
}

cImage DrawDoor(const cLabelPainter& painter)
{
	cImage image(200, 70);
	Gradient(image, {140, 90, 50, 255}, {95, 60, 30, 255});
	image.FillRect(0, 0, 200, 4, {230, 200, 90, 255});
	painter.Paint(image, "Back to the room", 100, 44, {255, 240, 200, 255});
	return image;
}

std::string ModelBytes(const sHallObject& object)
{
	cModel model;
	MakePanelModel({object.name, object.image, object.width, object.height, 1.0f}, model);
	cMemoryStream stream;
	cModelWriter(stream).Write(model);
	// The size is passed explicitly because the model is binary and may contain zero bytes, which
	// would end a plain C string early.
	return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetSize());
}

bool WriteObject(cContentTree& tree, cXmlNode& scene, const sHallObject& object, const char* role)
{
	// An empty result counts as a failed encoding. Files already written stay in the tree when a
	// later step fails.
	const std::string png = EncodePng(object.image);
	if (png.empty() || !tree.WriteFile(kFolder + object.name + ".png", png) ||
		!tree.WriteFile(kFolder + object.name + ".model", ModelBytes(object)))
		return false;
	cXmlNode* element = AddXmlElement(scene, "geometry",
		{{"name", object.name}, {"model", object.name}, {"local", MinigamePlace(object.x, object.y, object.z)}});
	// The role is itself the attribute's name: "background" or "tooltip". The background is also
	// marked "ignore".
	element->AddAttribute(role)->SetValue("true");
	if (std::string(role) == "background")
		element->AddAttribute("ignore")->SetValue("true");
	return true;
}

bool WriteHall(cContentTree& tree, const cLabelPainter& labels, const cLabelPainter& title)
{
	cXmlNode list("resources");
	cXmlNode* scene = AddXmlElement(list, "resource", {{"name", kHall}, {"type", "scene_resource"}});
	if (!WriteObject(tree, *scene, {kBackground, 0, 768, 60, 1024, 768, DrawHall(title)}, "background"))
		return false;
	int index = 0;
	for (const auto& [minigame, title] : kMinigames)
	{
		// Index 9, "globe", falls in column 2 of row 1: x = 42 + 2 * 136 = 314 and y = 650 - 124 =
		// 526. The row relies on integer division.
		const float x = kLeft + kPitchX * float(index % kColumns);
		const float y = kTop - kPitchY * float(index / kColumns);
		// Within this loop "title" is the plinth's text and hides the large painter of the same
		// name, so the small one does the lettering.
		const sHallObject plinth{PlinthName(minigame), x, y, 10, kPlinthWidth, kPlinthHeight,
			DrawPlinth(title, labels, index)};
		if (!WriteObject(tree, *scene, plinth, "tooltip"))
			return false;
		++index;
	}
	if (!WriteObject(tree, *scene, {kExit, 12, 758, 10, 200, 70, DrawDoor(labels)}, "tooltip"))
		return false;
	// Written last, so the list is saved only once every picture and model it names has been.
	return tree.WriteXml(std::string(kFolder) + kHall + ".resource", list);
}

// The hall waits for clicks: a plinth opens its minigame, whatever its
// result, and the door leads back through the map.
bool WriteScenario(cContentTree& tree)
{
	cXmlNode scenario("scenario");
	// The startup state shows the panel and then names "hall", the state that holds the click
	// branches.
	cXmlNode* startup = AddXmlElement(scenario, "state", {{"name", "startup"}});
	cXmlNode* panel = AddXmlElement(*startup, "command", {});
	AddXmlElement(*panel, "item", {{"name", "show_panel"}});
	AddXmlElement(*panel, "state", {{"name", "hall"}});

	cXmlNode* hall = AddXmlElement(scenario, "state", {{"name", "hall"}});
	cXmlNode* click = AddXmlElement(*hall, "click", {});
	for (const auto& plinth : kMinigames)
	{
		// The result must equal the plinth's name in the scene, such as "hall_safe", while the
		// item below takes the bare "safe".
		cXmlNode* game = AddXmlElement(*click, "game", {{"result", PlinthName(plinth.minigame)}});
		AddXmlElement(*game, "item", {{"name", plinth.minigame}});
	}
	cXmlNode* map = AddXmlElement(*click, "command", {{"result", kExit}});
	AddXmlElement(*map, "item", {{"name", "map"}});
	AddXmlElement(*AddXmlElement(*map, "location", {}), "item", {{"name", "location2"}});
	return tree.WriteXml(std::string(kFolder) + kHall + ".xml", scenario);
}
}

bool WritePuzzleHallContent(cContentTree& tree, const std::string& fontFolder)
{
	cLabelPainter labels;
	cLabelPainter title;
	// The chain stops at the first failure, and both fonts must open before anything is drawn.
	if (labels.Open(fontFolder, 15) && title.Open(fontFolder, 30) && WriteHall(tree, labels, title) &&
		WriteScenario(tree))
		return true;
	std::fprintf(stderr, "cannot make the puzzle hall\n");
	return false;
}

void AddPuzzleHallTexts(cXmlNode& chapter)
{
	cXmlNode* section = AddXmlElement(chapter, "group", {{"name", kHall}});
	// Phrases are keyed by object name, so a new table row gets its tip here without further
	// change.
	for (const auto& plinth : kMinigames)
		AddXmlElement(*section, "phrase", {{"name", PlinthName(plinth.minigame)}, {"text", kPlinthTip}});
	AddXmlElement(*section, "phrase", {{"name", kExit}, {"text", "Back to the second room"}});
}
