/*
 * Parses the text wide, narrows it into 0 to max, and logs only when the narrowing changed the
 * value.
 */
#include "game/play/ClampedNumber.h"

#include "engine/foundation/cLog.h"

#include <algorithm>
#include <cstdlib>

int ReadClampedNumber(const char* text, int max, const char* kind, const std::string& name, const char* field)
{
	// Text without a leading number reads as 0 and is not logged.
	const long long read = strtoll(text, nullptr, 10);
	const int number = static_cast<int>(std::clamp<long long>(read, 0, max));
	if (read != number)
		LOG(1, "%s '%s': %s '%s' is outside 0 to %i, taken as %i\n", kind, name.c_str(), field, text, max, number);
	return number;
}
