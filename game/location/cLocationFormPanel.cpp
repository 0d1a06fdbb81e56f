// cLocationForm: what it hands to the game panel: aims, inventory items, objects on the cursor.

#include "game/location/cLocationForm.h"

#include "engine/resources/cTextManager.h"
#include "game/location/CurrentLocation.h"
#include "game/location/LocationFormParts.h"
#include "game/location/LocationHint.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cPlayerProgress.h"

#include <algorithm>

using namespace LocationFormParts;

namespace
{
// The depth the game panel opens at.
constexpr float kPanelDepth = -1000.0f;
}

// Shows or hides the panel and records the choice in panelShown, which ShowInGameWindows reads to
// bring the panel back with the next location. Without a panel nothing is recorded.
void ShowGamePanel(bool show)
{
	cGamePanel* panel = cGamePanel::Get();
	if (!panel)
		return;
	if (!show)
	{
		HideWindow(panel);
		if (g_currentProgress)
			g_currentProgress->panelShown = false;
		return;
	}
	// The panel's hint button asks the location the player is in.
	panel->BindEvent("hint", cSceneObject::tEvent(MakeFunctionDelegate(&ShowHintOnCurrentLocation)));
	panel->MoveInSiblings(false);
	SetDepth(panel, kPanelDepth);
	panel->Show();
	if (g_currentLocation)
		panel->ShowClothes(g_currentLocation->GetName());
	// Without progress the panel is still up, but no objects are put back on the cursor and
	// nothing is recorded.
	if (!g_currentProgress)
		return;
	// Attaching may add to the list it walks.
	const std::vector<std::string> paths = g_currentProgress->cursorObjects;
	if (g_currentLocation)
		for (const std::string& path : paths)
			g_currentLocation->AddToCursor(path);
	g_currentProgress->panelShown = true;
}

// The text is looked up by location name and aim together, so two locations can use the same aim
// name with different texts.
void cLocationForm::AddAim(const std::string& aim, int extra)
{
	if (cGamePanel* panel = cGamePanel::Get())
		panel->AddAim(aim, cTextManager::GetInstance()->FindText("aims", GetName(), aim), extra);
}

void cLocationForm::RemoveAim(const std::string& aim)
{
	if (cGamePanel* panel = cGamePanel::Get())
		panel->SolveAim(aim);
}

// The item flies from the object last clicked. If that object is not found, the item is still
// added, and the last argument tells the panel that start holds no real place.
void cLocationForm::AddInventoryItem(const std::string& name, int count)
{
	cGamePanel* panel = cGamePanel::Get();
	if (!panel)
		return;
	cSceneObject* from = GetChildList().FindChild(m_flyStartName);
	cMatrix start;
	if (from)
	{
		cTransformNode& transform = from->GetTransform();
		start = transform.GetWorldMatrix();
		// The centre of the object's box in world space; an object without
		// a box starts from its origin.
		if (transform.IsWorldBoxDirty())
			transform.UpdateWorldBox();
		// Only the position is replaced; the rotation and scale of the object's world matrix stay
		// in start.
		if (!transform.GetWorldBox().IsEmpty())
			start.SetTranslation(transform.GetWorldBox().GetCenter());
	}
	panel->AddInventoryItem(start, name, count, from != nullptr);
	if (from)
		panel->GetItemsList().MarkFound(m_clickedName);
}

void cLocationForm::RemoveInventoryItem(const std::string& name, int count)
{
	if (cGamePanel* panel = cGamePanel::Get())
		panel->RemoveInventoryItem(name, count);
}

bool cLocationForm::HasInventoryItem(const std::string& name, int count) const
{
	const cGamePanel* panel = cGamePanel::Get();
	return panel && panel->HasInventoryItem(name, count);
}

// Joins names from below the main form down to the object: "key" inside "drawer" inside "desk"
// gives "desk.drawer.key". The main form's own name is left out. The object must not be null.
std::string cLocationForm::FullPath(cSceneObject* object)
{
	const cSceneObject* main = GetMainForm();
	std::string path = object->GetName();
	for (cSceneObject* above = object->GetParent(); above && above != main; above = above->GetParent())
		path = above->GetName() + "." + path;
	return path;
}

void cLocationForm::AddToCursor(const std::string& path)
{
	cSceneObject* object = path.empty() ? nullptr : FindObject(path);
	if (!object)
		return;
	// The full path is recorded instead of the one passed in, because ShowGamePanel later looks it
	// up through g_currentLocation, whichever form added it.
	const std::string fullPath = FullPath(object);
	if (g_currentProgress)
	{
		std::vector<std::string>& paths = g_currentProgress->cursorObjects;
		// ShowGamePanel calls this again for paths already recorded, so without the check the list
		// would grow each time the panel is shown.
		if (std::find(paths.begin(), paths.end(), fullPath) == paths.end())
			paths.push_back(fullPath);
	}
	if (cGamePanel* panel = cGamePanel::Get())
		panel->AttachToCursor(object);
}

void cLocationForm::RemoveFromCursor(const std::string& path)
{
	cGamePanel* panel = cGamePanel::Get();
	std::vector<std::string>* paths = g_currentProgress ? &g_currentProgress->cursorObjects : nullptr;
	// An empty path means everything: all objects leave the cursor and the recorded list is
	// emptied.
	if (path.empty())
	{
		if (panel)
			panel->DetachFromCursor(nullptr);
		if (paths)
			paths->clear();
		return;
	}
	cSceneObject* object = FindObject(path);
	if (paths)
	{
		// An object that can no longer be found is matched by the path as given, so its record can
		// still be removed if the caller passes the full path.
		auto found = std::find(paths->begin(), paths->end(), object ? FullPath(object) : path);
		if (found != paths->end())
			paths->erase(found);
	}
	if (object && panel)
		panel->DetachFromCursor(object);
}
