/*
 * Runs the game as a child process in a temporary folder and plays it through an X window probe.
 * The constructor prepares content, environment and display in that order; Launch then starts the
 * program and finds the window that captures and pointer input refer to. Points and boxes come in
 * logical pixels and are converted with the window's current geometry. The careful clicks rest the
 * pointer, wait for a still box, take a picture, click, and watch for a difference from that
 * picture. Sound is judged from the raw file that grows while the game plays.
 */
#include "cGameRun.h"

#include "ScreenReading.h"
#include "cScreenComparer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../PrivateDisplayProbe.h"

namespace
{
// The mix the game writes: 44100 frames a second of two 16-bit samples.
const size_t kFrameBytes = 4;
const size_t kFramesPerSecond = 44100;
// A sample this far from zero is heard (about -50 dB).
const int kAudible = 100;

std::string ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}

cGameRun::cGameRun()
{
	char pattern[] = "/tmp/zv2_playthrough_XXXXXX";
	// mkdtemp writes the folder's final name into the array, which is why the pattern is not a
	// string literal. The other paths derive from m_root, so it is set first.
	m_root = mkdtemp(pattern);
	m_content = m_root + "/game";
	// The evidence is given CaptureWindow and not Capture, so that a picture taken for it is not
	// also remembered as one of the story's screens.
	m_evidence = std::make_unique<cStoryEvidence>(m_content, SettingsFolder(), [this] { return CaptureWindow(); });
	// Append hands the listener's ownership to googletest, while m_evidence owns it too; the
	// destructor's Release takes it back before it is deleted.
	testing::UnitTest::GetInstance()->listeners().Append(m_evidence.get());
	m_evidenceTrace.emplace(__FILE__, __LINE__, "a failure keeps the story's evidence in " + m_evidence->Folder());
	const testing::AssertionResult generated = GenerateContent(m_content);
	if (!generated)
	{
		// Leaves m_ready false, so a test that asks IsReady learns that there is nothing to play.
		ADD_FAILURE() << generated.message();
		return;
	}
	// The lock and the player's settings in the run's folder; the game in
	// a window of the logical screen's size.
	setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
	// The variables are set in the test's own process before the game starts. The last argument
	// lets a later run in the same process replace an earlier run's folder.
	setenv("XDG_DATA_HOME", (m_root + "/appdata").c_str(), 1);
	std::filesystem::create_directories(SettingsFolder());
	std::ofstream(SettingsFolder() + "/zv2.xml")
		<< "<config><config><item id=\"video.window\" value=\"true\"/></config></config>";
	// SDL's disk driver writes the mix as it plays it.
	setenv("SDL_AUDIODRIVER", "disk", 1);
	setenv("SDL_DISKAUDIOFILE", (m_root + "/sound.raw").c_str(), 1);
	if (!getenv("ZV2_PLAYTHROUGH_VISIBLE"))
	{
		sProbedDisplay opened = OpenPrivateDisplay(2000);
		m_display = std::move(opened.display);
		m_probe = std::move(opened.probe);
	}
	else
		m_probe = std::make_unique<cXWindowProbe>();
	m_ready = m_probe && m_probe->IsOpen();
	if (!m_ready)
		ADD_FAILURE() << cXWindowProbe::NotOpenMessage();
}

// The order matters: the game is ended first, the listener is taken back while m_evidence still
// exists, the probe goes before the display it looks at, and the folder is removed last.
cGameRun::~cGameRun()
{
	if (m_game > 0)
		WaitForEnd(std::chrono::seconds(0));
	testing::UnitTest::GetInstance()->listeners().Release(m_evidence.get());
	m_probe.reset();
	m_display.reset();
	std::filesystem::remove_all(m_root);
}

std::string cGameRun::SettingsFolder() const
{
	return m_root + "/appdata/Druvel's games/zv2";
}

void cGameRun::Start(const std::vector<std::string>& arguments)
{
	m_launched = std::chrono::steady_clock::now();
	m_game = StartProgram(ZV2_GAME_PROGRAM, m_content, arguments);
	// Forgets the window of an earlier start; Launch looks up the new one.
	m_window = 0;
}

bool cGameRun::Launch(const std::vector<std::string>& arguments)
{
	Start(arguments);
	// The condition stores the window's id as it tests it, so m_window is set as soon as the wait
	// succeeds. After 30 seconds without a window, m_window is still 0.
	if (m_game <= 0 ||
		!Eventually([&] { return (m_window = m_probe->FindMappedWindowOf(m_game)) != 0; }, std::chrono::seconds(30)))
		return false;
	ParkPointer();
	return true;
}

bool cGameRun::EndsWithin(std::chrono::seconds limit)
{
	// WNOHANG makes each look return at once. The look that finds the game ended also reaps it,
	// and a process can be reaped only once: the status is kept in m_endStatus and m_game becomes
	// -1, so that a later WaitForEnd reports the code without waiting again.
	if (m_game > 0 && Eventually([&] { return waitpid(m_game, &m_endStatus, WNOHANG) == m_game; }, limit))
	{
		FailOnASignal();
		m_game = -1;
	}
	return m_game <= 0;
}

int cGameRun::WaitForEnd(std::chrono::seconds limit)
{
	if (m_game > 0)
	{
		m_endStatus = WaitForExit(m_game, limit);
		FailOnASignal();
	}
	m_game = -1;
	const int status = m_endStatus;
	// A game ended by a signal has no exit code, so it gives -1 as well.
	if (status == -1 || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

void cGameRun::FailOnASignal() const
{
	// -1 stands for no status and must not be decoded as one.
	if (m_endStatus != -1 && EndedBySignal(m_endStatus))
		ADD_FAILURE() << "the game ended by " << DescribeEnd(m_endStatus);
}

double cGameRun::SecondsSinceLaunch() const
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_launched).count();
}

sScreenshot cGameRun::Capture() const
{
	sScreenshot shot = CaptureWindow();
	m_evidence->Remember(shot);
	return shot;
}

sScreenshot cGameRun::CaptureWindow() const
{
	// The geometry is asked for at every capture, so a window that was moved or resized is read
	// where it is now.
	const cXWindowProbe::sRect place = m_probe->Geometry(m_window);
	sScreenshot shot;
	shot.width = place.width;
	shot.height = place.height;
	const std::vector<unsigned long> pixels = m_probe->Capture(place);
	shot.pixels.assign(pixels.begin(), pixels.end());
	return shot;
}

sScreenshot cGameRun::CaptureBox(const sScreenBox& box) const
{
	const cXWindowProbe::sRect place = m_probe->Geometry(m_window);
	sScreenshot shot;
	shot.width = place.width;
	shot.height = place.height;
	// The box in the window's pixels, within the window.
	int left = box.left, top = box.top, right = box.right, bottom = box.bottom;
	ToWindowPixel(place.width, place.height, left, top);
	ToWindowPixel(place.width, place.height, right, bottom);
	left = std::clamp(left, 0, place.width);
	top = std::clamp(top, 0, place.height);
	// The lower bound is the clamped left edge, so the width is never negative: in a window 1024
	// wide, a box from 1100 to 1200 becomes 1024 to 1024, which is empty.
	right = std::clamp(right, left, place.width);
	bottom = std::clamp(bottom, top, place.height);
	const std::vector<unsigned long> pixels =
		m_probe->Capture({place.x + left, place.y + top, right - left, bottom - top});
	// The row copies below rely on exactly this many pixels; any other number gives an empty shot.
	if (pixels.size() != size_t(right - left) * size_t(bottom - top))
		return {};
	// The shot keeps the whole window's size, so the box's pixels stay at their window coordinates
	// and the shot can be compared with a full capture.
	shot.pixels.assign(size_t(place.width) * size_t(place.height), 0);
	for (int y = top; y < bottom; ++y)
		std::copy_n(pixels.begin() + long(y - top) * (right - left), right - left,
			shot.pixels.begin() + long(y) * place.width + left);
	return shot;
}

sScreenshot cGameRun::CaptureStill(std::chrono::milliseconds stillness, std::chrono::seconds limit) const
{
	sScreenshot last = Capture();
	auto stillSince = std::chrono::steady_clock::now();
	const auto deadline = stillSince + limit;
	while (std::chrono::steady_clock::now() < deadline)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		sScreenshot shot = Capture();
		// The comparison is with the picture of the last change, not with the previous look. A
		// slow fade whose single steps stay under the pixel threshold therefore adds up until it
		// counts as a change.
		if (cScreenComparer::DifferingShare(shot, last) > 0)
		{
			last = std::move(shot);
			stillSince = std::chrono::steady_clock::now();
		}
		else if (std::chrono::steady_clock::now() - stillSince >= stillness)
			break;
	}
	return last;
}

bool cGameRun::WaitForBoxChange(const sScreenshot& from, const sScreenBox& box, double share,
	std::chrono::milliseconds limit) const
{
	return Eventually([&] { return BoxChange(Capture(), from, box) > share; }, limit);
}

bool cGameRun::WaitForBoxStill(const sScreenBox& box, std::chrono::milliseconds stillness,
	std::chrono::milliseconds limit) const
{
	using tClock = std::chrono::steady_clock;
	sScreenshot last = Capture();
	auto stillSince = tClock::now();
	const auto deadline = stillSince + limit;
	// A slow game's frames may be further apart than the stillness: the box
	// is still once it has not changed for twice the longest gap seen
	// between its changes.
	tClock::duration needed = stillness;
	// Leaving the loop gives false whether the box came to rest or the limit passed; the result
	// tells only whether the star showed.
	while (tClock::now() < deadline && tClock::now() - stillSince < needed)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(40));
		sScreenshot shot = Capture();
		if (ShowsVictoryStar(shot))
			return true;
		if (BoxChange(shot, last, box) > 0)
		{
			last = std::move(shot);
			// Must run before stillSince is reset, as it measures the gap that just ended. With a
			// stillness of 250 ms, a change after 200 ms raises the wait to 400 ms, while one
			// after 100 ms leaves it at 250 ms.
			needed = std::max(needed, 2 * (tClock::now() - stillSince));
			stillSince = tClock::now();
		}
	}
	return false;
}

void cGameRun::MoveTo(int x, int y) const
{
	const cXWindowProbe::sRect place = m_probe->Geometry(m_window);
	ToWindowPixel(place.width, place.height, x, y);
	m_probe->MovePointer(m_window, x, y);
}

void cGameRun::RestPointerAt(int x, int y) const
{
	MoveTo(x, y);
	std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void cGameRun::ParkPointer() const
{
	MoveTo(kLogicalWidth - 8, 8);
}

void cGameRun::ClickAt(int x, int y) const
{
	MoveTo(x, y);
	// A frame or two for the game to see the pointer over its target.
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	m_probe->ClickButton(1);
}

void cGameRun::RightClickAt(int x, int y) const
{
	MoveTo(x, y);
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	// X numbers the buttons 1 for left, 2 for middle and 3 for right.
	m_probe->ClickButton(3);
}

void cGameRun::DragFromTo(int fromX, int fromY, int toX, int toY) const
{
	const cXWindowProbe::sRect place = m_probe->Geometry(m_window);
	ToWindowPixel(place.width, place.height, fromX, fromY);
	ToWindowPixel(place.width, place.height, toX, toY);
	m_probe->Drag(m_window, fromX, fromY, toX, toY);
}

void cGameRun::SetLeftButton(bool down) const
{
	m_probe->SetButton(1, down);
}

bool cGameRun::Click(const cScreenLayout& layout, const std::string& path) const
{
	// Box gives an empty box at the origin for an unknown path, so without this test the click
	// would land in the screen's corner.
	if (!layout.Has(path))
		return false;
	const sScreenBox box = layout.Box(path);
	AwaitReadyAt(box.CentreX(), box.CentreY(), box);
	ClickAt(box.CentreX(), box.CentreY());
	return true;
}

void cGameRun::AwaitReadyAt(int x, int y, const sScreenBox& box, std::chrono::milliseconds limit) const
{
	RestPointerAt(x, y);
	// The result is dropped: a box that never rests delays the click up to the limit but does not
	// prevent it.
	WaitForBoxStill(box, std::chrono::milliseconds(500), limit);
}

bool cGameRun::ClickOnceSeen(int x, int y, const sScreenBox& box, double share, std::chrono::seconds limit) const
{
	// The box is compared with a picture of the pointer resting on the
	// target: the pointer is drawn, and may change the target's look.
	AwaitReadyAt(x, y, box);
	const sScreenshot before = Capture();
	ClickAt(x, y);
	return WaitForBoxChange(before, box, share, limit);
}

bool cGameRun::ClickAndAwaitChange(int x, int y, const sScreenBox& box, double share,
	std::chrono::seconds limit) const
{
	if (!ClickOnceSeen(x, y, box, share, limit))
		return false;
	// The change has been seen by now, so the outcome stays true even if the box does not settle
	// in time.
	WaitForBoxStill(box);
	return true;
}

bool cGameRun::ClickAndAwaitChange(const cScreenLayout& layout, const std::string& path, double share) const
{
	const sScreenBox box = layout.Box(path);
	return layout.Has(path) && ClickAndAwaitChange(box.CentreX(), box.CentreY(), box, share);
}

bool cGameRun::ClickAndAwaitScreenChange(const cScreenLayout& layout, const std::string& path) const
{
	const sScreenBox box = layout.Box(path);
	// More than 2% of the screen must differ, about 15,700 of 786,432 pixels at the logical size,
	// so a small movement somewhere does not pass for a new screen.
	return layout.Has(path) &&
		ClickOnceSeen(box.CentreX(), box.CentreY(), {0, 0, kLogicalWidth, kLogicalHeight}, 0.02,
			std::chrono::seconds(20));
}

void cGameRun::PressKey(unsigned long keySymbol) const
{
	m_probe->PressKey(keySymbol);
}

void cGameRun::Type(const std::string& text) const
{
	m_probe->TypeText(text);
}

void cGameRun::RequestClose() const
{
	m_probe->RequestClose(m_window);
}

std::string cGameRun::Log() const
{
	return ReadFile(m_content + "/zv2.txt");
}

size_t cGameRun::SoundBytes() const
{
	std::error_code error;
	const auto size = std::filesystem::file_size(m_root + "/sound.raw", error);
	// The file may not exist yet, which counts as no sound. A value taken before an action serves
	// as the offset for the two methods below.
	return error ? 0 : size_t(size);
}

bool cGameRun::HeardSince(size_t offset) const
{
	const std::string sound = ReadFile(m_root + "/sound.raw");
	for (size_t i = offset; i < sound.size(); ++i)
		if (sound[i] != 0)
			return true;
	return false;
}

bool cGameRun::HeardWithoutBreakSince(size_t offset, std::chrono::milliseconds length) const
{
	const std::string sound = ReadFile(m_root + "/sound.raw");
	// A block is a hundredth of a second: 441 frames of 4 bytes, 1764 bytes.
	const size_t blockBytes = kFramesPerSecond / 100 * kFrameBytes;
	// Counts whole blocks: 500 ms needs 50 in a row, and 495 ms is rounded down to 49.
	const size_t needed = size_t(length.count()) / 10;
	size_t run = 0;
	// The offset is rounded down to a whole frame, 1766 to 1764 for instance, since from an odd
	// byte the samples would be put together from the wrong halves. An incomplete block at the
	// file's end is left out.
	for (size_t block = offset / kFrameBytes * kFrameBytes; block + blockBytes <= sound.size(); block += blockBytes)
	{
		bool audible = false;
		for (size_t i = block; i < block + blockBytes && !audible; i += 2)
		{
			// Low byte first; the casts through uint8_t keep a negative char from spreading its
			// sign into the high byte. The bytes 9C FF give -100, which is just audible.
			const int16_t sample = int16_t(uint16_t(uint8_t(sound[i])) | uint16_t(uint8_t(sound[i + 1])) << 8);
			audible = std::abs(sample) >= kAudible;
		}
		// A single quiet block starts the count again.
		run = audible ? run + 1 : 0;
		if (run >= needed)
			return true;
	}
	return false;
}
