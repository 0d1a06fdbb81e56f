/*
 * Counts clicks towards a win and plays numbered clips for each. HandleInput starts the hit and
 * marks a break as due; Update starts that break once the hit is past half, and declares the win
 * when the count is reached and IsBusy is false.
 */
#include "game/minigames/cMinigameWire.h"

#include "game/minigames/MinigameMouse.h"

#include <algorithm>

namespace
{
// Seconds from the cut to the win.
constexpr float kWinDelay = 1.0f;
}

cMinigameWire::cMinigameWire(const std::string& name, cSceneObject* parent) : cMinigame(name, parent)
{
	MapSound("metal_cut", "metal_cut");
}

void cMinigameWire::Show()
{
	cMinigame::Show();
	m_clicks = 0;
	m_pending = false;
}

bool cMinigameWire::HandleInput()
{
	if (m_solved || IsBusy() || !IsLeftPressed())
		return false;
	const std::string hit = "hit" + std::to_string(++m_clicks);
	GetMotions().PlayByName(hit);
	GetAnimations().PlayByName(hit);
	m_pending = true;
	return false;
}

bool cMinigameWire::IsHitPastHalf()
{
	// Only the hit's own clips: the window's others, the skip bar's among
	// them, run on their own clocks.
	const std::string hit = "hit" + std::to_string(m_clicks);
	// The furthest time is set against the longer clip: with lengths 2 and 1, a time of 1.1 gives
	// 0.55 and the break is due.
	const float length = std::max(GetAnimations().GetLengthByName(hit), GetMotions().GetLengthByName(hit));
	if (length <= 0)
		return true;
	return std::max(GetAnimations().GetTimeByName(hit), GetMotions().GetTimeByName(hit)) / length > 0.5f;
}

void cMinigameWire::Update(float dt)
{
	cMinigame::Update(dt);
	if (m_pending && IsHitPastHalf())
	{
		PlaySound("metal_cut", false, true);
		const std::string cut = "break" + std::to_string(m_clicks);
		GetMotions().PlayByName(cut);
		GetAnimations().PlayByName(cut);
		m_pending = false;
	}
	if (m_clicks >= kClicksToCut && !IsBusy() && !m_solved)
	{
		// Setting m_solved stops further clicks and keeps the delay from being restarted on the
		// next update.
		m_solved = true;
		m_victoryDelay = kWinDelay;
	}
}
