// The machine's parts put on their outlines. A part is taken where one
// lies loose, known by the shape it shows while held, carried to its place
// and let go there; one that does not snap in is taken again, turned a
// step and let go again, until it does.

#include "HallPieceSolvers.h"
#include "HallMoves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace
{
// The parts "mashine_1" to "mashine_4": gear, lever, piston and wheel.
const int kParts = 4;
const int kGear = 0, kLever = 1, kPiston = 2, kWheel = 3;
// Every part is drawn in one brass, shaded by its state.
const sRgb kLoose{100, 87, 56};
const sRgb kHeld{146, 120, 61};
const sRgb kInPlace{200, 160, 70};
const int kShadeTolerance = 18;
// A held part is measured, and its turn looked for, within this distance
// of the pointer.
const int kReach = 130;
// Turns that bring a part round to a step it snaps in at.
const int kMostTurns = 12;

// A slow machine's frames advance the game by a tenth of a second at most,
// and a held part follows the pointer only at the next frame.
const auto kFrameLimit = std::chrono::seconds(20);

// The held part centred on the point, as the pixels of its shade within
// reach of the point show it: the part by how far out most of them lie from
// their own middle, or -1 when none is held there. The shape is measured
// around its middle, not the point: a slow game may still draw the part
// where it was taken, a frame behind the pointer, and a part measured from
// a point it is not centred on looks larger than it is. The piston's
// middle lies up to 20 from its place, so "there" is within 30.
int HeldPart(const sScreenshot& shot, sPoint at)
{
	std::vector<sPoint> pixels;
	double sumX = 0, sumY = 0;
	for (int y = at.y - kReach; y <= at.y + kReach; ++y)
		for (int x = at.x - kReach; x <= at.x + kReach; ++x)
			if (IsNear(ColourAt(shot, x, y), kHeld, kShadeTolerance))
			{
				pixels.push_back({x, y});
				sumX += x;
				sumY += y;
			}
	const double count = double(pixels.size());
	if (count < 1000)
		return -1;
	const double middleX = sumX / count, middleY = sumY / count;
	if (std::hypot(middleX - at.x, middleY - at.y) > 30)
		return -1;
	std::vector<double> distances;
	for (const sPoint& pixel : pixels)
		distances.push_back(std::hypot(pixel.x - middleX, pixel.y - middleY));
	const auto most = distances.begin() + long(distances.size() * 95 / 100);
	std::nth_element(distances.begin(), most, distances.end());
	// Measured so: the wheel 46 to 48, the gear 55 to 56, the piston 66 to
	// 71 and the lever 102 to 104.
	return *most < 51 ? kWheel : *most < 61 ? kGear : *most < 86 ? kPiston : kLever;
}

// Some part on the tray shows the held shade.
bool ShowsHeldPart(const sScreenshot& shot, const sScreenBox& tray)
{
	return ShareWhere(shot, tray, [](const sRgb& colour) { return IsNear(colour, kHeld, kShadeTolerance); }) > 0.002;
}

// A point amid a loose part's pixels on the tray.
std::optional<sPoint> FindLoosePart(const sScreenshot& shot, const sScreenBox& tray)
{
	auto loose = [&](int x, int y) { return IsNear(ColourAt(shot, x, y), kLoose, kShadeTolerance); };
	for (int y = tray.top + 4; y < tray.bottom - 4; y += 5)
		for (int x = tray.left + 4; x < tray.right - 4; x += 5)
			if (loose(x, y) && loose(x - 3, y) && loose(x + 3, y) && loose(x, y - 3) && loose(x, y + 3))
				return sPoint{x, y};
	return std::nullopt;
}
}

sMinigameSolver DeviceSolver()
{
	return SolverOnScene("device", [](cGameRun& run, const cScreenLayout& layout) {
		const sScreenBox tray = layout.Box("background");
		// A held part is looked at over the tray's middle.
		const sPoint inspect{tray.CentreX(), tray.CentreY()};
		// Takes the part at the point: the part, once it is drawn where the
		// pointer is; -1 when none shows taken. A click on a part always
		// takes one, so none is a lost click.
		auto take = [&](sPoint at) {
			Tap(run, at);
			run.MoveTo(inspect.x, inspect.y);
			int part = -1;
			if (Eventually([&] { return ShowsHeldPart(run.Capture(), tray); }, kFrameLimit))
				Eventually([&] { return (part = HeldPart(run.Capture(), inspect)) >= 0; }, kFrameLimit);
			return part;
		};
		auto inPlace = [](const sRgb& colour) { return IsNear(colour, kInPlace, 25); };
		std::array<int, kParts> turns{};
		std::array<bool, kParts> placed{};
		int held = -1;
		for (int move = 0; move < kParts * (kMostTurns + 2) &&
			 std::count(placed.begin(), placed.end(), true) < kParts;
			 ++move)
		{
			if (held < 0)
			{
				const std::optional<sPoint> loose = FindLoosePart(run.Capture(), tray);
				if (!loose || (held = take(*loose)) < 0)
					return false;
				continue;
			}
			const std::string part = "mashine_" + std::to_string(held + 1);
			const sPoint place = CentreOf(layout, part);
			run.MoveTo(place.x, place.y);
			if (!Eventually([&] { return HeldPart(run.Capture(), place) >= 0; }, kFrameLimit))
				return false;
			// The first time a part is tried as it was taken, then a step
			// further each time: the turn is seen before the part is let go.
			if (turns[size_t(held)]++ > 0)
			{
				const sScreenshot unturned = run.Capture();
				RightTap(run, place);
				const sScreenBox around{place.x - kReach, place.y - kReach, place.x + kReach, place.y + kReach};
				if (!run.WaitForBoxChange(unturned, around, 0.005, kFrameLimit))
					return false;
			}
			const double before = ShareWhere(run.Capture(), layout.Box(part), inPlace);
			Tap(run, place);
			// Let go: no part shows the held shade any more.
			if (!Eventually([&] { return !ShowsHeldPart(run.Capture(), tray); }, kFrameLimit))
				return false;
			// The last part in place solves the machine: a slow game may draw
			// the victory star over it in the frame that snaps it in, hiding
			// its shade, and then closes, leaving the hall under the pointer.
			const sScreenshot letGo = run.Capture();
			if (ShowsVictoryStar(letGo))
				return std::count(placed.begin(), placed.end(), true) == kParts - 1;
			if (ShareWhere(letGo, layout.Box(part), inPlace) > before + 0.08)
			{
				placed[size_t(held)] = true;
				held = -1;
				continue;
			}
			// Taking it again may take another part that lies under the place.
			if ((held = take(place)) < 0)
				return false;
		}
		return std::count(placed.begin(), placed.end(), true) == kParts && SawVictoryStar(run);
	});
}
