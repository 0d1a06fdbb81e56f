#include "HallClickSolvers.h"

#include "HallMoves.h"

#include "game/minigames/PeriscopeRoute.h"
#include "game/minigames/cMinigameBag.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// A click is taken once anything of the box changes.
const double kAnyChange = 0.01;

std::string Numbered(const std::string& stem, int number)
{
	return stem + std::to_string(number);
}

// Clicks the object once: its box changes.
bool ClickObject(const cGameRun& run, const cScreenLayout& layout, const std::string& path)
{
	return run.ClickAndAwaitChange(layout, path, kAnyChange);
}
}

// The five feathers, then the head, then both arms. The statue takes no
// touch while a part's glow plays: the next part is clicked once the
// whole statue is still (a loaded game's glow lasts several long frames).
bool PlayStatue(cGameRun& run, const cScreenLayout& layout)
{
	std::vector<std::string> parts;
	for (int feather = 1; feather <= 5; ++feather)
		parts.push_back("body/" + std::to_string(feather) + "_pero");
	for (const char* part : {"body/head", "body/l_arm", "body/r_arm"})
		parts.push_back(part);
	sScreenBox statue = layout.Box(parts.front());
	for (const std::string& part : parts)
		statue = Around(statue, layout.Box(part));
	for (const std::string& part : parts)
	{
		if (!ClickObject(run, layout, part))
			return false;
		run.WaitForBoxStill(statue, 250ms, 20s);
	}
	return SawVictoryStar(run);
}

// Each wheel, which starts at six, clicked on to the number the tag shows.
bool PlayBag(cGameRun& run, const cScreenLayout& layout)
{
	const char* const wheels[cMinigameBag::kWheels] = {"code_1", "code_2", "code_3", "code_4", "code_6", "code_7"};
	for (int wheel = 0; wheel < cMinigameBag::kWheels; ++wheel)
		for (int turn = 0; turn < cMinigameBag::kCombination[wheel]; ++turn)
			if (!ClickObject(run, layout, wheels[wheel]))
				return false;
	return SawVictoryStar(run);
}

// Three clicks with the pliers, each seen in their jab. The wire wins
// without the star: the solve is seen in the window closing by itself.
bool PlayWire(cGameRun& run, const cScreenLayout& layout)
{
	const sScreenshot open = run.Capture();
	const sScreenBox pliers = layout.Box("pliers");
	for (int cut = 0; cut < 3; ++cut)
		if (!run.ClickAndAwaitChange(pliers.CentreX(), pliers.CentreY(), pliers, kAnyChange))
			return false;
	return ClosesByItself(run, open, layout.Box("border/close"));
}

// The route the chart marks, stepped along with the arrow buttons; each
// step waits for the view to have moved.
bool PlayPeriscope(cGameRun& run, const cScreenLayout& layout)
{
	const sScreenBox view = layout.Box("scope");
	for (size_t step = 1; step < std::size(kPeriscopeRoute); ++step)
	{
		const int up = kPeriscopeRoute[step].u - kPeriscopeRoute[step - 1].u;
		const int right = kPeriscopeRoute[step].r - kPeriscopeRoute[step - 1].r;
		const char* button = up > 0 ? "button_up" : up < 0 ? "button_down" : right > 0 ? "button_right" : "button_left";
		const sScreenBox box = layout.Box(button);
		if (!layout.Has(button) || !run.ClickAndAwaitChange(box.CentreX(), box.CentreY(), view, kAnyChange))
			return false;
	}
	return SawVictoryStar(run);
}

namespace
{
// The platens' rollers: which one flashes warm as it turns.
class cRollers
{
public:
	explicit cRollers(const cScreenLayout& layout)
	{
		for (int roller = 1; layout.Has(Numbered("walik_", roller)); ++roller)
		{
			const sScreenBox box = layout.Box(Numbered("walik_", roller));
			m_boxes.push_back(box);
			// The top of the roller, clear of the pointer that clicks its middle.
			m_patches.push_back({box.left + 10, box.top + 4, box.right - 10, box.top + 34});
		}
		m_rest.assign(m_boxes.size(), 0);
		if (!m_patches.empty())
			m_strip = m_patches.front();
		for (const sScreenBox& patch : m_patches)
			m_strip = Around(m_strip, patch);
	}

	// The screen's look at the rollers: a flash of a loaded machine may
	// pass between two captures of the whole window.
	sScreenshot Look(const cGameRun& run) const { return run.CaptureBox(m_strip); }

	size_t Count() const { return m_boxes.size(); }
	const sScreenBox& Box(size_t roller) const { return m_boxes[roller]; }

	// The roller flashing on the picture; -1 for none. The flash takes the
	// blue out of the wood.
	int Lit(const sScreenshot& shot) const
	{
		int lit = -1;
		double lowest = 0.25;
		for (size_t roller = 0; roller < m_patches.size(); ++roller)
		{
			const double share = BlueShare(shot, m_patches[roller]);
			if (share < lowest)
			{
				lowest = share;
				lit = int(roller);
			}
		}
		return lit;
	}

	// Every roller shows its wood at rest, its turn fully over: the game
	// takes clicks again only then, and a roller near the end of its turn
	// no longer counts as lit. Each roller's resting look is the bluest
	// one seen.
	bool AtRest(const sScreenshot& shot) const
	{
		bool rest = true;
		for (size_t roller = 0; roller < m_patches.size(); ++roller)
		{
			const double share = BlueShare(shot, m_patches[roller]);
			m_rest[roller] = std::max(m_rest[roller], share);
			rest = rest && share >= m_rest[roller] * 0.97;
		}
		return rest;
	}

private:
	static double BlueShare(const sScreenshot& shot, const sScreenBox& patch)
	{
		double red = 0, blue = 0;
		for (int y = patch.top; y < patch.bottom; y += 2)
			for (int x = patch.left; x < patch.right; x += 2)
			{
				const sRgb pixel = ColourAt(shot, x, y);
				red += pixel.r;
				blue += pixel.b;
			}
		return red > 0 ? blue / red : 1;
	}

	std::vector<sScreenBox> m_boxes;
	std::vector<sScreenBox> m_patches;
	mutable std::vector<double> m_rest;
	sScreenBox m_strip{};
};

// The notes the rollers play, as far as the count; empty when the melody
// does not come. A slow machine plays it slowly: its frames advance the
// game by a tenth of a second at most.
std::vector<int> Listen(const cGameRun& run, const cRollers& rollers, size_t notes)
{
	std::vector<int> melody;
	const auto start = std::chrono::steady_clock::now();
	while (melody.size() < notes && std::chrono::steady_clock::now() - start < 60s)
	{
		// No note comes twice in a row.
		const sScreenshot shot = rollers.Look(run);
		rollers.AtRest(shot);
		const int lit = rollers.Lit(shot);
		if (lit >= 0 && (melody.empty() || melody.back() != lit))
			melody.push_back(lit);
	}
	if (melody.size() < notes)
		melody.clear();
	// The last note's turn ends before the rollers take clicks.
	Eventually([&] { return rollers.AtRest(rollers.Look(run)); }, 20s);
	return melody;
}
}

// Five melodies of two to six notes, each listened to (the rollers flash
// as they play) and repeated on the rollers.
bool PlayPlatens(cGameRun& run, const cScreenLayout& layout)
{
	const cRollers rollers(layout);
	if (!rollers.Count())
		return false;
	run.ParkPointer();
	for (size_t notes = 2; notes <= 6; ++notes)
	{
		const std::vector<int> melody = Listen(run, rollers, notes);
		if (melody.empty())
			return false;
		for (size_t note = 0; note < melody.size(); ++note)
		{
			const int roller = melody[note];
			const sScreenBox& box = rollers.Box(size_t(roller));
			// The last note solves the puzzle at once: the victory's star,
			// which shows only for a while and may cover the roller, is
			// looked for at once.
			const bool last = notes == 6 && note + 1 == melody.size();
			// The game takes the press. The roller's flash lasts a fifth of
			// a second of the game's time: it is watched for from the press
			// on, and the button let go once it is seen, since a loaded
			// machine can take longer than the flash to finish a click.
			run.RestPointerAt(box.CentreX(), box.bottom - 20);
			run.SetLeftButton(true);
			const bool turned = last || Eventually([&] { return rollers.Lit(rollers.Look(run)) == roller; }, 20s);
			run.SetLeftButton(false);
			if (last)
				break;
			if (!turned || !Eventually([&] { return rollers.AtRest(rollers.Look(run)); }, 20s))
				return false;
		}
		run.ParkPointer();
	}
	return SawVictoryStar(run);
}

namespace
{
// A hovered ring of glass is shaded dark as a whole.
bool IsShadedGlass(const sRgb& colour)
{
	return std::max({colour.r, colour.g, colour.b}) < 100;
}
}

// The pane broken ring by ring from the outside in. Each ring is clicked
// once the pointer resting on it has shaded it: the game shades the ring
// it takes a click on, and only once the break before has played. A broken
// ring looks much like a shaded one, so a break is seen in the next ring's
// shade, which comes only after it: the fade in between passes unseen by a
// loaded machine's slow captures. The glass wins without the star: the
// last break is seen in the window closing by itself.
bool PlayGlass(cGameRun& run, const cScreenLayout& layout)
{
	const sScreenshot open = run.Capture();
	for (int ring = 1; ring <= 9; ++ring)
	{
		const std::string piece = "glass_" + std::to_string(ring) + "_1";
		if (!layout.Has(piece))
			return false;
		const sScreenBox box = layout.Box(piece);
		run.RestPointerAt(box.CentreX(), box.CentreY());
		if (!AwaitShare(run, box, 0.8, IsShadedGlass, 20s))
			return false;
		Tap(run, {box.CentreX(), box.CentreY()});
	}
	// The last fade and the second before the win pass slowly on a loaded
	// machine.
	return ClosesByItself(run, open, layout.Box("border/close"), 20s);
}
