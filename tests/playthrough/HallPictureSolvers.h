#pragma once
// The solvers of the hall's picture puzzles.

#include "MinigameSolvers.h"

// The triangles turned until every gem meets its colour.
sMinigameSolver TrianglesSolver();
// The picture's pieces swapped into their places.
sMinigameSolver PictureSolver();
