// cGamePanel: building it, its frame step and drawing, the tooltip, and the objects following the cursor.

#include "game/panel/cGamePanel.h"

#include "engine/foundation/cLog.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cGraphicsText.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cSceneManager.h"
#include "engine/scene/cSceneResource.h"
#include "engine/scene/cVisual.h"
#include "engine/sound/cSoundResource.h"
#include "game/panel/GamePanelParts.h"
#include "game/play/cInventory.h"
#include "game/play/cPlayerProgress.h"
#include "game/screens/cGameOptionsMenu.h"

#include <algorithm>

using namespace GamePanelParts;

namespace
{
// The order in which the objective layouts are kept.
const char* const kObjectiveLayouts[] = { "objectives_02", "objectives_01", "objectives_03", "objectives_00",
	"objectives_04" };

// The in-game options draw over the panel and the location.
constexpr int kOptionsSortKey = 90;

// A null window and a missing target end alike: the line is logged and null goes to the base
// constructor.
cSceneObject* ParentOf(cSceneObject* effectWindow)
{
	cSceneObject* target = effectWindow ? effectWindow->GetChildList().FindByPath("rt/target") : nullptr;
	if (!target)
		LOG(2, "game panel: no \"rt/target\" to hang under, using the camera");
	return target;
}

// A mouse button went down in this frame; never without an input manager.
bool IsPressed(int button)
{
	return cInputManager::Exists() && cInputManager::GetInstance()->IsPressed(cInputManager::kMouseSlot, button);
}

// The graphics device's screen rectangle; empty without a device.
RECT ScreenRect()
{
	return cGraphics::Exists() ? cGraphics::GetInstance()->GetScreenRect() : RECT { 0, 0, 0, 0 };
}
}

cGamePanel::cGamePanel(cSceneObject* effectWindow) : cGameWindow("game_panel", ParentOf(effectWindow), true)
{
	// Get() answers from here on, also for code that the rest of the constructor runs.
	s_instance = this;
	ReadEffects();
	if (!cSceneResource::BuildInto("gamepanel", *this))
		LOG(2, "game panel: scene \"gamepanel\" is missing");
	cChildList& children = GetChildList();
	// The panel's own list starts with one user, so it counts as in use without a preload.
	m_ispyLists[""] = { children.FindByPath("diary/lines_parent"), 1 };

	m_objectives = children.FindChild("objectives");
	// A missing layout is kept as null, so that positions still match kObjectiveLayouts.
	for (const char* name : kObjectiveLayouts)
		m_objectiveLayouts.push_back(m_objectives ? m_objectives->GetChildList().FindChild(name) : nullptr);
	m_hintEffect = children.FindChild("hint_fx");
	m_itemHintEffect = children.FindChild("hint_fx_2");
	for (cSceneObject* effect : { m_hintEffect, m_itemHintEffect })
		if (effect)
		{
			effect->SetEnabled(false);
			effect->SetSortKey(100);
		}
	m_clothes = children.FindChild("clothes");
	SetForceDraw(true);
	SetOwnSortKey(100);

	SetUpSlots();
	BindButtons();

	m_hintButton = children.FindChild("hint_button");
	if (m_hintButton)
	{
		// Both rest at the start of "hint".
		m_hintButton->GetAnimations().PlayByName("hint");
		m_hintButton->GetAnimations().StopAll();
		m_hintButton->GetMotions().PlayByName("hint");
		m_hintButton->GetMotions().StopAll();
	}
	else
		LOG(2, "game panel: no \"hint_button\"");

	SetOptionsWindow(new cGameOptionsMenu("in_game_options"));
	m_optionsWindow->SetSortKey(kOptionsSortKey);
	m_optionsWindow->SetShowSound("menu_appear");

	m_hintSound.BindByName<cSoundResource>("hint");
	m_hintFullSound.BindByName<cSoundResource>("hint_full");
	GetMotions().PlayByName("reset");
	GetAnimations().PlayByName("reset");
}

cGamePanel::~cGamePanel()
{
	// Only the registered panel clears the pointer; destroying another one leaves Get() as it is.
	if (s_instance == this)
		s_instance = nullptr;
	m_itemsList.Detach();
	// The effects are dropped here, while the scene objects they point to still hang in the tree.
	m_flyEffects.clear();
	// Kept list scenes hang in the panel's tree, which deletes them.
}

void cGamePanel::BindButtons()
{
	BindChildEvent("menu_button", "on_click", tEvent(MakeMemberDelegate(this, &cGamePanel::OnMenuButton)));
	BindChildEvent("hint_button", "on_click", tEvent(MakeMemberDelegate(this, &cGamePanel::OnHintButton)));
	BindChildEvent("room_button", "on_click", tEvent(MakeMemberDelegate(this, &cGamePanel::OnRoomButton)));
	BindChildEvent("button_aims_back/aims", "on_click", tEvent(MakeMemberDelegate(this, &cGamePanel::OnAimsButton)));
}

void cGamePanel::Show()
{
	if (cSceneObject* aim = GetChildList().FindChild("text_aim"))
		aim->SetOwnSortKey(10);
	m_aimsListLock = 0;
	// Null detaches every follower, so each one is back in its saved place before the window
	// shows.
	DetachFromCursor(nullptr);
	// ShowClothes only ever adds clothes; this is where the earlier ones are taken off again.
	if (m_clothes)
		for (cSceneObject* child : m_clothes->GetChildList().GetChildren())
			child->SetVisible(false);
	cGameWindow::Show();
	GetMotions().PlayByName("start");
	GetAnimations().PlayByName("start");
	if (m_objectives)
		m_objectives->SetVisible(false);
	SetTooltipText(L"");
	// The counts live in the progress record, which may have changed since the last showing.
	for (cInventory* slot : m_activeSlots)
		slot->RefreshCount();
	AnnounceOpenAims();
	if (g_currentProgress && g_currentProgress->hintCharge >= 1)
		PlayClip(this, "glow");
}

void cGamePanel::SetState(int state)
{
	// The base version is named on purpose: the panel's own SetEnabled only sets the hint button's
	// flag and would leave the window's enabled state alone.
	cSceneObject::SetEnabled(state == kWorking);
	cGameWindow::SetState(state);
}

bool cGamePanel::HandleInput()
{
	// DropHeldItem spares an item picked up in the same pass, so the flag has to be cleared at the
	// start of each new one.
	m_pickedUpThisFrame = false;
	m_inputHandled = m_hintButton && m_hintButton->GetVisual() &&
		m_hintButton->GetVisual()->HitTest(m_hintButton->GetLocalPickRay());
	MoveFollowers();
	// A right click lets go of the held item; nothing else happens in that pass.
	if (IsPressed(cInputManager::kRightButton))
	{
		DropHeldItem();
		return false;
	}
	// A left click anywhere closes the aims list.
	if (!IsDialogueRunning() && IsPressed(cInputManager::kLeftButton) && IsTopModal())
		CloseAimsList();
	return false;
}

void cGamePanel::MoveFollowers()
{
	const cVector3d& origin = Singletone<cSceneManager>::GetInstance()->GetPickRay().origin;
	// Without a device there is no screen to keep the point on.
	const RECT screen = ScreenRect();
	// Without a device the rectangle is empty, and clamping to it would pin every follower to the
	// corner at 0, 0.
	const bool clamp = cGraphics::Exists();
	const float x = clamp ? std::clamp(origin.x, 0.0f, float(screen.right)) : origin.x;
	const float y = clamp ? std::clamp(origin.y, 0.0f, float(screen.bottom)) : origin.y;
	for (cSceneObject* follower : m_followers)
	{
		// Only the x and y translation is replaced, so a follower keeps its rotation, scale and
		// depth.
		cMatrix world = follower->GetTransform().GetWorldMatrix();
		world._41 = x;
		world._42 = y;
		follower->GetTransform().SetWorldMatrix(world);
	}
}

void cGamePanel::Update(float dt)
{
	m_aimsListLock -= dt;
	// An effect is erased in the same step in which AdvanceFlyEffect reports its end.
	std::erase_if(m_flyEffects, [this, dt](sFlyEffect& effect) { return !AdvanceFlyEffect(effect, dt); });
	AutoHideObjectives();
	cGameWindow::Update(dt);
	ChargeHint(dt);
	m_itemsList.Update(dt);
}

void cGamePanel::DrawSelf()
{
	// The order is the layering: effects over the panel, the held item over them, and the tooltip
	// last.
	cSceneObject::DrawSelf();
	for (const sFlyEffect& effect : m_flyEffects)
		if (effect.particles)
			effect.particles->Render();
	DrawHeldItem();
	DrawTooltip();
}

// Keeps the text beside the cursor but inside the board's edges. For a cursor at 980, 740 and a
// width of 100, y is above 730, so the point moves to 1020, 690; its right end would be 1120, so x
// goes back by 120 to 900 and the text ends exactly at 1000.
cVector3d cGamePanel::TooltipPosition(const cVector3d& cursor, float width)
{
	cVector3d position(cursor.x, cursor.y, 0);
	if (position.y > 730)
	{
		position.x += 40;
		position.y -= 50;
	}
	if (position.x + width > 1000)
		position.x -= position.x + width - 1000;
	return position;
}

void cGamePanel::DrawTooltip()
{
	if (m_tooltip.empty() || !cGraphics::Exists())
		return;
	const cVector3d position = TooltipPosition(Singletone<cSceneManager>::GetInstance()->GetPickRay().origin,
		m_tooltipLayout.bounds.max.x - m_tooltipLayout.bounds.min.x);
	cGraphics* graphics = cGraphics::GetInstance();
	cMatrix world;
	graphics->SetWorldMatrix(world.MakeTranslation(position));
	// With the depth test off the text can't be hidden by what was drawn before it; the test is
	// turned on again for later drawing.
	graphics->SetDepthTest(false);
	cGraphicsText::GetInstance()->DrawLayout(m_tooltipLayout, sColor(1, 1, 1, 1));
	graphics->SetDepthTest(true);
}

void cGamePanel::SetTooltipText(const std::wstring& text)
{
	// During a dialogue the stored text is empty, so a caller that repeats its text gets past this
	// test each time, and the text appears with the first call after the dialogue.
	if (text == m_tooltip)
		return;
	m_tooltip = IsDialogueRunning() ? std::wstring() : text;
	// The layout points into this buffer, so the buffer is sized first and the layout rebuilt
	// after it; resizing it elsewhere could leave the layout with a dangling pointer.
	m_tooltipVertices.resize(m_tooltip.size() * cGraphicsTextBase::VerticesPerCharacter);
	m_tooltipLayout = sTextLayout();
	if (m_tooltip.empty() || !cGraphicsText::Exists())
		return;
	m_tooltipLayout.vertices = m_tooltipVertices.data();
	m_tooltipLayout.vertexCapacity = uint32_t(m_tooltipVertices.size());
	const RECT screen = ScreenRect();
	const RECT box { 0, 0, screen.right, screen.bottom };
	cGraphicsText::GetInstance()->LayoutText(m_tooltipFont, box, m_tooltipLayout, m_tooltip.c_str(), 0);
}

bool cGamePanel::IsMouseOverLocalBox(cSceneObject* object)
{
	// Box and ray are both in the object's own space, so a turned or scaled object is tested by
	// its real outline box. A null object is never hit.
	return object && object->GetTransform().GetLocalBox().IntersectsSegment(object->GetLocalPickRay());
}

bool cGamePanel::IsMouseOver()
{
	return IsMouseOverLocalBox(m_hintButton);
}

void cGamePanel::AttachToCursor(cSceneObject* object)
{
	// Null must not enter the list: DetachFromCursor reads it as "all followers" and would call
	// itself without end.
	if (!object)
		return;
	// try_emplace keeps the first matrix. Attaching an object that already follows must not
	// replace its home with a place at the cursor.
	m_followerMatrices.try_emplace(object, object->GetTransform().GetWorldMatrix());
	if (std::find(m_followers.begin(), m_followers.end(), object) == m_followers.end())
		m_followers.push_back(object);
}

void cGamePanel::DetachFromCursor(cSceneObject* object)
{
	if (!object)
	{
		// Each call takes its object off the list, also when no matrix was saved for it, which is
		// what ends the loop.
		while (!m_followers.empty())
			DetachFromCursor(m_followers.back());
		return;
	}
	// The saved matrix is forgotten once restored: a later object at the
	// same address starts from its own place.
	if (auto saved = m_followerMatrices.find(object); saved != m_followerMatrices.end())
	{
		object->GetTransform().SetWorldMatrix(saved->second);
		m_followerMatrices.erase(saved);
	}
	std::erase(m_followers, object);
}

void cGamePanel::ShowClothes(const std::string& property)
{
	if (!m_clothes)
		return;
	std::vector<cSceneObject*> dressed;
	m_clothes->GetChildList().FindChildrenByProperty(dressed, property, "true");
	for (cSceneObject* child : dressed)
		child->SetVisible(true);
}

void cGamePanel::Hide()
{
	cGameWindow::Hide();
	if (m_optionsWindow && m_optionsWindow->IsVisible())
		m_optionsWindow->Hide();
}
