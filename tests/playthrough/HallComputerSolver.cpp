// The computer's password found as a player finds it: the words on the
// screen are read (matched with the words of the game's texts, drawn in
// the game's typeface), and each guess's count of letters shared with the
// password strikes out the words that would give another count. The
// screen of the first two answers is checked against its approved picture.

#include "HallCodeSolvers.h"
#include "HallMoves.h"

#include "game/minigames/cMinigameComputer.h"
#include "tools/content/cGlyphRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <thread>

namespace
{
// The words' typeface: the game's font 0.
const char* const kWordFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int kWordPixels = 16;
// The words stand in three columns from their text's place (y up).
const int kColumns = 3;
const int kFirstX = 220, kColumnStep = 110, kFirstY = 580, kRowStep = 52;
// The answer rows stand 80 apart (y up): the guessed word's text from its
// place, over the row's label, and the count "n/L" right of the label. A
// count's box stays clear of the label and of the screen's rim.
const int kAnswerStep = 80;
const int kGuessedX = 540, kFirstGuessedY = 486;
const int kCountX = 805, kFirstCountY = 456, kCountWidth = 36;
const int kScreenHeight = 768;
// A word takes clicks in a box centred on its text's place, which is the
// left end of its line: a little right of that place is on both.
const int kClickRight = 8;
// The intro types the words in 2 seconds.
const auto kIntro = std::chrono::milliseconds(2600);
// The last word is typed up to 0.42 s of game time before the words take
// clicks; a slow machine's frames (a third of a second) advance the game
// by a tenth of a second: the words rest this long before one is clicked.
const auto kWordsRest = std::chrono::milliseconds(1500);
// Puzzles tried before the solver gives up.
const int kMostPuzzles = 8;

// Which pixels of a picture are ink, rows from the top.
struct sInk
{
	int width = 0, height = 0;
	std::vector<bool> on;

	bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y * width + x)]; }
	// The ink cut to the box of its pixels.
	sInk Trimmed() const
	{
		int x0 = width, y0 = height, x1 = -1, y1 = -1;
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				if (At(x, y))
					x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
		sInk cut;
		if (x1 < 0)
			return cut;
		cut.width = x1 - x0 + 1;
		cut.height = y1 - y0 + 1;
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				cut.on.push_back(At(x, y));
		return cut;
	}
};

// The text as the typeface draws it and the game shows it, its ink
// trimmed: the game's texture filtering spreads each glyph over half a
// pixel more each way, which the ink of the screen takes in from 0.4 of
// full coverage.
sInk Draw(const cGlyphRasterizer& face, const std::string& text)
{
	std::vector<sRasterGlyph> glyphs(text.size());
	int width = 0;
	for (size_t i = 0; i < text.size(); ++i)
		if (face.Render(uint8_t(text[i]), glyphs[i]))
			width += glyphs[i].advance;
	const int margin = 4;
	const int height = face.GetAscender() + face.GetDescender() + 2 * margin;
	width += 2 * margin;
	std::vector<int> coverage(size_t(width * height), 0);
	int pen = margin;
	for (const sRasterGlyph& glyph : glyphs)
	{
		for (int y = 0; y < glyph.height; ++y)
			for (int x = 0; x < glyph.width; ++x)
			{
				const int px = pen + glyph.bearingX + x, py = margin + face.GetAscender() - glyph.bearingY + y;
				if (px >= 0 && py >= 0 && px < width && py < height)
					coverage[size_t(py * width + px)] += glyph.coverage[size_t(y * glyph.width + x)];
			}
		pen += glyph.advance;
	}
	auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height ? coverage[size_t(y * width + x)] : 0; };
	sInk ink;
	ink.width = width;
	ink.height = height;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			ink.on.push_back(at(x, y) + at(x - 1, y) + at(x, y - 1) + at(x - 1, y - 1) >= 4 * 255 * 4 / 10);
	return ink.Trimmed();
}

// The share of the inks' pixels that find no pixel of the other ink next
// to them, the best of small shifts; 1 when their sizes differ much. A
// neighbour counts, so that strokes a pixel thicker or half a pixel off
// still match.
double Mismatch(const sInk& a, const sInk& b)
{
	if (std::abs(a.width - b.width) > 3 || std::abs(a.height - b.height) > 3)
		return 1;
	auto near = [](const sInk& ink, int x, int y) {
		for (int dy = -1; dy <= 1; ++dy)
			for (int dx = -1; dx <= 1; ++dx)
				if (ink.At(x + dx, y + dy))
					return true;
		return false;
	};
	// The pixels of one ink without a neighbour in the other, shifted by (dx, dy).
	auto unmatched = [&](const sInk& from, const sInk& to, int dx, int dy, int& total) {
		int alone = 0;
		for (int y = 0; y < from.height; ++y)
			for (int x = 0; x < from.width; ++x)
				if (from.At(x, y))
				{
					++total;
					alone += near(to, x + dx, y + dy) ? 0 : 1;
				}
		return alone;
	};
	double best = 1;
	for (int dy = -1; dy <= 1; ++dy)
		for (int dx = -2; dx <= 2; ++dx)
		{
			int total = 0;
			const int alone = unmatched(a, b, dx, dy, total) + unmatched(b, a, -dx, -dy, total);
			if (total > 0)
				best = std::min(best, double(alone) / total);
		}
	return best;
}

// The ink of the screen's box: the text is drawn light on the screen's
// dark green, and a pixel is ink from a quarter of the way from the
// background's green to the text's. The game draws its texts half a pixel
// off their rows, so a letter's top and foot rows (a T's bar) show at
// about a third of the text's green.
sInk InkOf(const sScreenshot& shot, const sScreenBox& box)
{
	const int background = 35;
	int lightest = 0;
	for (int y = box.top; y < box.bottom; ++y)
		for (int x = box.left; x < box.right; ++x)
			lightest = std::max(lightest, ColourAt(shot, x, y).g);
	const int threshold = std::max(background + (lightest - background) / 4, 70);
	sInk ink;
	ink.width = box.right - box.left;
	ink.height = box.bottom - box.top;
	for (int y = box.top; y < box.bottom; ++y)
		for (int x = box.left; x < box.right; ++x)
			ink.on.push_back(ColourAt(shot, x, y).g >= threshold);
	return ink;
}

// The best matching text of the list for the ink, or -1 when none is
// close or another is nearly as close.
int Recognise(const sInk& ink, const std::vector<sInk>& drawn)
{
	int best = -1;
	double least = 1, second = 1;
	for (size_t i = 0; i < drawn.size(); ++i)
	{
		const double mismatch = Mismatch(ink, drawn[i]);
		if (mismatch < least)
			second = least, least = mismatch, best = int(i);
		else
			second = std::min(second, mismatch);
	}
	return least < 0.15 && least < 0.6 * second ? best : -1;
}

std::wstring Wide(const std::string& text)
{
	return std::wstring(text.begin(), text.end());
}

// The word of the guesses that narrows the candidates most: its largest
// group of candidates alike in their count is the smallest.
size_t BestGuess(const std::vector<std::string>& guesses, const std::vector<std::string>& candidates)
{
	size_t best = 0, smallest = candidates.size() + 1;
	for (size_t guess = 0; guess < guesses.size(); ++guess)
	{
		std::vector<size_t> groups(16, 0);
		for (const std::string& candidate : candidates)
			++groups[size_t(std::min(15, cMinigameComputer::CountCommonLetters(Wide(guesses[guess]), Wide(candidate))))];
		const size_t largest = *std::max_element(groups.begin(), groups.end());
		if (largest < smallest)
			smallest = largest, best = guess;
	}
	return best;
}

struct sComputerReading
{
	// The words of the game's texts and their drawings.
	std::vector<std::string> words;
	std::vector<sInk> drawnWords;
	// "n/L" for every count n and length L, and the pairs they stand for.
	std::vector<std::pair<int, int>> counts;
	std::vector<sInk> drawnCounts;
};

// The words of the game's texts "minigame\parol_word<n>".
std::vector<std::string> ReadWords(const std::string& game)
{
	std::ifstream file(game + "/localization/strings.xml");
	const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	const std::regex phrase("name=\"parol_word[0-9]+\" text=\"([A-Z]+)\"");
	std::vector<std::string> words;
	for (auto match = std::sregex_iterator(xml.begin(), xml.end(), phrase); match != std::sregex_iterator(); ++match)
		words.push_back((*match)[1]);
	return words;
}


// The screen's box about a text's place (y up) wide and high as given.
sScreenBox AboutText(int x, int y, int width, int height)
{
	const int top = kScreenHeight - y;
	return {x - 6, top - height / 2, x + width, top + height / 2};
}

struct sSlot
{
	std::string word;
	sPoint centre;
	// The last word, which is never the password.
	bool last = false;
};

// The words shown and where they stand; a word that cannot be read (a
// guessed one, which is hidden) is left out.
std::vector<sSlot> ReadSlots(const sScreenshot& shot, const sComputerReading& reading)
{
	std::vector<sSlot> slots;
	for (int slot = 0; slot < cMinigameComputer::kWords; ++slot)
	{
		const int x = kFirstX + slot % kColumns * kColumnStep, y = kFirstY - slot / kColumns * kRowStep;
		const sInk ink = InkOf(shot, AboutText(x, y, 90, 44)).Trimmed();
		const int word = Recognise(ink, reading.drawnWords);
		if (word >= 0)
			slots.push_back(
				{reading.words[size_t(word)], {x + kClickRight, kScreenHeight - y}, slot + 1 == cMinigameComputer::kWords});
	}
	return slots;
}

// The words shown once every word not guessed yet reads (a guessed word
// is hidden): a slow game draws the pointer where it clicked for a frame
// after it has been parked, over the word below the last one guessed.
std::vector<sSlot> AwaitSlots(const cGameRun& run, const sComputerReading& reading, size_t expected)
{
	run.ParkPointer();
	std::vector<sSlot> shown;
	Eventually(
		[&] {
			shown = ReadSlots(run.Capture(), reading);
			return shown.size() >= expected;
		},
		std::chrono::seconds(20));
	return shown;
}

// The box of the words' three columns, rows from the top.
sScreenBox WordsBox()
{
	const int lastRowY = kFirstY - (cMinigameComputer::kWords / kColumns - 1) * kRowStep;
	return {kFirstX - 20, kScreenHeight - kFirstY - kRowStep / 2, kFirstX + kColumns * kColumnStep,
		kScreenHeight - lastRowY + kRowStep / 2};
}

// The box of the count of the answer row (from 0).
sScreenBox CountBox(int row)
{
	return AboutText(kCountX, kFirstCountY - row * kAnswerStep, kCountWidth, 44);
}

// What differs between the screens of two answers of different puzzles:
// the words and the first two rows' guessed words and counts; and the skip
// bar, which grows with the game's time.
std::vector<sScreenBox> Unsteady(const cScreenLayout& layout)
{
	std::vector<sScreenBox> boxes = {WordsBox(), SkipBarBox(layout)};
	for (int row = 0; row < 2; ++row)
	{
		const int top = kScreenHeight - (kFirstGuessedY - row * kAnswerStep);
		boxes.push_back({kGuessedX - 6, top - 22, kGuessedX + 100, top + 4});
		boxes.push_back(CountBox(row));
	}
	return boxes;
}

// What a guess brings: the victory; after the last guess, the failure;
// otherwise the count of letters in common and the password's length that
// the guess's answer row shows. None of them when nothing came or the row
// cannot be read.
struct sAnswer
{
	bool won = false;
	bool failed = false;
	std::optional<std::pair<int, int>> count;
};

sAnswer AwaitAnswer(const cGameRun& run, const sComputerReading& reading, int guess)
{
	run.ParkPointer();
	// The last wrong guess shows the failure and then the next puzzle,
	// which empties the first answer row. A row's box holds the whole
	// height of its text, which stands above its place, and ends inside
	// the screen, clear of its frame.
	const bool last = guess + 1 == cMinigameComputer::kAttempts;
	const sScreenBox box = CountBox(last ? 0 : guess);
	sAnswer answer;
	Eventually(
		[&] {
			const sScreenshot shot = run.Capture();
			answer.won = ShowsVictoryStar(shot);
			const sInk ink = InkOf(shot, box).Trimmed();
			if (last)
				answer.failed = ink.width == 0;
			else if (const int found = Recognise(ink, reading.drawnCounts); found >= 0)
				answer.count = reading.counts[size_t(found)];
			return answer.won || answer.failed || answer.count;
		},
		std::chrono::seconds(20));
	return answer;
}

// A guessed word with the count of letters in common and the password's
// length that it brought.
struct sGuess
{
	std::string word;
	std::pair<int, int> count;
};

// The word may be the password after the guesses so far.
bool MayBePassword(const sSlot& slot, const std::vector<sGuess>& guesses)
{
	return !slot.last && std::none_of(guesses.begin(), guesses.end(), [&](const sGuess& guess) {
		return slot.word == guess.word || int(slot.word.size()) != guess.count.second ||
			cMinigameComputer::CountCommonLetters(Wide(guess.word), Wide(slot.word)) != guess.count.first;
	});
}

// The words typed in: the intro's time at the least, then until the
// words' rows rest (a slow machine's frames take longer than the game
// time they advance). The box holds the words' rows only: the skip bar
// below them grows for a while.
void AwaitWords(const cGameRun& run)
{
	std::this_thread::sleep_for(kIntro);
	run.ParkPointer();
	run.WaitForBoxStill(WordsBox(), kWordsRest, std::chrono::seconds(30));
}

enum class ePuzzleEnd
{
	kWon,
	kFailed,
	// A word or an answer could not be read: the solver cannot go on in
	// step with the game.
	kUnread,
};

std::vector<std::string> WordsOf(const std::vector<sSlot>& slots)
{
	std::vector<std::string> words;
	for (const sSlot& slot : slots)
		words.push_back(slot.word);
	return words;
}

// Four guesses at most, a click each. Every word is read first: one left
// out may be the password. Until the screen of two answers is checked
// (twoAnswersChecked), the first two guesses are words that cannot be the
// password while there are such, so that the puzzle comes to that screen;
// they tell as much as others.
ePuzzleEnd PlayPuzzle(const cGameRun& run, const cScreenLayout& layout, const sComputerReading& reading,
	cStoryScreens& screens, bool& twoAnswersChecked)
{
	const int probes = 2;
	std::vector<sGuess> guesses;
	for (int guess = 0; guess < cMinigameComputer::kAttempts; ++guess)
	{
		const std::vector<sSlot> shown = AwaitSlots(run, reading, size_t(cMinigameComputer::kWords - guess));
		if (shown.size() < size_t(cMinigameComputer::kWords - guess))
			return ePuzzleEnd::kUnread;
		// The words that may be the password, and the others.
		std::vector<sSlot> candidates, others;
		for (const sSlot& slot : shown)
			(MayBePassword(slot, guesses) ? candidates : others).push_back(slot);
		if (candidates.empty())
			return ePuzzleEnd::kUnread;
		const bool probing = !twoAnswersChecked && guess < probes && !others.empty();
		const std::vector<sSlot>& pool = probing ? others : candidates;
		const sSlot chosen = pool[BestGuess(WordsOf(pool), WordsOf(candidates))];
		Tap(run, chosen.centre);
		const sAnswer answer = AwaitAnswer(run, reading, guess);
		if (answer.won)
			return ePuzzleEnd::kWon;
		if (answer.failed)
			return ePuzzleEnd::kFailed;
		if (!answer.count)
			return ePuzzleEnd::kUnread;
		guesses.push_back({chosen.word, *answer.count});
		if (guess + 1 == probes && !twoAnswersChecked)
		{
			EXPECT_EQ(screens.Check(run, "hall-computer-two-answers", Unsteady(layout)), "");
			twoAnswersChecked = true;
		}
	}
	return ePuzzleEnd::kUnread;
}
}

sMinigameSolver ComputerSolver()
{
	auto reading = std::make_shared<sComputerReading>();
	sMinigameSolver solver = SolverOnScene("computer", [reading](cGameRun& run, const cScreenLayout& layout, cStoryScreens& screens) {
		if (reading->words.empty())
			return false;
		bool twoAnswersChecked = false;
		for (int puzzle = 0; puzzle < kMostPuzzles; ++puzzle)
		{
			AwaitWords(run);
			const ePuzzleEnd end = PlayPuzzle(run, layout, *reading, screens, twoAnswersChecked);
			if (end != ePuzzleEnd::kFailed)
				return end == ePuzzleEnd::kWon;
		}
		return false;
	});
	const auto readLayout = solver.readLayouts;
	solver.readLayouts = [reading, readLayout](const std::string& game) {
		readLayout(game);
		cGlyphRasterizer face;
		if (!face.Open(kWordFace, kWordPixels))
			return;
		reading->words = ReadWords(game);
		for (const std::string& word : reading->words)
			reading->drawnWords.push_back(Draw(face, word));
		for (int length = 6; length <= 7; ++length)
			for (int count = 0; count <= length; ++count)
			{
				reading->counts.emplace_back(count, length);
				reading->drawnCounts.push_back(Draw(face, std::to_string(count) + "/" + std::to_string(length)));
			}
	};
	return solver;
}
