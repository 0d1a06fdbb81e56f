#pragma once
// The screens of a play-through: each is taken once it is still, compared
// with its approved picture and kept for the run's contact sheet.

#include "cContactSheet.h"
#include "cScreenComparer.h"
#include "cScreenLayout.h"

#include <string>
#include <vector>

class cGameRun;

class cStoryScreens
{
public:
	// Approving when ZV2_PLAYTHROUGH_APPROVE is set.
	cStoryScreens();

	// Empty when the game comes to show the approved picture of the name
	// within a while; otherwise what differs from it. Approving, the screen
	// is taken once it has been still for longer than a logo holds.
	std::string Check(const cGameRun& run, const std::string& name);
	// As Check, for a screen whose boxes show what differs from run to run
	// (words drawn at random): those boxes are not compared, the rest is.
	std::string Check(const cGameRun& run, const std::string& name, const std::vector<sScreenBox>& unsteady);
	// As Check, for a screen seen before: not added to the contact sheet
	// again. Approving, the run still waits for the picture approved before,
	// so that its next step does not start on a screen still changing.
	std::string Await(const cGameRun& run, const std::string& name);
	// The contact sheet of every screen checked, in the build folder; its path.
	std::string WriteContactSheet(const std::string& runName) const;

	static std::string OutputFolder();

private:
	// The screen once it matches the approved picture of the name, or the
	// last capture; approving, once it is still.
	sScreenshot Take(const cGameRun& run, const std::string& name, const std::vector<sScreenBox>& unsteady) const;
	// The screen once it matches the approved picture of the name outside
	// the unsteady boxes, or the last capture after a while.
	sScreenshot AwaitApproved(
		const cGameRun& run, const std::string& name, const std::vector<sScreenBox>& unsteady = {}) const;

	cScreenComparer m_comparer;
	cContactSheet m_sheet;
};
