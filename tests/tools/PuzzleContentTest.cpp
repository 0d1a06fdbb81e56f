// The demo's minigames (platens, tube, hammer, wire, statue, the code
// locks, keypads and computer): each scene is made
// by the factory from the generated content with every piece, clip, sound
// and description it needs, and drawn inside its frame (screenshots
// beside the test program); the keypads' digits and the computer's texts
// stand where they are read, each clear of the others.

#include "../engine/foundation/ChildProcess.h"
#include "../engine/foundation/TempFolder.h"
#include "../engine/graphics/ScreenshotSupport.h"
#include "ContentTestSupport.h"
#include "GameProcess.h"

#include "engine/foundation/SettingsStartup.h"
#include "engine/foundation/cLog.h"
#include "engine/graphics/GraphicsResourceTypes.h"
#include "engine/resources/cResourceManager.h"
#include "engine/resources/cTextManager.h"
#include "engine/resources/cXmlResource.h"
#include "engine/scene/cCameraObject.h"
#include "engine/scene/cSceneManager.h"
#include "engine/graphics/sTextLayout.h"
#include "engine/scene/cVisual.h"
#include "engine/sound/cSoundResource.h"
#include "game/minigames/MinigameEffect.h"
#include "game/minigames/cMinigame.h"
#include "game/minigames/cMinigameComputer.h"
#include "game/minigames/cMinigameFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/wait.h>

namespace
{
sPixels Draw()
{
	cGraphics* graphics = cGraphics::GetInstance();
	graphics->BeginScene();
	cSceneManager::GetInstance()->Render();
	sPixels pixels = ReadBackBuffer();
	graphics->EndScene();
	return pixels;
}

// The pixel at (x, y) of the 1024 by 768 screen, y up, without alpha.
D3DCOLOR At(const sPixels& pixels, int x, int y)
{
	return pixels.At(UINT(x), pixels.height - 1 - UINT(y)) & 0xFFFFFF;
}

struct sPuzzle
{
	const char* name;
	// Pieces the minigame looks up, and a point where a piece is drawn.
	std::vector<const char*> pieces;
	int x, y;
	// Clips played on the whole minigame that must exist.
	std::vector<const char*> clips;
	// Pieces drawn over others, each with the one it covers: it lies
	// nearer, as the order of pieces at one depth is not defined.
	std::vector<std::pair<const char*, const char*>> covers = {};
};

// The box of a piece's lit pixels, y up, ends included; empty when it draws nothing.
struct sDrawnBox
{
	int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;

	bool IsEmpty() const { return right < 0; }
	// The box grown by the margin on every side.
	sDrawnBox Grown(int margin) const { return {left - margin, bottom - margin, right + margin, top + margin}; }
	bool Holds(const sDrawnBox& inner) const
	{
		return inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
	}
	bool Meets(const sDrawnBox& other) const
	{
		return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
	}
};

std::ostream& operator<<(std::ostream& out, const sDrawnBox& box)
{
	return out << "(" << box.left << ", " << box.bottom << ") to (" << box.right << ", " << box.top << ")";
}

// The screen with only the game's child drawn, the others hidden for the draw.
sPixels DrawAlone(cMinigame& game, const std::string& piece)
{
	std::vector<std::pair<cSceneObject*, bool>> shown;
	for (cSceneObject* child : game.GetChildList().GetChildren())
	{
		shown.emplace_back(child, child->IsVisible());
		child->SetVisible(child->GetName() == piece && child->IsVisible());
	}
	const sPixels pixels = DrawScene();
	for (const auto& [child, visible] : shown)
		child->SetVisible(visible);
	return pixels;
}

// The box of the pixels within the region where the test holds.
sDrawnBox BoxWhere(const sPixels& pixels, const std::function<bool(D3DCOLOR)>& test,
	const sDrawnBox& region = {0, 0, 1023, 767})
{
	sDrawnBox box;
	for (int y = region.bottom; y <= region.top; ++y)
		for (int x = region.left; x <= region.right; ++x)
			if (test(PixelAt(pixels, x, y)))
				box = {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x), std::max(box.top, y)};
	return box;
}

sDrawnBox DrawnBox(cMinigame& game, const std::string& piece)
{
	return BoxWhere(DrawAlone(game, piece), [](D3DCOLOR colour) { return colour != 0; });
}

void SetText(cMinigame& game, const std::string& piece, const std::string& text)
{
	game.GetChildList().FindChild(piece)->GetProperties().SetProperty("text", text);
}

// The screen with the generated data, its texts and the game's fonts.
cCameraObject* StartScreenWithTexts()
{
	cCameraObject* screen = StartContentScreen();
	RegisterGameFonts();
	cResourceManager::GetInstance()->AddSource("localization");
	cTextManager::GetInstance()->LoadFromXml(cResourceHandle(cResourceManager::GetResourceByName<cXmlResource>("strings")));
	return screen;
}

std::unique_ptr<cMinigame> Shown(const char* name, cCameraObject* screen)
{
	std::unique_ptr<cMinigame> game(cMinigameFactory::GetInstance()->Create(name, screen));
	if (game)
		ShowForASecond(game.get());
	return game;
}
}

TEST(PuzzleContent, EveryMinigameIsBuiltFromItsSceneAndDrawnInItsFrame)
{
	cTempFolder folder;
	ASSERT_TRUE(GenerateContent(folder.Work()));
	RunInChild([] {
		StartSettingsAndLog("zv2");
		StartGraphics(1024, 768);
		cSceneManager* scene = cSceneManager::GetInstance();
		RegisterGraphicsResourceTypes();
		cSoundResource::RegisterType(*cResourceManager::GetInstance());
		cResourceManager::GetInstance()->AddSource("data");
		cResourceManager::GetInstance()->AddSource("localization");
		cTextManager::GetInstance()->LoadFromXml(
			cResourceHandle(cResourceManager::GetResourceByName<cXmlResource>("strings")));
		cCameraObject* screen = scene->GetDefaultCamera();
		SetScreenCamera(screen->GetCamera());
		screen->GetCamera().SetDepthTest(false);
		CreateMinigameEffect();
		const std::string strings = cTempFolder::ReadFile("localization/strings.xml");

		const sPuzzle puzzles[] = {
			{ "platens", { "walik_6", "lamp_green_5", "lamp_red_5" }, 254, 320, { "wal1", "fadeon" } },
			{ "tube", { "kapan_off_5", "kapan_on_5", "open_5" }, 295, 330, { "klapan_5_on_fadein", "open_5_on", "key" } },
			{ "hammer", { "bg", "strike", "molotok/emiter", "indicator_sign" }, 490, 250,
				{ "down", "hit1", "hit6", "break7", "shake", "strike" },
				{ { "cracks_1", "bg" }, { "cracks_7", "bg" }, { "dust", "cracks_7" }, { "molotok", "dust" },
					{ "needle", "scale" } } },
			{ "wire", { "strand_3", "pliers" }, 500, 362, { "hit3", "break3" } },
			{ "statue", { "body/1_pero", "body/head", "body/l_arm", "body/r_arm" }, 390, 300,
				{ "5_pero_hit1", "r_arm_hit1", "open_doors" } },
			{ "bag", { "code_1", "code_7", "code_7/digit_6", "lid", "clue" }, 297, 320, { "hit1", "hit6", "open" } },
			{ "code_enter1", { "square", "vall_3", "vall_3/digit_10" }, 200, 200, { "hit10" } },
			{ "code_enter2", { "okno", "vall_3", "clue" }, 200, 200, { "hit10" } },
			{ "l6_box", { "button_0", "button_9", "button_p", "button_on", "code4" }, 290, 530, {} },
			{ "terminal", { "button0", "button9", "code5" }, 290, 530, { "correct", "mistake" } },
			{ "l10_terminal", { "button_0", "button_9", "button_in", "button_number" }, 290, 530, {} },
			{ "computer", { "word21", "symbols3", "word_select3", "symbols_text3", "attempts_number" }, 200, 300,
				{ "success", "failure" } },
		};
		for (const sPuzzle& puzzle : puzzles)
		{
			std::unique_ptr<cMinigame> game(cMinigameFactory::GetInstance()->Create(puzzle.name, screen));
			ASSERT_NE(game, nullptr) << puzzle.name;
			game->GetTransform().SetLocalMatrix(cMatrix().MakeTranslation(cVector3d(0, 0, -500)));
			cChildList& children = game->GetChildList();
			ASSERT_NE(game->GetBorder(), nullptr) << puzzle.name;
			EXPECT_NE(strings.find(std::string("name=\"") + puzzle.name + "\""), std::string::npos) << "its description";
			for (const char* piece : puzzle.pieces)
				EXPECT_NE(children.FindByPath(piece), nullptr) << puzzle.name << " " << piece;
			for (const char* clip : puzzle.clips)
				EXPECT_GT(game->GetMotions().GetLengthByName(clip), 0.0f) << puzzle.name << " " << clip;
			game->Show();
			for (int i = 0; i < 10; ++i)
				scene->Update(0.1f);
			auto depthOf = [&](const char* piece) { return children.FindByPath(piece)->GetTransform().GetWorldMatrix()._43; };
			for (const auto& [front, back] : puzzle.covers)
				EXPECT_LT(depthOf(front), depthOf(back)) << puzzle.name << " " << front << " over " << back;
			const sPixels pixels = Draw();
			WriteScreenshot(std::string("demo_") + puzzle.name, pixels);
			EXPECT_NE(At(pixels, puzzle.x, puzzle.y), 0u) << puzzle.name;
			EXPECT_EQ(At(pixels, 100, 400), 0u) << "outside the frame";
			game->Hide();
			for (int i = 0; i < 10; ++i)
				scene->Update(0.1f);
		}

		const std::string log = cTempFolder::ReadFile(cLog::GetInstance()->GetFilePath());
		for (const char* missing : { "scene_resource[", "model[", "texture[", "motion[", "sound[", "has no", "valves", " of the " })
			EXPECT_EQ(log.find(missing), std::string::npos) << missing << "\n" << log;
	});
}

TEST(PuzzleContent, TheKeypadsDigitsStandInsideTheirDisplay)
{
	cTempFolder folder;
	ASSERT_TRUE(GenerateContent(folder.Work()));
	RunInChild([] {
		cCameraObject* screen = StartScreenWithTexts();
		const std::pair<const char*, std::vector<const char*>> keypads[] = {
			{ "l6_box", { "code1", "code2", "code3", "code4" } },
			{ "terminal", { "code0", "code1", "code2", "code3", "code4", "code5" } },
		};
		for (const auto& [name, digits] : keypads)
		{
			std::unique_ptr<cMinigame> game = Shown(name, screen);
			ASSERT_NE(game, nullptr) << name;
			// The display's face, within its dark rim.
			const sDrawnBox display = DrawnBox(*game, "display").Grown(-4);
			ASSERT_FALSE(display.IsEmpty()) << name;
			for (const char* digit : digits)
			{
				SetText(*game, digit, "8");
				const sDrawnBox drawn = DrawnBox(*game, digit);
				EXPECT_FALSE(drawn.IsEmpty()) << name << " " << digit;
				EXPECT_TRUE(display.Holds(drawn)) << name << " " << digit << " drawn " << drawn << ", the display " << display;
			}
			WriteScreenshot(std::string("demo_") + name + "_digits", DrawScene());
			game->Hide();
		}
	});
}

TEST(PuzzleContent, TheComputersLabelsShowTheirWholeTextClearOfTheWordsAndAnswers)
{
	cTempFolder folder;
	ASSERT_TRUE(GenerateContent(folder.Work()));
	RunInChild([] {
		cCameraObject* screen = StartScreenWithTexts();
		std::unique_ptr<cMinigame> game = Shown("computer", screen);
		ASSERT_NE(game, nullptr);
		// Every word and answer row shows the widest of the words, and the widest count.
		cSceneObject* first = game->GetChildList().FindChild("word1");
		std::string widest;
		float most = -1;
		for (int number = 1; number <= 50; ++number)
		{
			const std::wstring wide = cTextManager::GetInstance()->GetText("minigame\\parol_word" + std::to_string(number));
			first->GetProperties().SetWideProperty("text", wide);
			const sTextLayout& layout = *first->GetVisual()->GetTextLayout();
			if (layout.bounds.max.x - layout.bounds.min.x > most)
				most = layout.bounds.max.x - layout.bounds.min.x, widest = std::string(wide.begin(), wide.end());
		}
		std::vector<std::string> pieces = { "attempts_label", "attempts_number" };
		for (int word = 1; word <= cMinigameComputer::kWords; ++word)
		{
			pieces.push_back("word" + std::to_string(word));
			SetText(*game, pieces.back(), widest);
		}
		for (int row = 1; row <= 3; ++row)
		{
			const std::string number = std::to_string(row);
			SetText(*game, "word_select" + number, widest);
			SetText(*game, "symbols" + number, "7/7");
			game->GetChildList().FindChild("symbols_text" + number)->SetVisible(true);
			pieces.insert(pieces.end(), { "word_select" + number, "symbols_text" + number, "symbols" + number });
		}
		cSceneManager::GetInstance()->Update(0.1f);
		WriteScreenshot("demo_computer_rows", DrawScene());

		std::vector<sDrawnBox> boxes;
		for (const std::string& piece : pieces)
		{
			boxes.push_back(DrawnBox(*game, piece));
			EXPECT_FALSE(boxes.back().IsEmpty()) << piece;
		}
		// Two pixels of the background at the least between any two.
		for (size_t a = 0; a < pieces.size(); ++a)
			for (size_t b = a + 1; b < pieces.size(); ++b)
				EXPECT_FALSE(boxes[a].Grown(1).Meets(boxes[b].Grown(1)))
					<< pieces[a] << " " << boxes[a] << " meets " << pieces[b] << " " << boxes[b];

		// A label's lettering keeps off the ends of its face, inside its rim
		// (which the drawing blurs a little): a text wider than the label is
		// cut there.
		for (const char* label : { "symbols_text1", "attempts_label" })
		{
			const sPixels pixels = DrawAlone(*game, label);
			const sDrawnBox face = DrawnBox(*game, label).Grown(-6);
			const sDrawnBox lettering = BoxWhere(pixels, [](D3DCOLOR colour) { return (colour >> 8 & 0xFF) > 90; }, face);
			ASSERT_FALSE(lettering.IsEmpty()) << label;
			EXPECT_GE(lettering.left, face.left + 2) << label << " cut at its left end: " << lettering << " on " << face;
			EXPECT_LE(lettering.right, face.right - 2) << label << " cut at its right end: " << lettering << " on " << face;
		}
		game->Hide();
	});
}
