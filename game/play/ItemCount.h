#pragma once
// Inventory counts stay within 0 to MaxItemCount, so that no sum of them
// passes the int range and no stored count turns negative.

#include <string>

constexpr int MaxItemCount = 1000000;

// The count written after "#" in an item text ("name#count"), read as
// atoi reads it; one outside 0 to MaxItemCount is logged and clamped.
int ReadItemCount(const std::string& item, const char* text);

// count + delta clamped into 0 to MaxItemCount, computed without overflow.
int SumItemCounts(int count, int delta);
