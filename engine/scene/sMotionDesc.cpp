/*
 * Filters out clips whose times cannot be played, logging each one it refuses.
 */
#include "engine/scene/sMotionDesc.h"

#include "engine/foundation/cLog.h"

#include <cmath>

bool KeepMotionDesc(const sMotionDesc& motion, const std::string& objectName)
{
	for (float time : { motion.first, motion.last, motion.length })
		if (!std::isfinite(time) || time < 0)
		{
			LOG(1, "Scene object '%s': clip '%s' is left out: its first %g, last %g and length %g must be finite "
				   "and not negative\n",
				objectName.c_str(), motion.name.c_str(), motion.first, motion.last, motion.length);
			return false;
		}
	return true;
}
