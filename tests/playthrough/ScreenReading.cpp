/*
 * Maps logical points to the pixels of a capture and judges the colours found there. The box
 * measures read through ColourAt, which rescales each point, so a box covers the same part of the
 * picture whatever the window's size.
 */
#include "ScreenReading.h"

#include "cScreenComparer.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The overlay's star grows about this point of the screen and, once
// grown, covers the box around it in gold.
const sScreenBox kStarHeart{354, 344, 434, 424};
const sRgb kStarGold{255, 210, 60};

// The share of the box's logical points at which the test holds.
template <typename tTest>
double ShareOfBox(const sScreenBox& box, tTest test)
{
	int hits = 0, all = 0;
	for (int y = box.top; y < box.bottom; ++y)
		for (int x = box.left; x < box.right; ++x)
		{
			hits += test(x, y) ? 1 : 0;
			++all;
		}
	// A box without area gives 0 instead of dividing by zero.
	return all ? double(hits) / all : 0;
}
}

sScreenBox LogicalScreenIn(int width, int height)
{
	// At 1920 by 1080 the ratio passes 1.5, so the picture is 1440 wide from 240; at 1280 by 1024
	// it is 960 high from 32.
	int shownWidth = width, shownHeight = height;
	if (height > 0 && float(width) / float(height) >= 1.5f)
		shownWidth = 4 * height / 3;
	else if (3 * width < 4 * height)
		shownHeight = 3 * width / 4;
	const int left = (width - shownWidth) / 2, top = (height - shownHeight) / 2;
	return {left, top, left + shownWidth, top + shownHeight};
}

void ToWindowPixel(int width, int height, int& x, int& y)
{
	const sScreenBox shown = LogicalScreenIn(width, height);
	// Multiplied before dividing, as integers would lose the fraction: 512 at 1920 by 1080 gives
	// 240 + 512 * 1440 / 1024 = 960.
	x = shown.left + x * (shown.right - shown.left) / kLogicalWidth;
	y = shown.top + y * (shown.bottom - shown.top) / kLogicalHeight;
}

sRgb ColourAt(const sScreenshot& shot, int x, int y)
{
	if (shot.IsEmpty())
		return {};
	int px = x, py = y;
	ToWindowPixel(shot.width, shot.height, px, py);
	// A point beyond the capture reads the nearest edge pixel.
	const unsigned pixel = shot.At(std::clamp(px, 0, shot.width - 1), std::clamp(py, 0, shot.height - 1));
	return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
}

bool IsNear(const sRgb& colour, const sRgb& wanted, int tolerance)
{
	return std::abs(colour.r - wanted.r) <= tolerance && std::abs(colour.g - wanted.g) <= tolerance &&
		std::abs(colour.b - wanted.b) <= tolerance;
}

double ShareWhere(const sScreenshot& shot, const sScreenBox& box, const std::function<bool(const sRgb&)>& test)
{
	if (shot.IsEmpty())
		return 0;
	return ShareOfBox(box, [&](int x, int y) { return test(ColourAt(shot, x, y)); });
}

double BoxChange(const sScreenshot& a, const sScreenshot& b, const sScreenBox& box)
{
	if (a.width != b.width || a.height != b.height)
		return 1;
	return ShareOfBox(box, [&](int x, int y) {
		return !IsNear(ColourAt(a, x, y), ColourAt(b, x, y), cScreenComparer::kPixelThreshold);
	});
}

bool ShowsVictoryStar(const sScreenshot& shot)
{
	// The box holds 80 by 80 points, so at least 5760 of 6400 must be gold; an empty capture
	// scores 0.
	return ShareWhere(shot, kStarHeart, [](const sRgb& colour) { return IsNear(colour, kStarGold, 30); }) >= 0.9;
}
