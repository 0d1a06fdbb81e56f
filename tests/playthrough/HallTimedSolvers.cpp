// The hammer and the key: the hammer's swings held for a time worked out
// from the needle's speed on the screen, the key's cloth dragged to and
// fro over the dirt.

#include "HallMoves.h"
#include "HallTimedSolvers.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using tClock = std::chrono::steady_clock;

const sRgb kPaper{245, 235, 210};
const sRgb kGoodZone{70, 190, 80};
const sRgb kCrackInk{30, 25, 20};

double SecondsSince(tClock::time_point start)
{
	return std::chrono::duration<double>(tClock::now() - start).count();
}

int Area(const sScreenBox& box)
{
	return (box.right - box.left) * (box.bottom - box.top);
}

// The share of the stone that its cracks cover.
double CrackShare(const sScreenshot& shot, const sScreenBox& stone)
{
	return ShareWhere(shot, stone, [](const sRgb& colour) { return IsNear(colour, kCrackInk, 20); });
}

// Rows of the screen, top to bottom.
struct sRowSpan
{
	double top = -1, bottom = -1;

	bool Seen() const { return top >= 0; }
	double Middle() const { return (top + bottom) / 2; }
};

// The hammer's power scale: the needle climbs it from its rest as the
// swing gathers power; a release in the green zone is a good strike.
class cPowerScale
{
public:
	explicit cPowerScale(const cScreenLayout& layout) : m_scale(layout.Box("scale")), m_needle(layout.Box("needle")) {}

	double RestY() const { return m_needle.CentreY(); }
	double TopY() const { return m_scale.top; }

	// The needle's middle row now; -1 when it is not seen. Only the needle's
	// column is captured: quick enough to see each frame of a slow game.
	double NeedleY(const cGameRun& run) const
	{
		const int x = m_needle.CentreX();
		return Rows(run.CaptureBox({x, RowsTop(), x + 1, m_needle.bottom + 1}), x, kPaper).Middle();
	}

	// The rows of the scale's green zone.
	sRowSpan GoodRows(const sScreenshot& shot) const
	{
		return Rows(shot, m_scale.left + 10, kGoodZone);
	}

private:
	// The highest row the needle's middle may reach.
	int RowsTop() const { return m_scale.top - m_needle.bottom + m_needle.top; }

	sRowSpan Rows(const sScreenshot& shot, int x, const sRgb& colour) const
	{
		sRowSpan span;
		for (int y = RowsTop(); y <= m_needle.bottom; ++y)
			if (IsNear(ColourAt(shot, x, y), colour, 30))
			{
				if (!span.Seen())
					span.top = y;
				span.bottom = y;
			}
		return span;
	}

	sScreenBox m_scale;
	sScreenBox m_needle;
};

double Median(std::vector<double> values)
{
	if (values.empty())
		return 0;
	std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
	return values[values.size() / 2];
}

// How the needle climbed in a measuring swing.
struct sNeedleMotion
{
	// Rows a second, from a line fitted through the rows seen; 0 when it
	// was not seen to move.
	double speed = 0;
	// Rows a frame and seconds between frames, when the captures were quick
	// enough to see each of the game's frames (a slow or busy machine);
	// 0 otherwise.
	double step = 0;
	double period = 0;
};

// Rows a second from a line fitted through (seconds, row) samples.
double FittedSpeed(const std::vector<std::pair<double, double>>& samples)
{
	double meanT = 0, meanY = 0;
	for (const auto& [t, y] : samples)
	{
		meanT += t / double(samples.size());
		meanY += y / double(samples.size());
	}
	double covariance = 0, variance = 0;
	for (const auto& [t, y] : samples)
	{
		covariance += (t - meanT) * (y - meanY);
		variance += (t - meanT) * (t - meanT);
	}
	return variance > 0 ? -covariance / variance : 0;
}

// Holds the button and follows the needle up the scale; lets go near its
// top (a strike too hard).
sNeedleMotion MeasureNeedle(const cGameRun& run, const cPowerScale& scale)
{
	// Seconds since the press, and the needle's row then; the rows where
	// the needle was first seen at a new place, and the captures' lengths.
	std::vector<std::pair<double, double>> samples, moves;
	std::vector<double> captureSeconds;
	const auto start = tClock::now();
	run.SetLeftButton(true);
	while (SecondsSince(start) < 4)
	{
		const double before = SecondsSince(start);
		const double y = scale.NeedleY(run);
		captureSeconds.push_back(SecondsSince(start) - before);
		if (y < 0 || y > scale.RestY() - 8)
			continue;
		if (y < scale.TopY() + 40)
			break;
		if (samples.empty() || std::abs(y - samples.back().second) >= 1)
			moves.emplace_back(before, y);
		samples.emplace_back((before + SecondsSince(start)) / 2, y);
	}
	run.SetLeftButton(false);
	sNeedleMotion motion;
	motion.speed = FittedSpeed(samples);
	std::vector<double> gaps, steps;
	for (size_t i = 1; i < moves.size(); ++i)
	{
		gaps.push_back(moves[i].first - moves[i - 1].first);
		steps.push_back(moves[i - 1].second - moves[i].second);
	}
	// Frames are told apart when the captures are quicker than the frames.
	if (gaps.size() >= 2 && Median(gaps) > 1.5 * Median(captureSeconds))
	{
		motion.step = Median(steps);
		motion.period = Median(gaps);
	}
	return motion;
}

// The highest row the needle reaches after the release, as seen while it
// falls back within the time, or -1 when it was not seen.
double PeakAfterRelease(const cGameRun& run, const cPowerScale& scale, double seconds)
{
	double peak = -1;
	const auto released = tClock::now();
	while (SecondsSince(released) < seconds)
	{
		const double y = scale.NeedleY(run);
		if (y >= 0 && (peak < 0 || y < peak))
			peak = y;
	}
	return peak;
}

// Holds the button for the time and lets go; the peak as above.
double Swing(const cGameRun& run, const cPowerScale& scale, double seconds)
{
	run.SetLeftButton(true);
	std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
	run.SetLeftButton(false);
	return PeakAfterRelease(run, scale, 0.2);
}

// The frames of power a swing gathers when it is held for whole frames:
// each frame's power is the same when the frames are long. One frame when
// it is enough (a press and a release made within one frame); otherwise
// a count whose one less is good too, as a release may reach the game a
// frame early.
int FramesToHold(double step, double near, double far)
{
	auto good = [&](int frames) { return frames >= 1 && frames * step >= near && frames * step <= far; };
	if (good(1))
		return 1;
	const double middle = (near + far) / 2;
	int best = std::max(1, int(std::lround(middle / step)));
	for (int frames = 3; frames * step <= far; ++frames)
		if (good(frames) && good(frames - 1) &&
			(!good(best) || !good(best - 1) || std::abs(frames * step - middle) < std::abs(best * step - middle)))
			best = frames;
	return best;
}

// Holds the button for the frames and lets go. The game draws the needle
// a frame behind the power, and reads the next frame's input before the
// screen shows this one: the release is made once the needle shows two
// frames fewer.
double SwingForFrames(const cGameRun& run, const cPowerScale& scale, const sNeedleMotion& motion, int frames)
{
	run.SetLeftButton(true);
	const auto pressed = tClock::now();
	if (frames <= 2)
		std::this_thread::sleep_for(10ms);
	else
		while (SecondsSince(pressed) < 20)
		{
			const double y = scale.NeedleY(run);
			if (y >= 0 && std::lround((scale.RestY() - y) / motion.step) >= frames - 2)
				break;
		}
	run.SetLeftButton(false);
	return PeakAfterRelease(run, scale, std::max(0.2, 3 * motion.period));
}
}

sMinigameSolver HammerSolver()
{
	return SolverOnScene("hammer", [](cGameRun& run, const cScreenLayout& layout) {
		const cPowerScale scale(layout);
		const sScreenBox stone = layout.Box("bg");
		const sScreenBox board = Around(Around(stone, layout.Box("molotok")), layout.Box("scale"));
		// The button may be held anywhere in the window: over the sign,
		// where the pointer hides nothing that moves.
		const sPoint grip = CentreOf(layout, "indicator_sign");
		run.MoveTo(grip.x, grip.y);
		// The needle's motion, measured anew after each good strike; and the
		// correction that misses have shown the hold to need, as a player
		// learns it: in seconds, or in frames when the frames are long.
		sNeedleMotion motion;
		double correction = 0;
		int frameCorrection = 0;
		for (int swing = 0; swing < 50; ++swing)
		{
			// The star shows only for a while: once seen, it is not looked
			// for again.
			if (run.WaitForBoxStill(board, 700ms, 8000ms))
				return true;
			const sScreenshot ready = run.Capture();
			if (ShowsVictoryStar(ready))
				return true;
			if (motion.speed <= 0)
			{
				motion = MeasureNeedle(run, scale);
				continue;
			}
			const sRowSpan good = scale.GoodRows(ready);
			if (!good.Seen())
				continue;
			const double near = scale.RestY() - good.bottom, far = scale.RestY() - good.top;
			const double peak = motion.step > 0
				? SwingForFrames(run, scale, motion, std::max(1, FramesToHold(motion.step, near, far) + frameCorrection))
				: Swing(run, scale, (scale.RestY() - good.Middle()) / motion.speed + correction);
			if (run.WaitForBoxStill(board, 700ms, 8000ms))
				return true;
			// A good strike cracks the stone further and speeds up the
			// swing; after a miss the hold is put right by as much as the
			// needle went past the middle of the green or fell short of it.
			if (CrackShare(run.Capture(), stone) > CrackShare(ready, stone) + 60.0 / Area(stone))
				motion = {};
			else if (peak >= 0)
			{
				correction += (peak - good.Middle()) / motion.speed;
				const double reached = scale.RestY() - peak;
				frameCorrection += reached > far ? -1 : reached < near ? 1 : 0;
			}
		}
		return false;
	});
}

sMinigameSolver KeySolver()
{
	return SolverOnScene("key", [](cGameRun& run, const cScreenLayout& layout) {
		const sScreenBox cloth = layout.Box("platok");
		sScreenBox dirt = layout.Box("dirt_part_1");
		for (int piece = 2; layout.Has("dirt_part_" + std::to_string(piece)); ++piece)
			dirt = Around(dirt, layout.Box("dirt_part_" + std::to_string(piece)));
		// The cloth rubs a strip just above the pointer: the pointer runs
		// along the row of dirt a little below its middle.
		const int y = dirt.CentreY() + 16;
		const sPoint left{dirt.left + 8, y}, right{dirt.right - 8, y};
		run.ParkPointer();
		const sScreenshot home = run.Capture();
		auto solved = [&] { return ShowsVictoryStar(run.Capture()); };
		for (int drag = 0; drag < 8; ++drag)
		{
			// A let-go cloth glides home and takes no press until it is
			// there (a loaded game's frames advance its glide by a tenth of
			// a second at most). The victory star seen meanwhile is the
			// solve; a cloth that never shows there again means the window
			// is gone, and a press would land in the hall.
			bool won = false;
			if (!Eventually(
					[&] {
						const sScreenshot shot = run.Capture();
						won = ShowsVictoryStar(shot);
						return won || BoxChange(shot, home, cloth) < 0.02;
					},
					20s))
				return false;
			if (won)
				return true;
			// The solve lets go of the cloth: the drag stops at the star,
			// which shows only until the window closes.
			DragThrough(run, {CentreOf(layout, "platok"), left, right, left}, solved);
			if (SawVictoryStar(run, 1500ms))
				return true;
		}
		return false;
	});
}
