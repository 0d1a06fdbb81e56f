// cGamePanel: aims, the aims list, and the hint button with its charge and effects.

#include "game/panel/cGamePanel.h"

#include "engine/foundation/cLog.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/cSceneManager.h"
#include "engine/sound/cSoundRegistry.h"
#include "game/panel/GamePanelParts.h"
#include "game/play/cInventory.h"
#include "game/play/cPlayerProgress.h"

#include <algorithm>

using namespace GamePanelParts;

namespace
{
// The depth the hint effects play at.
constexpr float kHintDepth = -1600.0f;
// Seconds the aims button is ignored after the list closed.
constexpr float kAimsListLock = 0.3f;
}

bool cGamePanel::IsObjectivesShown() const
{
	return m_objectives && m_objectives->IsVisible();
}

// Starts both a motion and an animation of the given name. A null object is skipped, so callers
// can pass optional members unchecked.
void cGamePanel::PlayClip(cSceneObject* object, const std::string& name)
{
	if (!object)
		return;
	object->GetMotions().PlayByName(name);
	object->GetAnimations().PlayByName(name);
}

// Cuts a sort prefix off a stored aim: "2#Find the key" gives "Find the key". Only the first #
// counts, and a text without one comes back whole.
std::wstring cGamePanel::DisplayedAimText(const std::wstring& stored)
{
	const size_t hash = stored.find(L'#');
	return hash == std::wstring::npos ? stored : stored.substr(hash + 1);
}

// An aim's state is 0 when new, 1 when open and 2 when solved. An unknown id gets a fresh entry of
// 0 here; any other state ends the call, so a solved aim is not opened again.
void cGamePanel::AddAim(const std::string& id, const std::wstring& text, int sortNumber)
{
	if (!g_currentProgress)
		return;
	int& state = g_currentProgress->aimStates[id];
	if (state != 0)
		return;
	if (text.empty())
		LOG(0, "Aim '%s' not found.", id.c_str());
	else
	{
		PlayClip(this, "task");
		if (cSceneObject* shown = GetChildList().FindChild("text_aim"))
			shown->GetProperties().SetProperty("text", Utf8FromWide(DisplayedAimText(text)));
		// Sort number 0 stores the text as it came. AnnounceOpenAims relies on this: it passes
		// back a text such as "3#Open the door", which must not get a second prefix.
		g_currentProgress->aimTexts[id] = sortNumber ? std::to_wstring(sortNumber) + L"#" + text : text;
		if (cSceneObject* flash = GetChildList().FindChild("pellith_get_aim"))
			flash->GetProperties().SetProperty("show_model", "true");
	}
	state = 1;
}

// An aim that was not open goes straight to 2 without the flash, and a later AddAim of that id
// then does nothing.
void cGamePanel::SolveAim(const std::string& id)
{
	if (!g_currentProgress)
		return;
	int& state = g_currentProgress->aimStates[id];
	if (state == 1)
		if (cSceneObject* flash = GetChildList().FindChild("pellith_solve_aim"))
			flash->GetProperties().SetProperty("show_model", "true");
	state = 2;
}

void cGamePanel::AnnounceOpenAims()
{
	if (!g_currentProgress)
		return;
	for (auto& [id, state] : g_currentProgress->aimStates)
		if (state == 1)
		{
			// AddAim ignores a state other than 0, so the state is reset first; AddAim sets it
			// back to 1. The id is already in the map, so the call inserts no state during this
			// loop.
			state = 0;
			// The stored text keeps its sort prefix.
			AddAim(id, g_currentProgress->aimTexts[id], 0);
		}
}

bool cGamePanel::IsTopModal() const
{
	return Singletone<cSceneManager>::GetInstance()->GetTopModal() == this;
}

bool cGamePanel::IsObjectivesPlaying() const
{
	return m_objectives && (m_objectives->GetAnimations().IsPlaying() || m_objectives->GetMotions().IsPlaying());
}

void cGamePanel::OnAimsButton(cSceneObject*)
{
	if (m_aimsListLock > 0 || IsDialogueRunning())
		return;
	// The panel makes itself modal while the list is open, so being the top modal stands for "list
	// open".
	if (IsTopModal())
		CloseAimsList();
	else
		OpenAimsList();
}

void cGamePanel::OpenAimsList()
{
	if (!g_currentProgress || !m_objectives)
		return;
	std::vector<std::wstring> texts;
	for (const auto& [id, state] : g_currentProgress->aimStates)
		if (state == 1)
			texts.push_back(g_currentProgress->aimTexts[id]);
	// Sorted as text: a sort prefix 10 comes before 2.
	std::sort(texts.begin(), texts.end());
	for (cSceneObject* layout : m_objectiveLayouts)
		if (layout)
			layout->SetVisible(false);
	// With no open aim the panel does not become modal, and the next press tries to open the list
	// again.
	if (texts.empty())
		return;
	m_objectives->SetVisible(true);
	PlayClip(m_objectives, "obj_show");
	// Layout n - 1 serves n aims: three aims use index 2 and its lines text_aim_0 to text_aim_2.
	// With more aims than layouts the last layout is used and the aims sorted last are left out.
	const size_t shown = std::min(texts.size(), m_objectiveLayouts.size());
	if (cSceneObject* layout = m_objectiveLayouts[shown - 1])
	{
		layout->SetVisible(true);
		for (size_t i = 0; i < shown; ++i)
			if (cSceneObject* line = layout->GetChildList().FindChild("text_aim_" + std::to_string(i)))
				line->GetProperties().SetProperty("text", Utf8FromWide(DisplayedAimText(texts[i])));
	}
	SetModal(true);
}

// A press while the show or hide clip runs is ignored and the panel keeps its modal state. The
// object itself stays visible for the hide clip; AutoHideObjectives hides it afterwards.
void cGamePanel::CloseAimsList()
{
	if (IsObjectivesPlaying())
		return;
	SetModal(false);
	PlayClip(m_objectives, "obj_hide");
	m_aimsListLock = kAimsListLock;
}

void cGamePanel::AutoHideObjectives()
{
	if (m_objectives && m_objectives->IsVisible() && !IsTopModal() && !IsObjectivesPlaying())
		m_objectives->SetVisible(false);
}

void cGamePanel::ChargeHint(float dt)
{
	if (!g_currentProgress)
		return;
	float& charge = g_currentProgress->hintCharge;
	if (charge < 1)
	{
		// Once after each use of the hint.
		if (charge == 0)
			PlayClip(this, "hint");
		// At a rate of 0.02 and a dt of 0.5 the charge grows by 0.01. The clamp ends it at exactly
		// 1, which is also the end position for the seeks below.
		charge = std::clamp(charge + m_hintRechargeRate * dt, 0.0f, 1.0f);
		if (m_hintButton)
		{
			m_hintButton->GetAnimations().Seek(charge);
			m_hintButton->GetMotions().SeekByName("hint", charge);
			m_hintButton->SetEnabled(false);
		}
		// Only the step that reaches 1 gets here, as later calls skip the charging branch; the
		// sound and the glow thus come once per charge.
		if (charge >= 1)
		{
			cSoundRegistry::GetInstance()->Play(m_hintFullSound, false);
			PlayClip(this, "glow");
		}
		return;
	}
	if (m_hintButton)
	{
		m_hintButton->GetAnimations().Seek(1);
		m_hintButton->GetMotions().SeekByName("hint", 1);
		// Charging switched the button off, so the wanted state is applied again once the charge
		// is full.
		m_hintButton->SetEnabled(m_hintButtonEnabled);
	}
}

// Only reports the press as an event; the charge is not spent here.
void cGamePanel::OnHintButton(cSceneObject*)
{
	if (IsDialogueRunning())
		return;
	FireEvent("hint");
	m_inputHandled = true;
}

std::vector<cInventory*> cGamePanel::SlotsHolding(const std::string& item) const
{
	std::vector<cInventory*> holding;
	for (cInventory* slot : m_activeSlots)
		if (slot->GetItemName() == item)
			holding.push_back(slot);
	return holding;
}

void cGamePanel::ShowHintAt(float x, float y, const std::string& itemName)
{
	auto playAt = [](cSceneObject* effect, float atX, float atY, float atZ) {
		if (!effect)
			return;
		cMatrix world;
		effect->GetTransform().SetWorldMatrix(world.MakeTranslation(cVector3d(atX, atY, atZ)));
		PlayClip(effect, "hint");
	};
	playAt(m_hintEffect, x, y, kHintDepth);
	cSoundRegistry::GetInstance()->Play(m_hintSound, false);
	if (itemName.empty())
	{
		// Without an item the slot effect is played far off at (-1000, -1000), not where an
		// earlier hint left it.
		playAt(m_itemHintEffect, -1000, -1000, 100);
		return;
	}
	for (cInventory* slot : SlotsHolding(itemName))
	{
		const cMatrix& world = slot->GetTransform().GetWorldMatrix();
		// One effect object serves all the slots, so with several slots holding the item it ends
		// up at the last of them.
		playAt(m_itemHintEffect, world._41, world._42, kHintDepth);
	}
}
