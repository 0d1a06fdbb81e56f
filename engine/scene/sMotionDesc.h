#pragma once
// A motion clip of a scene description ("add_motion"). The target is
// carried in both stored forms but not used when playing.

#include <string>

struct sMotionDesc
{
	std::string name;
	float first = 0;
	float last = 0;
	float length = 0;
	std::string target;
	bool loop = false;

	bool operator==(const sMotionDesc&) const = default;
};

// Whether a clip read for the object may be kept: its first, last and
// length are finite and not negative. Otherwise (a clip of length NaN would
// never end) a line names the clip that the reader leaves out.
bool KeepMotionDesc(const sMotionDesc& motion, const std::string& objectName);
