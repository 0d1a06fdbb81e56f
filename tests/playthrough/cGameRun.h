#pragma once
// One run of the real game program on freshly generated demo content, as a
// player meets it: started in a window on an X server of the run's own (or
// on the user's display, to be watched), its sound written to a file by
// SDL's disk driver, driven only by X input events, its screens read back.
// A failure of the test while the run lasts keeps the story's evidence (see
// cStoryEvidence); every failure message names its folder.

#include "../GameProcess.h"
#include "cScreenLayout.h"
#include "cStoryEvidence.h"
#include "sScreenshot.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class cXWindowProbe;

class cGameRun
{
public:
	// Generates the content into a folder of its own and opens the display:
	// a private X server, or the user's display when ZV2_PLAYTHROUGH_VISIBLE is set.
	cGameRun();
	~cGameRun();
	cGameRun(const cGameRun&) = delete;
	cGameRun& operator=(const cGameRun&) = delete;

	bool IsReady() const { return m_ready; }
	const std::string& ContentFolder() const { return m_content; }
	// The folder of the player's settings, log-free: "zv2.xml", "profiles.data".
	std::string SettingsFolder() const;

	// Starts the game with the arguments.
	void Start(const std::vector<std::string>& arguments);
	// Starts the game and waits for its window; false when it never showed one.
	bool Launch(const std::vector<std::string>& arguments = {});
	// Waits for the game to end; its exit code, or -1 when it had to be killed.
	int WaitForEnd(std::chrono::seconds limit);
	// True when the game ended within the limit; it is left running otherwise.
	bool EndsWithin(std::chrono::seconds limit);
	double SecondsSinceLaunch() const;

	// The window's pixels now.
	sScreenshot Capture() const;
	// The window's pixels now within the box, the rest black: much quicker
	// than a whole capture, for a look that must catch a short flash.
	sScreenshot CaptureBox(const sScreenBox& box) const;
	// The screen once it has not changed for the stillness (animations
	// ended), or the last capture when it never is within the limit.
	sScreenshot CaptureStill(std::chrono::milliseconds stillness = std::chrono::milliseconds(500),
		std::chrono::seconds limit = std::chrono::seconds(15)) const;
	// Waits until more than the share of the box's pixels differ from the
	// picture; false at the limit.
	bool WaitForBoxChange(const sScreenshot& from, const sScreenBox& box, double share,
		std::chrono::milliseconds limit) const;
	// Waits until the box has not changed for the stillness, or for twice
	// the longest gap seen between its changes (a slow game's frames),
	// within the limit; or until the victory star shows: it shows only for
	// a while, and is not waited out: true when it showed.
	bool WaitForBoxStill(const sScreenBox& box, std::chrono::milliseconds stillness = std::chrono::milliseconds(250),
		std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

	// Input in logical screen pixels (1024 by 768, y down).
	void MoveTo(int x, int y) const;
	// Moves the pointer to the point and gives the game time to see it
	// there: a slow game may take a click in the frame that first sees the
	// pointer, and read what lay under it in the frame before.
	void RestPointerAt(int x, int y) const;
	// The pointer to the top right corner, where it covers nothing, so that
	// every run draws the same screens.
	void ParkPointer() const;
	void ClickAt(int x, int y) const;
	// A right click where the pointer is moved to.
	void RightClickAt(int x, int y) const;
	// Presses the left button at one point, moves to the other in steps and
	// lets go there.
	void DragFromTo(int fromX, int fromY, int toX, int toY) const;
	// Holds the left button down (or lets it go) where the pointer is.
	void SetLeftButton(bool down) const;
	// Clicks the centre of the object of the generated scene once the game
	// is ready for it (as below), watching nothing: for a click that ends
	// the game. False when the scene has no such object.
	bool Click(const cScreenLayout& layout, const std::string& path) const;
	// Waits until the game is ready for a click at the point: the pointer
	// rested there, so that the target's hover is drawn, and the box still
	// (its window settled, its animations ended) for half a second, or the
	// limit passed.
	void AwaitReadyAt(int x, int y, const sScreenBox& box,
		std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
	// A player's click on a target: once the game is ready for it, one
	// click at the point, then up to the limit for more than the share of
	// the box to differ from the picture taken just before the click, and
	// for the box to be still again. False when nothing changed: the click
	// is never repeated.
	bool ClickAndAwaitChange(int x, int y, const sScreenBox& box, double share,
		std::chrono::seconds limit = std::chrono::seconds(20)) const;
	// The same at the centre of the object of the generated scene, its box
	// watched; false too when the scene has no such object.
	bool ClickAndAwaitChange(const cScreenLayout& layout, const std::string& path, double share) const;
	// The same at the object, the whole screen watched: for a click that
	// opens, closes or changes a screen. It returns once the screen
	// changed, not still: what opened may already play (a melody to
	// listen to, say).
	bool ClickAndAwaitScreenChange(const cScreenLayout& layout, const std::string& path) const;
	void PressKey(unsigned long keySymbol) const;
	// Types the letters, digits and spaces of the text.
	void Type(const std::string& text) const;
	// The window's close box.
	void RequestClose() const;

	// The game's log as written so far.
	std::string Log() const;
	// Bytes of sound written so far, and whether any sample after the
	// offset is not silence.
	size_t SoundBytes() const;
	bool HeardSince(size_t offset) const;
	// Whether a sound after the offset went on without a break (no
	// hundredth of a second near silence) for at least the length: music
	// or a long effect, not the short ticks and drips of a room.
	bool HeardWithoutBreakSince(size_t offset, std::chrono::milliseconds length) const;

private:
	// One click at the point once the game is ready for it; true when more
	// than the share of the box then changes within the limit.
	bool ClickOnceSeen(int x, int y, const sScreenBox& box, double share, std::chrono::seconds limit) const;
	// The window's pixels now, not remembered among the story's screens.
	sScreenshot CaptureWindow() const;
	// A game that ended by a signal fails the test naming it.
	void FailOnASignal() const;

	bool m_ready = false;
	std::string m_root;
	std::string m_content;
	std::unique_ptr<cPrivateDisplay> m_display;
	std::unique_ptr<cXWindowProbe> m_probe;
	pid_t m_game = -1;
	int m_endStatus = -1;
	unsigned long m_window = 0;
	std::chrono::steady_clock::time_point m_launched;
	std::unique_ptr<cStoryEvidence> m_evidence;
	std::optional<testing::ScopedTrace> m_evidenceTrace;
};
