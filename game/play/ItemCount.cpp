#include "game/play/ItemCount.h"

#include "engine/foundation/cLog.h"

#include <algorithm>
#include <cstdlib>

int ReadItemCount(const std::string& item, const char* text)
{
	const long long read = strtoll(text, nullptr, 10);
	const int count = static_cast<int>(std::clamp<long long>(read, 0, MaxItemCount));
	if (read != count)
		LOG(1, "Item '%s': count '%s' is outside 0 to %i, taken as %i\n", item.c_str(), text, MaxItemCount, count);
	return count;
}

int SumItemCounts(int count, int delta)
{
	return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + delta, 0, MaxItemCount));
}
