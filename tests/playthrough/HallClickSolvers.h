#pragma once
// The hall's minigames won by clicks on their objects, each click watched
// on the screen: played to their solution given the boxes of each one's
// scene; true once the solve is seen. (Each becomes a solver through
// SolverOnScene.)

#include "cGameRun.h"

bool PlayStatue(cGameRun& run, const cScreenLayout& layout);
bool PlayBag(cGameRun& run, const cScreenLayout& layout);
bool PlayWire(cGameRun& run, const cScreenLayout& layout);
bool PlayPeriscope(cGameRun& run, const cScreenLayout& layout);
bool PlayPlatens(cGameRun& run, const cScreenLayout& layout);
bool PlayGlass(cGameRun& run, const cScreenLayout& layout);
