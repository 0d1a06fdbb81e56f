/*
 * Carries out one sub-command chosen by its text. ParseItem stores the name and arguments and
 * preloads scenes, Execute dispatches on the name, and IsReady decides how long the scenario
 * waits. The two run-time steps share m_waitWindow: Execute sets it for comics, movies and the
 * map, and IsReady polls it. "onshow" has no branch in Execute, because all its work is done in
 * IsReady.
 */
#include "game/commands/cFlowCommand.h"

#include "engine/foundation/cXmlNode.h"
#include "engine/windows/cGameWaitDialog.h"
#include "game/location/CurrentLocation.h"
#include "game/location/cLocationForm.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cPlayerProgress.h"
#include "game/scenario/sEventContext.h"
#include "game/screens/cComicsWindow.h"
#include "game/screens/cHelpManager.h"
#include "game/screens/cMovieWindow.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The depth and sort key of the diary and map window opened by "map".
constexpr float kMapDepth = -50.0f;
constexpr int kMapSortKey = 0;

void PlayOnPanel(cGamePanel* panel, const std::string& clip)
{
	panel->GetMotions().PlayByName(clip);
	panel->GetAnimations().PlayByName(clip);
}
}

cFlowCommand::cFlowCommand(const std::string& keyword, cScenarioOwner* location) : cScenarioCommand(keyword, location)
{
}

// Balances the preload made in ParseItem; if the panel is already gone there is nothing to ask for
// the release.
cFlowCommand::~cFlowCommand()
{
	if (!m_preloadedList.empty())
		if (cGamePanel* panel = cGamePanel::Get())
			panel->ReleaseIspyList(m_preloadedList);
}

// Null when the owner is not a location form, so callers test the result before using it.
cLocationForm* cFlowCommand::Location() const
{
	return dynamic_cast<cLocationForm*>(m_location);
}

// Returns a reference, so the empty text is a static that outlives the call. Position 0 also gives
// "", which keeps position - 1 from wrapping around.
const std::string& cFlowCommand::Value(size_t position) const
{
	static const std::string none;
	return position >= 1 && position <= m_arguments.size() ? m_arguments[position - 1].second : none;
}

// Missing text or text that is not a number gives 0, as atoi does.
int cFlowCommand::Number(size_t position) const
{
	return std::atoi(Value(position).c_str());
}

void cFlowCommand::ParseItem(const cXmlNode& item)
{
	m_subCommand = GetXmlAttribute(&item, "name", "");
	if (m_subCommand == "hint")
	{
		// The marker stays set if a later item names another sub-command, so one element can both
		// mark a hint and run a command.
		m_hintMarker = true;
		return;
	}
	m_arguments.clear();
	// Arguments keep the order of the attributes, with "name" left out wherever it stands. For
	// name="ispy" a="start" b="list1", Value(1) is "start" and Value(2) is "list1", so reordering
	// attributes in the data changes their meaning.
	for (const cXmlNode* attribute = item.GetFirstAttribute(); attribute; attribute = attribute->GetNextSibling())
		if (attribute->GetName() != "name")
			m_arguments.emplace_back(attribute->GetName(), attribute->GetValue());

	// An empty name preloads nothing, so that showing it finds no window.
	cLocationForm* location = Value(1).empty() ? nullptr : Location();
	if (location && m_subCommand == "comics")
		location->PreloadComics(Value(1));
	else if (location && m_subCommand == "movie")
		location->PreloadMovie(Value(1));
	else if (m_subCommand == "ispy" && Value(1) == "start" && m_arguments.size() >= 2)
		if (cGamePanel* panel = cGamePanel::Get())
		{
			// Only the last item's list stays preloaded.
			if (!m_preloadedList.empty())
				panel->ReleaseIspyList(m_preloadedList);
			m_preloadedList = Value(2);
			panel->PreloadIspyList(m_preloadedList);
		}
}

void cFlowCommand::Execute()
{
	// A command can run more than once; a window left from the last run would make IsReady wait
	// for the wrong thing.
	m_waitWindow = nullptr;
	cLocationForm* location = Location();
	cGamePanel* panel = cGamePanel::Get();
	cPlayerProgress* progress = g_currentProgress;
	const std::string& command = m_subCommand;
	if (command == "show_panel")
	{
		if (panel && !panel->IsVisible())
			ShowGamePanel(true);
	}
	else if (command == "back_mmenu")
		ReturnToMainMenu(false);
	else if (command == "fly_start")
	{
		if (location)
			location->SetFlyStartName(Value(1));
	}
	else if (command == "hide_panel")
	{
		// Hides the panel only from its working state; in any other state the request is dropped.
		if (panel && panel->GetState() == cGameWindow::kWorking)
			ShowGamePanel(false);
	}
	else if (command == "fill_hint")
	{
		if (progress)
			progress->hintCharge = 1.0f;
		if (panel)
			PlayOnPanel(panel, "glow");
	}
	else if (command == "comics" && location)
	{
		location->SetAmbientOn(false);
		m_waitWindow = location->ShowComics(Value(1));
	}
	else if (command == "map")
		OpenMap();
	else if (command == "movie" && location)
	{
		location->SetAmbientOn(false);
		cMovieWindow* movie = location->ShowMovie(Value(1));
		// The property is "true" only when the second argument is exactly "notclick".
		if (movie)
			movie->GetProperties().SetProperty("notclicked", Value(2) == "notclick" ? "true" : "false");
		m_waitWindow = movie;
	}
	else if (command == "add_to_cursor" && location)
		location->AddToCursor(Value(1));
	else if (command == "remove_cursor" && location)
		location->RemoveFromCursor(Value(1));
	else if (command == "combine")
	{
		if (panel)
			panel->Combine(m_arguments);
	}
	else if (command == "help")
	{
		// The fourth argument is optional and gives a null object when absent; the third is always
		// resolved and may also come out null.
		if (cHelpManager* help = cHelpManager::Get())
			help->ShowHint(Value(1), Value(2), ResolveObject(Value(3)),
				m_arguments.size() > 3 ? ResolveObject(Value(4)) : nullptr);
	}
	else if (command == "enable_ispy_help" && location)
		location->EnableIspyHelp(true);
	else if (command == "restart_game")
	{
		if (progress)
			progress->restartPending = true;
	}
	else if (command == "ispy")
		RunIspy();
}

// Opens the diary as the map, removes the given place from the list of map places, then saves.
void cFlowCommand::OpenMap()
{
	OpenMapFromLocation();
	if (cLocationForm* location = Location())
		location->SetAmbientOn(false);
	cGameWindow* diary = GetDiaryWindow();
	// If the diary is not a wait dialog this is null, and the command finishes at once though the
	// diary is still shown.
	m_waitWindow = dynamic_cast<cGameWaitDialog*>(diary);
	if (g_currentProgress)
	{
		std::vector<int>& places = g_currentProgress->mapPlaces;
		// Places count from 1 in the scenario and from 0 in mapPlaces, so argument 3 erases the
		// value 2. A missing argument looks for -1.
		auto place = std::find(places.begin(), places.end(), Number(1) - 1);
		if (place != places.end())
			places.erase(place);
	}
	if (diary)
	{
		diary->Show();
		diary->SetSortKey(kMapSortKey);
		cMatrix placed;
		diary->GetTransform().SetLocalMatrix(placed.MakeTranslation(cVector3d(0, 0, kMapDepth)));
		diary->GetProperties().SetProperty("complete", Value(1));
	}
	// Saved after the erase, so the stored progress no longer holds the place.
	if (g_currentProgress)
		g_currentProgress->Save();
}

// Picks the action from the first argument; an unknown mode does nothing. "random" reads two
// numbers, the count and then the amount to add.
void cFlowCommand::RunIspy()
{
	cLocationForm* location = Location();
	if (!location)
		return;
	const std::string& mode = Value(1);
	if (mode == "start")
		SetIspyMode(Value(2), true, false);
	else if (mode == "random")
	{
		location->SetIspyCount(Number(2));
		location->AddRandomItemsToFind(Number(3));
	}
	else if (mode == "collect")
		StartIspyCollect();
	else if (mode == "stop")
		SetIspyMode("", false, false);
}

int cFlowCommand::IsReady()
{
	cLocationForm* location = Location();
	if (m_subCommand == "onshow")
	{
		if (!location || !location->IsShown())
			return kNoBranch;
		// Cleared as soon as it is used, so that one showing of the location does not run this
		// branch again on the next check.
		location->ClearShown();
		return kFinished;
	}
	if (m_waitWindow)
	{
		// The window is not owned here, and the pointer is kept after the wait ends, until Execute
		// runs again.
		if (m_waitWindow->IsWaiting())
			return kRunning;
		// The location's ambient sounds come back after comics and movies,
		// not after the map.
		if (location && m_subCommand != "map")
			location->SetAmbientOn(true);
		return kFinished;
	}
	if (m_subCommand == "help")
	{
		const cHelpManager* help = cHelpManager::Get();
		return help && help->IsActive() ? kRunning : kFinished;
	}
	if (m_subCommand == "ispy")
	{
		cGamePanel* panel = cGamePanel::Get();
		// Waits for both the collecting flag and the panel's flying effects to end; without a
		// panel only the flag counts.
		if (Value(1) == "collect")
			return g_ispyCollecting || (panel && panel->GetFlyEffectCount() > 0) ? kRunning : kFinished;
		if (Value(1) == "stop")
			return panel && panel->GetMotions().IsPlayingByName("ispy_close") ? kRunning : kFinished;
	}
	return kFinished;
}

// Adds the hint's event before the walk of the base class. Its position comes from the shared
// context, which an enclosing "click" has set to its target.
void cFlowCommand::CollectEvents(std::vector<cScenarioEvent>& events, bool filtered)
{
	if (m_hintMarker)
	{
		cScenarioEvent event;
		event.kind = cScenarioEvent::kUseItem;
		event.position = GetEventContext().position;
		events.push_back(event);
	}
	cScenarioCommand::CollectEvents(events, filtered);
}

// Splits at the first colon only: "loc:a:b" looks for "a:b" in the location, and "door" and
// ":door" both look for "door" there.
cSceneObject* cFlowCommand::ResolveObject(const std::string& path) const
{
	const size_t colon = path.find(':');
	const std::string prefix = colon == std::string::npos ? "" : path.substr(0, colon);
	std::string rest = colon == std::string::npos ? path : path.substr(colon + 1);
	if (rest.empty())
		return nullptr;
	if (prefix.empty() || prefix == "loc")
	{
		cLocationForm* location = Location();
		return location ? location->FindObject(rest) : nullptr;
	}
	cGamePanel* panel = cGamePanel::Get();
	if (prefix != "gpanel" || !panel)
		return nullptr;
	// Turns "gpanel:slots\item" into the path "slots/item", so the panel's search meets a single
	// separator. Location paths are passed on unchanged.
	std::replace(rest.begin(), rest.end(), '\\', '/');
	return panel->GetChildList().FindByPath(rest);
}
