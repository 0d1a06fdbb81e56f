#pragma once
// The solvers of the hall's code locks and keypads.

#include "MinigameSolvers.h"

#include <string>

// Codes typed on the keypads, set on the wheels or guessed on the screen.
sMinigameSolver TerminalSolver();
sMinigameSolver L6BoxSolver();
sMinigameSolver L10TerminalSolver();
sMinigameSolver CodeEnterSolver(const std::string& minigame);
sMinigameSolver ComputerSolver();
// The phone's keys pressed, then the call skipped once the skip bar is full.
sMinigameSolver PhoneSolver();
