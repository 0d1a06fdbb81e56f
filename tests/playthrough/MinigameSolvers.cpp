// The hall's minigames solved as a player solves them: by clicks, drags
// and held buttons at the objects of each minigame's scene, watching the
// screen where the game shows what it does. A solve is proved by what only
// a solve shows: the victory star, or for the wire and the glass, which win
// without it, the window closing by itself after the last move.

#include "HallBoardSolvers.h"
#include "HallClickSolvers.h"
#include "HallCodeSolvers.h"
#include "HallDialSolvers.h"
#include "HallMoves.h"
#include "HallPictureSolvers.h"
#include "HallPieceSolvers.h"
#include "HallTimedSolvers.h"

std::vector<sMinigameSolver> FirstHallSolvers()
{
	return {
		HammerSolver(),
		SolverOnScene("statue", PlayStatue),
		SolverOnScene("bag", PlayBag),
		ConnectorsSolver(),
		SolverOnScene("wire", PlayWire),
		KeySolver(),
		SolverOnScene("glass", PlayGlass),
		GlobeSolver(),
		SolverOnScene("periscope", PlayPeriscope),
		SolverOnScene("platens", PlayPlatens),
		FacesSolver(),
		TowerSolver(),
		TrianglesSolver(),
		PictureSolver(),
		PhoneSolver(),
	};
}

// The phone, which ends only through its skip, is played among the first.
std::vector<sMinigameSolver> SecondHallSolvers()
{
	return {SkullSolver(), DeviceSolver(), TubeSolver(), FingersSolver(), TerminalSolver(), L6BoxSolver(),
		ComputerSolver(), CodeEnterSolver("code_enter1"), CodeEnterSolver("code_enter2"), L10TerminalSolver(),
		SafeSolver(), FanSolver(), LockSolver()};
}
