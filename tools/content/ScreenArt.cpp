/*
 * Makes the content of the comic intro, the credits, the help pointer and the diary map: texts,
 * pictures, motions, scenes, sparkles and looping music. The parts meet by name alone: a scene
 * picks up a picture by its name in DrawScreenPictures, a motion by its name in MakeScreenMotions
 * and a text by its section and key in kScreenTexts, so a rename has to be made on both sides.
 * Clip ranges in the scenes count in the key times the motion functions write. Pictures are drawn
 * in pixels with y down, while the scenes place them with y up. No state is kept, so the functions
 * may be called in any order.
 */
#include "ScreenArt.h"

#include "engine/scene/cMotionWriter.h"

#include <cmath>

// Each row is section, key and text; a scene joins the first two with a backslash, so the first
// row is found as comic\part1.
const char* const kScreenTexts[][3] = {
	{"comic", "part1", "Part 1: a letter arrives at noon"},
	{"comic", "part2", "Part 2: that night the door is open"},
	{"credits", "title", "Hidden Object Demo"},
	{"credits", "line1", "A demo of the zv2 engine"},
	{"credits", "line2", "Rooms, puzzles and pictures drawn by code"},
	{"credits", "line3", "Thank you for playing"},
	{"credits", "line4", "Click or press Escape to go on"},
	{"diary", "label0", "Choose a place"},
	{"diary", "label1", "1. First room"},
	{"diary", "label2", "2. The study"},
	{"diary", "label3", "3. Puzzle hall"},
	{"diary", "location0", "Visited places appear on the map."},
	{"diary", "location1", "The first room: a painting, a locked box, a door."},
	{"diary", "location2", "The study: shelves, a desk and a cabinet."},
	{"diary", "location3", "The puzzle hall: a plinth for every puzzle."},
	{"diary", "loading", "Loading the next place..."},
	{"diary", "ready", "Ready: close the diary to go on."},
	{"diary", "new_place", "A new place is marked on the map!"},
};
// Taken from the array itself, so a new row needs no count changed elsewhere.
const size_t kScreenTextCount = sizeof kScreenTexts / sizeof kScreenTexts[0];

namespace
{
const float kPi = 3.14159265f;

// The same brown as kInkColour, which holds it as fractions: 0.24 of 255 is about 61, 0.16 about
// 41 and 0.08 about 20.
const sRgba kInk{60, 40, 20, 255};
const sRgba kParchment{236, 222, 186, 255};
const sRgba kGold{250, 200, 60, 255};
// The diary's writing.
const sColor kInkColour(0.24f, 0.16f, 0.08f, 1);

bool InCircle(float x, float y, float cx, float cy, float radius)
{
	// Comparing squares spares the root; a point exactly on the rim counts as outside, so radius 0
	// gives an empty circle.
	return (x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius;
}

// A framed picture: a sky over a field, a sun or a moon, and a house whose
// door stands open at night.
cImage DrawComicPanel(bool night)
{
	// Shown at 440 by 325, about 1.91 times as large both ways, so the sun stays round. Another
	// size here needs the same proportions in DrawScreenPictures.
	const int width = 230;
	const int height = 170;
	cImage image(width, height);
	// Painted from back to front, since each fill covers what lies under it.
	image.FillRect(0, 0, width, height, night ? sRgba{20, 30, 70, 255} : sRgba{120, 180, 240, 255});
	image.FillRect(0, 120, width, height, night ? sRgba{20, 60, 30, 255} : sRgba{80, 160, 70, 255});
	const sRgba light = night ? sRgba{240, 240, 210, 255} : sRgba{255, 220, 60, 255};
	image.FillShape(150, 10, 200, 60, [](float x, float y) { return InCircle(x, y, 175, 35, 22); }, light);
	image.FillRect(40, 70, 120, 130, {170, 90, 60, 255});
	// The roof's edge falls 0.8 pixels per pixel from the ridge at x 80: at x 30 it has come down
	// 40, to y 70, where the wall begins. The box ends at 71 so that roof and wall overlap by a
	// row and no sky shows between them.
	image.FillShape(30, 30, 130, 71, [](float x, float y) { return y > 30 + std::fabs(x - 80) * 0.8f; },
		{120, 40, 30, 255});
	// Only the colour tells an open door from a closed one: lamplight at night, dark wood by day.
	image.FillRect(70, 95, 90, 130, night ? sRgba{250, 220, 120, 255} : sRgba{80, 50, 30, 255});
	// Four nested outlines, each one pixel wide, make a frame of four pixels. It comes last so
	// that it covers the ends of sky and field.
	for (int edge = 0; edge < 4; ++edge)
	{
		image.FillRect(edge, edge, width - edge, edge + 1, kInk);
		image.FillRect(edge, height - edge - 1, width - edge, height - edge, kInk);
		image.FillRect(edge, edge, edge + 1, height - edge, kInk);
		image.FillRect(width - edge - 1, edge, width - edge, height - edge, kInk);
	}
	return image;
}

cImage DrawSolid(const sRgba& colour)
{
	// One colour looks the same at any size, so 8 by 8 pixels are enough even for a backdrop
	// stretched over the whole screen.
	cImage image(8, 8);
	image.FillRect(0, 0, 8, 8, colour);
	return image;
}

// A golden arrow with a dark rim on a 64 by 64 cell pointing down, left
// or right.
cImage DrawArrow(char direction)
{
	// One test serves all directions by measuring along and across the arrow; inset pulls the
	// outline inwards. Any letter other than 'd' and 'l' gives an arrow to the right.
	auto inside = [direction](float x, float y, float inset) {
		// Along the arrow from its tail (0) to its tip (64), and across it.
		const float along = direction == 'd' ? y : direction == 'l' ? 64 - x : x;
		const float across = std::fabs((direction == 'd' ? x : y) - 32);
		// The shaft runs on to 40 although the head begins at 32, so the two overlap without a
		// seam.
		const bool shaft = along > 4 + inset && along < 40 && across < 9 - inset;
		// The head narrows towards 60: with no inset it reaches 30.8 to each side at 32 and 11 at
		// 50.
		const bool head = along >= 32 && along < 60 - inset && across < (60 - along) * 1.1f - inset;
		return shaft || head;
	};
	cImage image(64, 64);
	// The full shape in ink goes first and the one smaller by 3 in gold on top; the ink left
	// showing is the rim. In the other order the ink would hide the gold.
	image.FillShape(0, 0, 64, 64, [&](float x, float y) { return inside(x, y, 0); }, kInk);
	image.FillShape(0, 0, 64, 64, [&](float x, float y) { return inside(x, y, 3); }, kGold);
	return image;
}

// A golden ring around the place a hint points at.
cImage DrawRing()
{
	cImage image(96, 96);
	// The band between radii 38 and 46 is filled and the middle is left untouched, so the thing
	// pointed at stays visible through it.
	image.FillShape(0, 0, 96, 96,
		[](float x, float y) { return InCircle(x, y, 48, 48, 46) && !InCircle(x, y, 48, 48, 38); }, kGold);
	return image;
}

// A parchment page with a darker edge and a ruled right half.
cImage DrawPage()
{
	const int width = 400;
	const int height = 280;
	cImage image(width, height);
	image.FillRect(0, 0, width, height, {150, 110, 60, 255});
	image.FillRect(6, 6, width - 6, height - 6, kParchment);
	image.FillRect(width / 2 - 1, 12, width / 2 + 1, height - 12, {190, 160, 110, 255});
	// The rules lie at 60, 80 and so on up to 240, to the right of the fold only; the map covers
	// part of the left half.
	for (int line = 60; line < height - 20; line += 20)
		image.FillRect(width / 2 + 14, line, width - 16, line + 1, {205, 185, 140, 255});
	return image;
}

// The map: land with a river and a dotted path from the first room (upper
// left) across the river to the study (lower right) and back over it to
// the puzzle hall (upper right): each place where its pin stands.
cImage DrawMap()
{
	const int width = 220;
	const int height = 180;
	cImage image(width, height);
	image.FillRect(0, 0, width, height, {120, 100, 70, 255});
	image.FillRect(3, 3, width - 3, height - 3, {150, 190, 110, 255});
	// The river swings between y 60 and 120 and is 12 pixels thick measured vertically. The limits
	// on x keep it off the 3 pixel border.
	image.FillShape(0, 0, width, height,
		[](float x, float y) { return std::fabs(y - (90 + 30 * std::sin(x / 30))) < 6 && x > 3 && x < 217; },
		{70, 120, 200, 255});
	// These must agree with the pin buttons in the scene. The map is shown at 340 by 300 from
	// (142, 624), so (72, 46) lands at about (253, 547); button 1 at (236, 566), 36 wide and high,
	// has its centre at (254, 548). Move a place and its button together.
	const float places[][2] = {{72, 46}, {160, 125}, {186, 40}};
	for (int leg = 0; leg < 2; ++leg)
		for (int step = 1; step < 9; ++step)
		{
			// Steps 1 to 8 of 9 leave out both ends, where the pins stand. The first dot of the
			// first leg lies at about (81.8, 54.8).
			const float t = step / 9.0f;
			const float cx = places[leg][0] + t * (places[leg + 1][0] - places[leg][0]);
			const float cy = places[leg][1] + t * (places[leg + 1][1] - places[leg][1]);
			// The box only has to enclose the dot: around 81.8 it runs from 78 to 85, while the
			// dot reaches from 79.3 to 84.3.
			image.FillShape(int(cx) - 3, int(cy) - 3, int(cx) + 4, int(cy) + 4,
				[=](float x, float y) { return InCircle(x, y, cx, cy, 2.5f); }, {110, 70, 40, 255});
		}
	return image;
}

// A 2 by 2 atlas of a red map pin: normal, hovered, pressed, disabled
// (the selected place, ringed in gold).
cImage DrawPin()
{
	const int cell = 32;
	const sRgba faces[] = {{200, 40, 40, 255}, {240, 80, 70, 255}, {150, 20, 20, 255}, {200, 40, 40, 255}};
	cImage image(2 * cell, 2 * cell);
	for (int index = 0; index < 4; ++index)
	{
		// Cells count along the rows: index 1 is centred at (48, 16) and index 2 at (16, 48). The
		// division by 2 for the row has to stay a whole-number one.
		const float cx = (index % 2) * cell + cell / 2.0f;
		const float cy = (index / 2) * cell + cell / 2.0f;
		// Drawn before the red disc, which leaves a gold ring 5 wide. Radius 15 stays within the
		// cell's half width of 16, so no gold spills into the neighbouring states.
		if (index == 3)
			image.FillShape(0, 0, 2 * cell, 2 * cell, [=](float x, float y) { return InCircle(x, y, cx, cy, 15); },
				kGold);
		image.FillShape(0, 0, 2 * cell, 2 * cell, [=](float x, float y) { return InCircle(x, y, cx, cy, 10); },
			faces[index]);
		image.FillShape(0, 0, 2 * cell, 2 * cell, [=](float x, float y) { return InCircle(x, y, cx - 3, cy - 3, 3); },
			{255, 220, 210, 255});
	}
	return image;
}

// A colour-only motion of a text in the colour through the alphas, one
// key every 10 key times.
std::string FadeMotion(const sColor& colour, std::initializer_list<float> alphas)
{
	cMotionWriter writer;
	float key = 0;
	for (float alpha : alphas)
	{
		// The alpha of the given colour is ignored; only the list decides it. Two equal alphas in
		// a row hold the text as it is for 10 key times.
		writer.AddKeyTime(key).AddColour(sColor(colour.r, colour.g, colour.b, alpha));
		key += 10;
	}
	return writer.GetBytes();
}

// A slide from the offset to the place (key times 0 to 10), held to 20;
// with lateStart the slide takes key times 10 to 20 instead.
std::string SlideMotion(float fromX, bool lateStart)
{
	cMotionWriter writer;
	writer.AddKeyTime(0).AddPosition(fromX, 0, 0);
	// This middle key decides when the slide happens. The scene plays 0 to 20 in 6 seconds, so the
	// first panel moves in the first half and then rests, while the second waits at its offset and
	// moves in the second half.
	writer.AddKeyTime(10).AddPosition(lateStart ? fromX : 0, 0, 0);
	writer.AddKeyTime(20).AddPosition(0, 0, 0);
	return writer.GetBytes();
}

std::string RollMotion()
{
	cMotionWriter writer;
	writer.AddKeyTime(0).AddPosition(0, 0, 0);
	// Far enough for the whole roll to leave: it starts at y -40, below the screen, and line4
	// hangs 260 lower, so that line ends at 850 with its 40 high box reaching down to 810, still
	// above the top edge at 768.
	writer.AddKeyTime(10).AddPosition(0, 1150, 0);
	return writer.GetBytes();
}
}

std::vector<sPanelPicture> DrawScreenPictures()
{
	// Name, picture, then width and height in scene units, which need not be the pixel size. The
	// pin's 0.5 goes with its 2 by 2 atlas, where one state takes half the picture each way.
	return {
		{"comic_backdrop", DrawSolid({25, 20, 35, 255}), 1024, 768, 1},
		{"comic_panel1", DrawComicPanel(false), 440, 325, 1},
		{"comic_panel2", DrawComicPanel(true), 440, 325, 1},
		{"credits_backdrop", DrawSolid({0, 0, 0, 255}), 1024, 768, 1},
		{"help_arrow_d", DrawArrow('d'), 64, 64, 1},
		{"help_arrow_lt", DrawArrow('l'), 64, 64, 1},
		{"help_arrow_rt", DrawArrow('r'), 64, 64, 1},
		{"help_ring", DrawRing(), 96, 96, 1},
		{"diary_page", DrawPage(), 800, 560, 1},
		{"diary_map", DrawMap(), 340, 300, 1},
		{"diary_pin", DrawPin(), 36, 36, 0.5f},
		// Text boxes: the line a text object is laid out in, never drawn.
		{"screen_line", DrawSolid({0, 0, 0, 0}), 700, 40, 1},
		{"screen_note", DrawSolid({0, 0, 0, 0}), 340, 30, 1},
		{"screen_caption", DrawSolid({0, 0, 0, 0}), 440, 30, 1},
	};
}

std::vector<std::pair<std::string, std::string>> MakeScreenMotions()
{
	// The offsets must put the panels off the screen: the left one, 440 wide at x 52, starts at
	// -468 and ends at -28; the right one, at 532, starts at 1092, beyond 1024.
	return {
		{"comic_slide_left", SlideMotion(-520, false)},
		{"comic_slide_right", SlideMotion(560, true)},
		{"credits_roll", RollMotion()},
		// Key times 0 to 40: shown, dimmed, shown, gone.
		{"diary_loading_note", FadeMotion(kInkColour, {1, 0.3f, 1, 0, 0})},
		// Key times 0 to 10: from gone to shown.
		{"diary_ready_note", FadeMotion(kInkColour, {0, 1})},
		// Key times 0 to 30: gone, shown, shown, gone.
		{"diary_new_note", FadeMotion(sColor(0.6f, 0.1f, 0.1f, 1), {0, 1, 1, 0})},
	};
}

// Coordinates on the 1024 by 768 screen, y up; each quad hangs below its
// origin. Text objects take their box from their model's bounds.
std::string ScreenScenesXml()
{
	// A raw string, so the backslash in a text_id stays as written and is no escape. Each local is
	// an identity turn followed by x, y and z, with backdrops at the largest z, behind the rest. A
	// text's color has alpha first, hence the leading 0 of the notes that start hidden. The clips
	// must fit the keys: main of loading_note loops over 0 to 20, which begins and ends fully
	// shown, so it repeats without a jump. In window_help everything is placed around the origin:
	// the ring is centred on it and the arrows point at it.
	return R"(<resources>
	<resource name="comic_intro" type="scene_resource">
		<object name="root" parts="2">
			<geometry name="backdrop" model="comic_backdrop" local="1 0 0 0 1 0 0 0 1 0 768 20"/>
			<geometry name="panel1" model="comic_panel1" motion="comic_slide_left" local="1 0 0 0 1 0 0 0 1 52 600 0">
				<add_motion name="show" first="0" last="20" length="6"/>
				<text name="caption" model="screen_caption" font_id="0" alignment="cc" text_id="comic\part1"
					local="1 0 0 0 1 0 0 0 1 0 -335 0"/>
			</geometry>
			<geometry name="panel2" model="comic_panel2" motion="comic_slide_right" local="1 0 0 0 1 0 0 0 1 532 600 0">
				<add_motion name="show" first="0" last="20" length="6"/>
				<text name="caption" model="screen_caption" font_id="0" alignment="cc" text_id="comic\part2"
					local="1 0 0 0 1 0 0 0 1 0 -335 0"/>
			</geometry>
		</object>
	</resource>
	<resource name="credits" type="scene_resource">
		<geometry name="backdrop" model="credits_backdrop" local="1 0 0 0 1 0 0 0 1 0 768 20"/>
		<object name="roll" motion="credits_roll" local="1 0 0 0 1 0 0 0 1 162 -40 0">
			<add_motion name="movie" first="0" last="10" length="9"/>
			<text name="title" model="screen_line" font_id="22" alignment="cc" text_id="credits\title"/>
			<text name="line1" model="screen_line" font_id="0" alignment="cc" text_id="credits\line1"
				local="1 0 0 0 1 0 0 0 1 0 -80 0"/>
			<text name="line2" model="screen_line" font_id="0" alignment="cc" text_id="credits\line2"
				local="1 0 0 0 1 0 0 0 1 0 -130 0"/>
			<text name="line3" model="screen_line" font_id="0" alignment="cc" text_id="credits\line3"
				local="1 0 0 0 1 0 0 0 1 0 -180 0"/>
			<text name="line4" model="screen_line" font_id="0" alignment="cc" text_id="credits\line4"
				local="1 0 0 0 1 0 0 0 1 0 -260 0"/>
		</object>
	</resource>
	<resource name="window_help" type="scene_resource">
		<geometry name="ring" model="help_ring" local="1 0 0 0 1 0 0 0 1 -48 48 0"/>
		<geometry name="arrow_d" model="help_arrow_d" local="1 0 0 0 1 0 0 0 1 -32 120 0"/>
		<geometry name="arrow_lt" model="help_arrow_lt" local="1 0 0 0 1 0 0 0 1 52 32 0"/>
		<geometry name="arrow_rt" model="help_arrow_rt" local="1 0 0 0 1 0 0 0 1 -116 32 0"/>
	</resource>
	<resource name="diary" type="scene_resource">
		<geometry name="page" model="diary_page" local="1 0 0 0 1 0 0 0 1 112 664 20"/>
		<geometry name="map" model="diary_map" local="1 0 0 0 1 0 0 0 1 142 624 10"/>
		<button name="1" model="diary_pin" local="1 0 0 0 1 0 0 0 1 236 566 0"/>
		<button name="2" model="diary_pin" local="1 0 0 0 1 0 0 0 1 372 434 0"/>
		<button name="3" model="diary_pin" local="1 0 0 0 1 0 0 0 1 411 575 0"/>
		<text name="location0" model="screen_note" font_id="22" alignment="lc" text_id="diary\label0"
			color="1 0.24 0.16 0.08" local="1 0 0 0 1 0 0 0 1 532 624 0"/>
		<text name="location1" model="screen_note" font_id="22" alignment="lc" text_id="diary\label1"
			color="1 0.24 0.16 0.08" local="1 0 0 0 1 0 0 0 1 532 624 0"/>
		<text name="location2" model="screen_note" font_id="22" alignment="lc" text_id="diary\label2"
			color="1 0.24 0.16 0.08" local="1 0 0 0 1 0 0 0 1 532 624 0"/>
		<text name="location3" model="screen_note" font_id="22" alignment="lc" text_id="diary\label3"
			color="1 0.24 0.16 0.08" local="1 0 0 0 1 0 0 0 1 532 624 0"/>
		<text name="diary_text" model="screen_note" font_id="0" alignment="lc" color="1 0.24 0.16 0.08"
			local="1 0 0 0 1 0 0 0 1 532 570 0"/>
		<text name="loading_note" model="screen_note" font_id="0" alignment="lc" text_id="diary\loading"
			color="1 0.24 0.16 0.08" motion="diary_loading_note" local="1 0 0 0 1 0 0 0 1 142 290 0">
			<add_motion name="main" first="0" last="20" length="1.2" loop="true"/>
			<add_motion name="complete" first="20" last="30" length="0.4"/>
			<add_motion name="visible" first="30" last="40" length="0.01"/>
		</text>
		<text name="ready_note" model="screen_note" font_id="0" alignment="lc" text_id="diary\ready"
			color="0 0.24 0.16 0.08" motion="diary_ready_note" local="1 0 0 0 1 0 0 0 1 142 260 0">
			<add_motion name="main" first="0" last="0" length="0.01"/>
			<add_motion name="complete" first="0" last="10" length="0.4"/>
			<add_motion name="visible" first="0" last="0" length="0.01"/>
		</text>
		<text name="new_place_note" model="screen_note" font_id="0" alignment="lc" text_id="diary\new_place"
			color="0 0.6 0.1 0.1" motion="diary_new_note" local="1 0 0 0 1 0 0 0 1 532 200 0">
			<add_motion name="hide" first="0" last="0" length="0.3"/>
			<add_motion name="show" first="0" last="30" length="2.5"/>
		</text>
		<button name="close" model="minigame_close"/>
	</resource>
</resources>
)";
}

// Builds a fresh description for the sparkles of a selection; the spreads are angles in radians,
// so kPi stands for half a turn.
sParticleSystemDesc MakeSelectionParticles()
{
	sParticleSystemDesc desc;
	desc.count = 3;
	desc.interval = 0.08f;
	desc.windowLength = 0.8f;
	desc.lifetime = 0.9f;
	desc.lifetimeVariation = 0.2f;
	desc.speed = 3;
	desc.speedVariation = 0.5f;
	desc.size = 10;
	desc.sizeVariation = 0.4f;
	desc.polarSpread = kPi;
	desc.azimuthSpread = kPi;
	desc.fadeIn = 0.15f;
	desc.fadeOut = 0.4f;
	desc.textureName = kSparkleTexture;
	// From an opaque pale blue to a white that is fully transparent.
	desc.colorKeys = {{0, 0.7f, 0.9f, 1, 1}, {1, 1, 1, 1, 0}};
	desc.programs = {{"start", 0.8f, true}};
	return desc;
}

// Adds up 16 decaying sine notes into one loop of 8 seconds, 352800 samples at a rate of 44100,
// and returns it once per channel.
std::vector<std::vector<float>> ComposeMapMusic(long rate)
{
	// A slow broken chord, a note every half second, each decaying; the
	// last fades out before the loop starts again.
	const float notes[] = {293.66f, 369.99f, 440.0f, 587.33f, 440.0f, 369.99f, 329.63f, 392.0f,
		493.88f, 392.0f, 329.63f, 293.66f, 369.99f, 440.0f, 369.99f, 293.66f};
	const float noteSeconds = 0.5f;
	// Starts as silence because the notes are added in. The 16 here and in the loop must match the
	// length of the notes table.
	std::vector<float> samples(size_t(rate * noteSeconds * 16), 0.0f);
	for (size_t n = 0; n < 16; ++n)
	{
		const size_t start = size_t(n * noteSeconds * rate);
		// A note sounds for 1.2 seconds though the next starts after 0.5, so up to three overlap.
		// The last two would run past the buffer, to 8.2 and 8.7 seconds, and are cut at its end.
		const size_t end = std::min(samples.size(), start + size_t(rate * 1.2f));
		for (size_t i = start; i < end; ++i)
		{
			const float t = float(i - start) / float(rate);
			// Falls evenly from 1 to almost 0 at the note's own end, cut or not. Decay alone would
			// leave the last note at about 0.29 of its strength after half a second, heard as a
			// click where the loop restarts.
			const float tail = float(end - i) / float(end - start);
			// At 0.12 each, three overlapping notes stay below 0.36, well within the range of -1
			// to 1.
			samples[i] += 0.12f * std::exp(-2.5f * t) * tail * std::sin(2 * kPi * notes[n] * t);
		}
	}
	return {samples, samples};
}
