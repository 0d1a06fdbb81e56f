#pragma once
// The solvers of the hall's minigames won by putting pieces in place.

#include "MinigameSolvers.h"

// The mirrors, the machine's parts, the fingers, each set on its place.
sMinigameSolver SkullSolver();
sMinigameSolver DeviceSolver();
sMinigameSolver FingersSolver();
// The wires laid where they carry the current from the green lamp to the gold one.
sMinigameSolver ConnectorsSolver();
// The magnet dragged around the pipes to the key.
sMinigameSolver FanSolver();
// The flute's valves found in their hidden order.
sMinigameSolver TubeSolver();
