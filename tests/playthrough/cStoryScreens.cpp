/*
 * Decides whether the running game shows an approved picture. Comparing, it captures the screen
 * until it matches or the wait ends, then gives the last capture to the comparer, whose text is
 * the result. Approving, it hands over a still capture instead. Unsteady boxes are filled in on a
 * copy, so the contact sheet keeps what the game really drew.
 */
#include "cStoryScreens.h"

#include "cGameRun.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The shot with the approved picture's pixels in the boxes.
sScreenshot Steadied(sScreenshot shot, const sScreenshot& approved, const std::vector<sScreenBox>& unsteady)
{
	// The loop reads both pictures at the same coordinates, so their sizes must agree; a shot of
	// another size goes on unchanged.
	if (shot.width != approved.width || shot.height != approved.height)
		return shot;
	// Right and bottom are exclusive, and boxes are clipped to the shot: left -5 and right 10
	// replace columns 0 to 9.
	for (const sScreenBox& box : unsteady)
		for (int y = std::max(box.top, 0); y < std::min(box.bottom, shot.height); ++y)
			for (int x = std::max(box.left, 0); x < std::min(box.right, shot.width); ++x)
				shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)] = approved.At(x, y);
	return shot;
}
}

cStoryScreens::cStoryScreens()
	: m_comparer(ZV2_PLAYTHROUGH_APPROVED, OutputFolder(), getenv("ZV2_PLAYTHROUGH_APPROVE") != nullptr)
{
}

std::string cStoryScreens::OutputFolder()
{
	return std::string(ZV2_BUILD_FOLDER) + "/playthrough";
}

std::string cStoryScreens::Check(const cGameRun& run, const std::string& name)
{
	return Check(run, name, {});
}

std::string cStoryScreens::Check(const cGameRun& run, const std::string& name, const std::vector<sScreenBox>& unsteady)
{
	const sScreenshot shot = Take(run, name, unsteady);
	m_sheet.Add(name, shot);
	return m_comparer.Check(name, m_comparer.IsApproving() ? shot : Steadied(shot, m_comparer.Approved(name), unsteady));
}

std::string cStoryScreens::Await(const cGameRun& run, const std::string& name)
{
	const sScreenshot shot = AwaitApproved(run, name);
	return m_comparer.IsApproving() ? "" : m_comparer.Check(name, shot);
}

sScreenshot cStoryScreens::Take(const cGameRun& run, const std::string& name, const std::vector<sScreenBox>& unsteady) const
{
	if (m_comparer.IsApproving())
		return run.CaptureStill(std::chrono::milliseconds(2500), std::chrono::seconds(30));
	return AwaitApproved(run, name, unsteady);
}

sScreenshot cStoryScreens::AwaitApproved(
	const cGameRun& run, const std::string& name, const std::vector<sScreenBox>& unsteady) const
{
	// Animations and loading take their time: the screen is awaited.
	sScreenshot shot;
	const sScreenshot approved = m_comparer.Approved(name);
	// The lambda stores the capture in shot and steadies a copy, so after a timeout the last raw
	// capture is left to return.
	Eventually([&] { return cScreenComparer::Matches(Steadied(shot = run.Capture(), approved, unsteady), approved); },
		std::chrono::seconds(40));
	return shot;
}

std::string cStoryScreens::WriteContactSheet(const std::string& runName) const
{
	const std::string path = OutputFolder() + "/" + runName + "-contact-sheet.png";
	return m_sheet.Write(path, "/usr/share/fonts/truetype/dejavu") ? path : "";
}
