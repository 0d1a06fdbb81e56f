#pragma once
// An X server of the test's own, made the process's display, with a probe
// connected to it: the game and the probe share a display on which no other
// test moves the pointer.

#include "GameProcess.h"
#include "XWindowProbe.h"

#include <memory>

struct sProbedDisplay
{
	std::unique_ptr<cPrivateDisplay> display;
	// Null when no server could be started and reached.
	std::unique_ptr<cXWindowProbe> probe;
};

// A server that dies while it starts (a busy machine, or a number taken) is
// started again, three times at most, each time with the next number. The
// numbers from base on are this process's own, so that tests starting their
// servers at once never race for one.
inline sProbedDisplay OpenPrivateDisplay(int base)
{
	sProbedDisplay opened;
	for (int attempt = 0; attempt < 3 && !opened.probe; ++attempt)
	{
		opened.display = std::make_unique<cPrivateDisplay>(base + int(getpid() % 8000) * 3 + attempt);
		if (opened.display->Name().empty())
			continue;
		opened.display->Use();
		opened.probe = std::make_unique<cXWindowProbe>();
		if (!opened.probe->IsOpen())
			opened.probe.reset();
	}
	return opened;
}
