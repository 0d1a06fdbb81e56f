/*
 * Keeps inventory counts in range both when they are read and when they are added.
 */
#include "game/play/ItemCount.h"

#include "game/play/ClampedNumber.h"

#include <algorithm>

int ReadItemCount(const std::string& item, const char* text)
{
	return ReadClampedNumber(text, MaxItemCount, "Item", item, "count");
}

int SumItemCounts(int count, int delta)
{
	// 3 with delta -5 gives 0.
	return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + delta, 0, MaxItemCount));
}
