#pragma once
// The solvers of the hall's minigames won by turning a dial.

#include "MinigameSolvers.h"

// Dials turned by circling the pointer: the safe's handle, the lock's pin.
sMinigameSolver SafeSolver();
sMinigameSolver LockSolver();
// The animals pinned in their order: the globe turned, the ruler slid and the nail struck.
sMinigameSolver GlobeSolver();
