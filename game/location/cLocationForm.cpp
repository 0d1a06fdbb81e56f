// cLocationForm: building and sorting the objects, scenario states, sub-locations, and the frame step.

#include "game/location/cLocationForm.h"

#include "engine/foundation/cLog.h"
#include "engine/resources/cTextManager.h"
#include "engine/resources/cXmlResource.h"
#include "engine/scene/cSceneManager.h"
#include "engine/scene/cSceneResource.h"
#include "engine/sound/cSoundResource.h"
#include "game/location/cLocationLoaderThread.h"
#include "game/location/CurrentLocation.h"
#include "game/location/LocationFormParts.h"
#include "game/minigames/cMinigameFactory.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cCharacterSet.h"
#include "game/play/cDialogManager.h"
#include "game/play/cPlayerProgress.h"
#include "game/play/cProfile.h"
#include "game/play/LocationGlobals.h"
#include "game/scenario/sEventContext.h"
#include "game/screens/cComicsWindow.h"
#include "game/screens/cDiaryWindow.h"
#include "game/screens/cHelpManager.h"
#include "game/screens/cMovieWindow.h"

#include <algorithm>

using namespace LocationFormParts;

namespace
{
// "1" or "true".
bool ReadBool(const std::string& text)
{
	// Case matters, and other text, the empty string included, counts as false. IsTrue is stricter
	// and does not accept "1".
	return text == "1" || text == "true";
}
}

// One name selects the scene, the scenario and the texts. The order matters: the scene must be
// built before its children can be sorted, and both objects and scenario must be there before
// EnterMainForm restores or resets them. A sub-location skips that last step and leaves the
// globals alone.
cLocationForm::cLocationForm(const std::string& name, cLocationForm* parent)
	: cGameWindow(name, parent, false), m_parentForm(parent), m_scenario(name), m_waitList(this)
{
	m_foundSound.BindByName<cSoundResource>("i_spy");
	cSceneResource::BuildInto(name, *this);
	m_background = GetChildList().FindChildByProperty("background", "true");
	if (m_background)
		m_justClose = ReadBool(m_background->GetProperties().GetProperty("just_close"));
	SortObjects();
	LoadScenario();
	if (IsMainForm())
		EnterMainForm();
	BindChildEvent("border/close", "on_click", tEvent(MakeMemberDelegate(this, &cLocationForm::OnBorderClose)));
}

cLocationForm::~cLocationForm()
{
	ClearSounds();
	if (g_currentLocation == this)
	{
		if (cGamePanel* panel = cGamePanel::Get())
			panel->DetachFromCursor(nullptr);
		// After another player was selected, or this one deleted, the
		// current progress is not the one the form was built for; the form
		// stored itself when it hid.
		if (m_profileActivation == cProfile::GetActivationCount())
			SaveToProfile();
		g_currentLocation = nullptr;
	}
	// Nothing names a deleted form.
	if (g_previousLocation == this)
		g_previousLocation = nullptr;
	// Clears the global only if it still names this form, in one atomic step, so a newer form
	// stored there meanwhile is kept. The local copy is needed because a failed exchange
	// overwrites its first argument.
	cGameWindow* self = this;
	g_locationToShow.compare_exchange_strong(self, nullptr);
}

// Sorts the direct children only. "ispy" is tested first, so it wins over "ignore". Hidden objects
// stay visible but disabled, clickable ones start invisible and disabled until the scenario or a
// restore brings them up, and "tooltip" ones keep the state the scene gave them.
void cLocationForm::SortObjects()
{
	for (cSceneObject* object : GetChildList().GetChildren())
	{
		m_topObjects.push_back(object);
		if (IsTrue(object, "ispy"))
		{
			AddToGroup(m_ispyGroups, object);
			object->SetEnabled(false);
			object->SetVisible(true);
		}
		else if (!IsTrue(object, "ignore"))
		{
			m_pickableObjects.push_back(object);
			if (!IsTrue(object, "tooltip"))
			{
				object->SetEnabled(false);
				object->SetVisible(false);
			}
		}
	}
}

// Objects that show the same text form one group: if "cup_a" and "cup_b" both read "Cup", the
// second joins the group the first created. An object already in its group is not added twice.
void cLocationForm::AddToGroup(std::vector<sISpyGroup>& groups, cSceneObject* object)
{
	const std::wstring text = GetObjectText(object->GetName());
	auto group = std::find_if(groups.begin(), groups.end(), [&](const sISpyGroup& g) { return g.text == text; });
	if (group == groups.end())
		groups.push_back({text, {object}});
	else if (std::find(group->objects.begin(), group->objects.end(), object) == group->objects.end())
		group->objects.push_back(object);
}

void cLocationForm::LoadScenario()
{
	cResourceHandle scenario = cResourceHandle::InitByName<cXmlResource>(GetName());
	// Without a scenario resource of this name the scenario simply stays unloaded.
	if (auto* xml = scenario.Get<cXmlResource>())
		m_scenario.Load(xml->GetDocument().GetRoot(), this);
}

void cLocationForm::EnterMainForm()
{
	// The panel, the progress and the location globals belong to the main
	// thread's passes, which hold the scene lock: under it the form becomes
	// the current location only once it is restored or reset, and the old
	// form's last store cannot interleave with this restore.
	cAutoLock lock(cSceneManager::GetInstance()->GetLock());
	m_profileActivation = cProfile::GetActivationCount();
	cGamePanel* panel = cGamePanel::Get();
	if (panel)
		panel->ClearInventory();
	g_currentLocation = this;
	g_locationToShow = this;
	g_scenarioChange = false;
	if (panel)
		panel->DetachFromCursor(nullptr);
	cPlayerProgress* progress = g_currentProgress;
	if (RestoreFromProfile())
	{
		if (panel)
		{
			// The copy is what the loop walks: the progress list is emptied before the panel is
			// given the items again, so iterating over the original would find nothing.
			const std::vector<sInventoryItem> inventory = progress->inventory;
			progress->inventory.clear();
			for (const sInventoryItem& item : inventory)
				panel->AddInventoryItem(cMatrix(), item.name, item.count, false);
		}
		// The switch below flips the global mode into the stored one.
		if (progress->ispyMode || g_ispyMode)
		{
			// For a stored mode of on, the global is first set to off so that SetIspyMode sees a
			// real change; a stored off while the global is on works the other way round. With
			// both off the switch is skipped.
			g_ispyMode = !progress->ispyMode;
			SetIspyMode(progress->ispyListName, progress->ispyMode, false);
		}
		for (const std::string& name : progress->ispyObjects)
			if (!name.empty())
				AddItemToFind(name);
		// A frame step of zero length runs the restored form once without time passing. The
		// counters are written after it, so the stored values win over whatever the listing and
		// this step left in them.
		Update(0);
		m_ispyFoundCount = progress->ispyFoundCount;
		m_ispyTargetCount = progress->ispyTargetCount;
	}
	else
		Reset();
	if (progress)
		progress->currentLocation = GetName();
	// A change asked for while this form was loading is still to come.
	if (g_nextLocation == GetName())
		g_nextLocation.clear();
	m_closed = false;
}

cScenarioCommand* cLocationForm::GetState(const std::string& name)
{
	return m_scenario.GetState(name);
}

void cLocationForm::SetState(const std::string& name)
{
	m_scenario.SetState(name);
}

// Clears the player's data and the panel first, then returns the objects to their starting look,
// and resets the scenario after that, so its changes to this form's objects are not overwritten.
// Inventory, aims and the search are cleared for a main form only; a sub-location resets just its
// own objects and scenario, besides hiding the panel.
void cLocationForm::Reset()
{
	m_waitList.Clear();
	cGamePanel* panel = cGamePanel::Get();
	cPlayerProgress* progress = g_currentProgress;
	if (IsMainForm())
	{
		if (progress)
		{
			progress->loopingSounds.clear();
			progress->cursorObjects.clear();
			progress->hintCharge = 1.0f;
			progress->aimStates.clear();
			progress->aimTexts.clear();
			progress->music.clear();
			progress->inventory.clear();
		}
		if (panel)
		{
			panel->ClearInventory();
			panel->ClearItemsList();
		}
		m_activeIspyGroups.clear();
		g_ispyCollecting = false;
		// A search left running (through the menu, or by another player)
		// would otherwise take the hint button and hide the hover markers.
		SetIspyMode("", false, false);
	}
	if (progress)
		progress->panelShown = false;
	HideWindow(panel);
	if (m_openChildForm)
	{
		HideWindow(m_openChildForm);
		// Dropping the pointer as well matters because TickScenario stands still while a child
		// form is open.
		m_openChildForm = nullptr;
	}
	for (cSceneObject* object : m_pickableObjects)
	{
		const bool tooltip = IsTrue(object, "tooltip");
		object->SetEnabled(tooltip);
		object->SetVisible(tooltip);
		// White at full opacity undoes what an unfinished fade left behind.
		object->GetTransform().SetColor(1, 1, 1, 1);
	}
	for (const sISpyGroup& group : m_ispyGroups)
		for (cSceneObject* object : group.objects)
		{
			object->SetEnabled(false);
			object->SetVisible(true);
			object->GetTransform().SetColor(1, 1, 1, 1);
		}
	m_scenario.Reset();
	for (cLocationForm* sub : m_subLocations)
		sub->Reset();
}

// Walks the path one dot at a time. For "box.lid" it finds the child "box", then looks for "lid"
// among that object's children; "parent.door" goes up one level and looks for "door" there. A
// missing step gives null. "parent" is special only before a dot: as the last part it is an
// ordinary child name.
cSceneObject* cLocationForm::FindObject(const std::string& path, cSceneObject* start)
{
	cSceneObject* at = start ? start : this;
	std::string rest = path;
	for (size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.'))
	{
		const std::string head = rest.substr(0, dot);
		at = head == "parent" ? at->GetParent() : at->GetChildList().FindChild(head);
		if (!at)
			return nullptr;
		rest = rest.substr(dot + 1);
	}
	return at->GetChildList().FindChild(rest);
}

std::wstring cLocationForm::GetObjectText(const std::string& objectName) const
{
	return cTextManager::GetInstance()->FindText("default", GetName(), objectName);
}

cCharacterSet* cLocationForm::GetCharacterSet(const std::string& name, cCharacter* character)
{
	// The map creates a null entry for a new name, and the reference lets the set be stored
	// straight into it. The character is added on each call, also when the set already exists.
	cCharacterSet*& set = m_characterSets[name];
	if (!set)
		set = new cCharacterSet(name, this);
	set->AddMember(character);
	return set;
}

cLocationForm* cLocationForm::GetSubLocation(const std::string& name)
{
	// Starts at this form and climbs through its parents. If A has opened B, then B asking for
	// either "A" or "B" gets null.
	for (const cLocationForm* form = this; form; form = form->m_parentForm)
		if (form->GetName() == name)
		{
			LOG(1, "Location '%s': sub-location '%s' is this location or one enclosing it; it is not opened\n",
				GetName().c_str(), name.c_str());
			return nullptr;
		}
	for (cLocationForm* sub : m_subLocations)
		if (sub->GetName() == name)
			return sub;
	// The new form gets this one as its parent, so it is destroyed with this form's children; the
	// list holds a plain pointer and must not delete it.
	m_subLocations.push_back(new cLocationForm(name, this));
	return m_subLocations.back();
}

namespace
{
// The window of the name, built under the form on first use.
template <class Window>
void Preload(std::map<std::string, Window*>& windows, const std::string& name, cSceneObject* form)
{
	// A reference into the map, so the new window fills the entry at once and a second preload of
	// the name builds nothing.
	Window*& window = windows[name];
	if (!window)
		window = new Window(name, form);
}

// Shows the window of the name with an empty tooltip line; null when none was built.
template <class Window>
Window* ShowPreloaded(const std::map<std::string, Window*>& windows, const std::string& name)
{
	// The tooltip is emptied even when no window of the name turns up.
	if (cGamePanel* panel = cGamePanel::Get())
		panel->SetTooltipText(L"");
	auto window = windows.find(name);
	if (window == windows.end())
		return nullptr;
	window->second->Show();
	return window->second;
}
}

void cLocationForm::PreloadComics(const std::string& name)
{
	Preload(m_comicsWindows, name, this);
}

void cLocationForm::PreloadMovie(const std::string& name)
{
	Preload(m_movieWindows, name, this);
}

cComicsWindow* cLocationForm::ShowComics(const std::string& name)
{
	return ShowPreloaded(m_comicsWindows, name);
}

cMovieWindow* cLocationForm::ShowMovie(const std::string& name)
{
	return ShowPreloaded(m_movieWindows, name);
}

cMinigame* cLocationForm::CreateMinigame(const std::string& name)
{
	return cMinigameFactory::GetInstance()->Create(name, this);
}

void cLocationForm::PreloadItemModel(const std::string& name)
{
	m_preloadedModels.push_back(std::make_unique<cModelController>(cModelHandle(name)));
}

void cLocationForm::CollectEvents(std::vector<cScenarioEvent>& out, const std::string& name, int kind)
{
	m_scenario.CollectEvents(out, name, kind);
}

void cLocationForm::CollectDraw(std::vector<sDrawEntry>& queue, cCamera*& camera)
{
	if (m_drawReplacement)
		m_drawReplacement->CollectDraw(queue, camera);
	else
		cGameWindow::CollectDraw(queue, camera);
}

cLocationForm* cLocationForm::GetMainForm()
{
	cLocationForm* form = this;
	while (form->m_parentForm)
		form = form->m_parentForm;
	return form;
}

// Runs one frame in a fixed order: checks that may end it early, the scenario tick, the window and
// fades, and last the move to another location. A form that is disappearing or closed gets only
// its window states, so its scenario no longer advances.
void cLocationForm::Update(float dt)
{
	m_frameTime = dt;
	if (GetState() == kDisappear || GetState() == kClosed)
	{
		cGameWindow::Update(dt);
		// A closed form that is still current, and not the one being left, is kept.
		if (m_closed && (g_previousLocation == this || g_currentLocation != this))
			DeleteWhenClosed();
		return;
	}
	// While the diary window works, the form stands still altogether, help hint and cursor
	// included.
	cGameWindow* diary = GetDiaryWindow();
	if (diary && diary->GetState() == kWorking)
		return;
	UpdateHelpHint(dt);
	UpdateCursor(dt);
	// The order counts: with the menu open, a click outside the sub-location is not looked at.
	if (IsMenuOpen() || TakeOutsideClick())
		return;
	m_updatedSinceShown = true;
	RunAmbientStep(dt);
	TickScenario();
	// Ambient time runs at twice the frame time while the sounds are on.
	RunAmbientStep(dt);
	UpdateSearch();
	// Checked after the tick, so the scenario resumes in the frame after a child form has
	// vanished.
	if (m_openChildForm && !m_openChildForm->IsVisible())
		m_openChildForm = nullptr;
	cGameWindow::Update(dt);
	StepFades(dt);
	cGamePanel* panel = cGamePanel::Get();
	const cHelpManager* help = cHelpManager::Get();
	// The held item is let go only after the tick, because TickScenario needs its name to tell a
	// wrong use from an idle click.
	if (panel && m_clickedThisFrame && !m_openChildForm && !(help && help->IsPassThrough()))
		panel->DropHeldItem();
	LeaveForNextLocation();
	if (m_closed && IsMainForm())
		DeleteWhenClosed();
	m_clickedThisFrame = false;
}

// Advances the scenario unless the main form is not yet working, help is active, a child form is
// open, no command runs or a search is on. These early exits leave the clicked name in place, so a
// click can wait for the next tick.
void cLocationForm::TickScenario()
{
	const cHelpManager* help = cHelpManager::Get();
	if (GetMainForm()->GetState() != kWorking || (help && help->IsActive()) || m_openChildForm ||
		!GetRunningCommand() || g_ispyCollecting)
		return;
	// Cleared just before the tick, so afterwards it tells whether this tick used the click.
	// Clicking an object with an item in hand and finding no taker brings the wrong remark; with
	// an empty hand nothing is said.
	m_clickConsumed = false;
	m_scenario.Tick();
	// The cast gives null both for a missing window and for one of another type.
	if (auto* diary = dynamic_cast<cDiaryWindow*>(GetDiaryWindow()))
		diary->SetNextMode(true);
	const cGamePanel* panel = cGamePanel::Get();
	if (!m_clickConsumed && !m_clickedName.empty() && panel && !panel->GetHeldItemName().empty())
		SayWrongRemark();
	// A click is offered to one tick only.
	m_clickedName.clear();
}

void cLocationForm::LeaveForNextLocation()
{
	// A form still appearing leaves once it works, so that it hides and
	// closes like any other: a change asked for while it loaded waits.
	if (!IsMainForm() || g_nextLocation.empty() || g_locationLoading || GetState() == kAppear)
		return;
	// Marks the form as being left before it hides; Update later deletes it once it has closed.
	// The pending name is not cleared here: the new form does that in EnterMainForm when the name
	// is its own.
	g_previousLocation = this;
	if (GetState() == kWorking)
		Hide();
	if (cDialogManager* dialogue = cDialogManager::Get())
		dialogue->HideClouds();
	// The progress names the destination before it is built, and EnterMainForm writes the name
	// again once the form is there.
	if (g_currentProgress)
		g_currentProgress->currentLocation = g_nextLocation;
	cLocationLoaderThread::Load(g_nextLocation, false);
}

void cLocationForm::CollectCurrentEvents(std::vector<cScenarioEvent>& events)
{
	// A copy is needed, since the reset on the next line would wipe the outer walk's values.
	// Without a running command the events stay untouched and the context is still put back.
	const sEventContext outer = GetEventContext();
	ResetEventContext();
	if (cScenarioCommand* running = GetRunningCommand())
		running->CollectEvents(events, false);
	GetEventContext() = outer;
}
