/*
 * Runs a password puzzle as a small state machine advanced by the update and by clicks on words.
 * Dealing a puzzle shuffles the text numbers, fills the word objects and starts the intro, after
 * which the words are enabled. A click then either fills the next answer row or ends the round as
 * found or failed, and the update waits until the window is no longer busy before it solves the
 * puzzle or deals again. Word objects and candidate texts share one index, which is how a click
 * finds its text.
 */
#include "game/minigames/cMinigameComputer.h"

#include "engine/foundation/Random.h"
#include "engine/foundation/cLog.h"
#include "engine/foundation/cPlane.h"
#include "engine/resources/cTextManager.h"

#include <algorithm>
#include <numeric>

namespace
{
// The words are drawn from this many texts.
constexpr int kWordTexts = 50;
constexpr int kRows = 3;
constexpr float kIntroSeconds = 2.0f;

std::string WordTextId(int number)
{
	return "minigame\\parol_word" + std::to_string(number);
}

std::wstring WordText(int number)
{
	// Without a text manager every word reads as empty, which Show takes for a missing text.
	return cTextManager::Exists() ? cTextManager::GetInstance()->GetText(WordTextId(number)) : std::wstring();
}

// The id of the first word text that is missing or empty, or "".
std::string FindMissingWordText()
{
	for (int number = 1; number <= kWordTexts; ++number)
		if (WordText(number).empty())
			return WordTextId(number);
	return std::string();
}

void SetText(const std::vector<cSceneObject*>& row, size_t index, const std::string& text)
{
	if (index < row.size())
		row[index]->GetProperties().SetProperty("text", text);
}
}

cMinigameComputer::cMinigameComputer(const std::string& name, cSceneObject* parent) : cMinigame(name, parent)
{
	cChildList& children = GetChildList();
	children.CollectNumberedChildren(m_words, "word", 1);
	// Surplus word objects are dropped so that an index into m_words also fits the kWords
	// candidates of a dealt puzzle.
	if (m_words.size() > size_t(kWords))
		m_words.resize(kWords);
	children.CollectNumberedChildren(m_symbols, "symbols", 1);
	children.CollectNumberedChildren(m_wordSelects, "word_select", 1);
	children.CollectNumberedChildren(m_symbolTexts, "symbols_text", 1);
	m_attemptsDisplay = children.FindChild("attempts_number");
	if (m_words.size() < size_t(kWords) || m_symbols.size() < size_t(kRows) || m_wordSelects.size() < size_t(kRows) ||
		m_symbolTexts.size() < size_t(kRows))
		LOG(2, "Minigame '%s' has %i of the 21 words 'word1'... and %i, %i and %i of the 3 answer rows", name.c_str(),
			int(m_words.size()), int(m_symbols.size()), int(m_wordSelects.size()), int(m_symbolTexts.size()));
	// One handler serves all the words and tells them apart by the object passed to it.
	for (cSceneObject* word : m_words)
		word->BindEvent("on_click", tEvent(MakeMemberDelegate(this, &cMinigameComputer::OnWord)));
	MapSound("select", "bip");
	MapSound("failure", "error");
}

void cMinigameComputer::Show()
{
	cMinigame::Show();
	// NewPuzzle does not disable the words itself; before a deal that follows a failure, OnWord
	// has already done it.
	EnableWords(false);
	NewPuzzle();
	// Empty words all equal the password, so any click would win: the
	// puzzle is refused and the window closes without a win.
	const std::string missing = FindMissingWordText();
	if (missing.empty())
		return;
	LOG(2, "Minigame '%s' cannot start: its word text '%s' is missing", GetName().c_str(), missing.c_str());
	// With no attempts left, OnWord ignores any click that still arrives.
	m_attempts = 0;
	Hide();
}

void cMinigameComputer::EnableWords(bool enabled)
{
	for (cSceneObject* word : m_words)
		word->SetEnabled(enabled);
}

void cMinigameComputer::NewPuzzle()
{
	m_introTimer = kIntroSeconds;
	m_phase = kIntro;
	std::vector<int> numbers(kWordTexts);
	std::iota(numbers.begin(), numbers.end(), 1);
	// Each number swaps with one at a random position up to its own. The result is a permutation
	// of 1 to 50, so no text number is dealt twice.
	for (size_t position = 1; position < numbers.size(); ++position)
		std::swap(numbers[position], numbers[size_t(Random()) % (position + 1)]);
	m_candidates.clear();
	for (int j = 0; j < kWords; ++j)
	{
		m_candidates.push_back(WordText(numbers[size_t(j)]));
		// The candidate is stored even without a word object to show it, so the password draw
		// below finds all 21 entries.
		if (size_t(j) >= m_words.size())
			continue;
		cSceneObject* word = m_words[size_t(j)];
		cPropertyBag& properties = word->GetProperties();
		properties.SetWideProperty("text", m_candidates.back());
		// Words guessed in the round before were hidden by OnWord.
		word->SetVisible(true);
		properties.SetProperty("appear_text", "true");
		properties.SetProperty("anim_text", "false");
		properties.SetProperty("anim_restart", "false");
	}
	// The last word is never the password.
	m_password = m_candidates[size_t(Random() % (kWords - 1))];
	m_attempts = kAttempts;
	if (m_attemptsDisplay)
		m_attemptsDisplay->GetProperties().SetProperty("text", std::to_string(kAttempts));
	for (size_t row = 0; row < size_t(kRows); ++row)
	{
		SetText(m_symbols, row, "");
		SetText(m_wordSelects, row, "");
		if (row < m_symbolTexts.size())
			m_symbolTexts[row]->SetVisible(false);
	}
}

void cMinigameComputer::Update(float dt)
{
	cMinigame::Update(dt);
	if (m_phase == kIntro)
		SweepIntro(dt);
	else if (m_phase == kFailed && !IsBusy())
		NewPuzzle();
	else if (m_phase == kFound && !IsBusy())
		Solve();
}

void cMinigameComputer::SweepIntro(float dt)
{
	m_introTimer -= dt;
	if (m_introTimer < 0)
	{
		// The sweep below still runs in the call that ends the intro. Its progress is clamped to
		// 1, so the front reaches its end even after a long frame.
		m_phase = kPlaying;
		EnableWords(true);
	}
	// The front runs along the diagonal from the top left to the bottom
	// middle of the screen; the words behind it start typing.
	const float progress = std::clamp(1 - m_introTimer * 0.5f, 0.0f, 1.0f);
	// With 1 s left the progress is 0.5 and the front passes through (256, 384).
	const cVector3d point(512 * progress, 768 * (1 - progress), 0);
	cPlane front;
	front.FromPointNormal(point, cVector3d(512 * progress, -768 * progress, 0));
	for (cSceneObject* word : m_words)
	{
		const cMatrix& world = word->GetTransform().GetWorldMatrix();
		// The negative side is above and to the left of the front. Half way, a word at (100, 700)
		// gives 256 * -156 - 384 * 316, which is below 0, so it types.
		if (front.DotCoord(cVector3d(world._41, world._42, world._43)) < 0)
			word->GetProperties().SetProperty("anim_text", "true");
	}
}

void cMinigameComputer::OnWord(cSceneObject* clicked)
{
	const auto found = std::find(m_words.begin(), m_words.end(), clicked);
	if (m_attempts <= 0 || found == m_words.end())
		return;
	PlaySound("select", false, true);
	--m_attempts;
	const std::wstring word = m_candidates[size_t(found - m_words.begin())];
	clicked->SetVisible(false);
	// Texts are compared, not indices, so another word with the password's text would win too.
	if (word == m_password)
	{
		PlayOnWindow("success");
		m_phase = kFound;
		EnableWords(false);
	}
	else if (m_attempts <= 0)
	{
		EnableWords(false);
		m_phase = kFailed;
		PlayOnWindow("failure");
		PlaySound("failure", false, true);
	}
	else
		ShowWrongGuess(word);
}

void cMinigameComputer::ShowWrongGuess(const std::wstring& word)
{
	if (m_attemptsDisplay)
		m_attemptsDisplay->GetProperties().SetProperty("text", std::to_string(m_attempts));
	// The attempt is already counted: the first wrong guess leaves 3 and gives row 0, the third
	// leaves 1 and gives row 2. The fourth does not come here.
	const size_t row = size_t(kAttempts - 1 - m_attempts);
	SetText(m_symbols, row,
		std::to_string(CountCommonLetters(word, m_password)) + "/" + std::to_string(m_password.size()));
	if (row < m_wordSelects.size())
		m_wordSelects[row]->GetProperties().SetWideProperty("text", word);
	if (row < m_symbolTexts.size())
		m_symbolTexts[row]->SetVisible(true);
}

int cMinigameComputer::CountCommonLetters(const std::wstring& guess, const std::wstring& password)
{
	std::vector<bool> used(password.size(), false);
	int common = 0;
	// Position does not matter, but a matched password letter is used up: "sees" against "rose"
	// gives 2, because the second "e" and the second "s" find nothing left.
	for (wchar_t letter : guess)
		for (size_t i = 0; i < password.size(); ++i)
			if (!used[i] && password[i] == letter)
			{
				used[i] = true;
				++common;
				break;
			}
	return common;
}

void cMinigameComputer::PlayOnWindow(const std::string& clip)
{
	GetMotions().PlayByName(clip);
	GetAnimations().PlayByName(clip);
}
