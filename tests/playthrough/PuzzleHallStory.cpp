/*
 * Takes the solvers in their given order, each round starting and ending on the same hall picture;
 * a failed expectation is recorded without stopping the later minigames.
 */
#include "PuzzleHallStory.h"

#include <gtest/gtest.h>

sPuzzleHallLayouts::sPuzzleHallLayouts(const std::string& game, std::vector<sMinigameSolver> solvers)
	: hall(cScreenLayout::Read(game, "puzzle_hall")), solvers(std::move(solvers))
{
	// The parameter of the same name has been moved from, so this-> is needed to reach the filled
	// member.
	for (const sMinigameSolver& solver : this->solvers)
		solver.readLayouts(game);
}

void PlayPuzzleHall(cGameRun& run, const sPuzzleHallLayouts& layouts, cStoryScreens& screens)
{
	run.ParkPointer();
	EXPECT_EQ(screens.Check(run, "hall"), "");
	for (const sMinigameSolver& solver : layouts.solvers)
	{
		SCOPED_TRACE(solver.minigame);
		EXPECT_TRUE(run.ClickAndAwaitScreenChange(layouts.hall, "hall_" + solver.minigame));
		EXPECT_TRUE(solver.solve(run, screens));
		// A solved minigame closes with "win" and leaves the hall as it was.
		run.ParkPointer();
		EXPECT_EQ(screens.Await(run, "hall"), "");
	}
}
