#pragma once
// The colours of the generated content that the real-game runs look for on
// the screen, and how near a read pixel (0xRRGGBB) must come to one.

#include <cstdlib>

// A button's face, a disabled button's (the first-name prompt's OK), the
// boxes' golden rim, the diary's parchment.
const unsigned long kButtonFace = 0x28466E;
const unsigned long kDisabledFace = 0x464646;
const unsigned long kGold = 0xEBBE46;
const unsigned long kParchment = 0xECDEBA;

inline int Channel(unsigned long pixel, int shift)
{
	return int((pixel >> shift) & 0xFF);
}

inline bool Near(unsigned long pixel, unsigned long color, int tolerance = 12)
{
	for (int shift : {0, 8, 16})
		if (std::abs(Channel(pixel, shift) - Channel(color, shift)) > tolerance)
			return false;
	return true;
}
