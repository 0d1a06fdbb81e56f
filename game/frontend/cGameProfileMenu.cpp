/*
 * Lets the player pick, create, rename and delete profiles, holding no copy of the list: names and
 * selection are read from the profile manager whenever they are needed. A change goes to the
 * manager first, and Refresh then redraws the slots from it. Slots and names are paired by
 * position, so slot 2 shows the third name. Create and rename are loops through the global boxes:
 * prompt, attempt, and on a conflict back to the prompt with the typed text.
 */
#include "game/frontend/cGameProfileMenu.h"

#include "engine/foundation/StringUtils.h"
#include "engine/foundation/TextConversion.h"
#include "engine/foundation/cWin32Application.h"
#include "engine/resources/cTextManager.h"
#include "engine/windows/GlobalDialogs.h"
#include "game/play/cProfileManager.h"
#include "game/screens/ScreenPlacement.h"

#include <algorithm>

namespace
{
const std::wstring& Text(const char* id)
{
	return cTextManager::GetInstance()->GetText(id);
}

// Returns a fresh copy, so an index into it holds only until the next create, rename or delete.
std::vector<std::wstring> ProfileNames()
{
	std::vector<std::wstring> names;
	cProfileManager::GetInstance()->GetProfileNames(names);
	return names;
}

std::wstring CurrentName()
{
	return cProfileManager::GetInstance()->GetCurrentName();
}

std::wstring TypedName()
{
	std::wstring name;
	Utf8ToWide(GetGlobalEditBoxText(), name);
	return name;
}
}

cGameProfileMenu::cGameProfileMenu() : cGameDialog("Profile Menu", nullptr, false)
{
	for (const char* event : {"on_back", "on_create_new"})
		GetEvents()[event];
	BuildScreenScene("profile_menu", *this);
	GetAnimations().SetLoopByName("working", true);
	if (cSceneObject* users = GetChildList().FindChild("window_users"))
		users->GetChildList().CollectNumberedChildren(m_slots, "user_text_", 0);
	// The slots share one handler, which finds the clicked one by its pointer.
	for (cSceneObject* slot : m_slots)
		slot->BindEvent("on_click", tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnSlotClick)));
	BindChildEvent("window_users/create", "on_click", tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnCreateClick)));
	BindChildEvent("window_users/rename", "on_click", tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnRenameClick)));
	BindChildEvent("window_users/delete", "on_click", tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnDeleteClick)));
	BindChildEvent("window_users/ok", "on_click", tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnOkClick)));
	QueueUnderCamera(*this);
}

int cGameProfileMenu::FindNameIndex(const std::vector<std::wstring>& names, const std::wstring& name)
{
	auto found = std::find(names.begin(), names.end(), name);
	return found == names.end() ? -1 : int(found - names.begin());
}

void cGameProfileMenu::Show()
{
	cGameDialog::Show();
	// The profiles may have changed while the window was hidden, for instance through the main
	// menu's first name prompt.
	Refresh();
}

void cGameProfileMenu::Refresh()
{
	const std::vector<std::wstring> names = ProfileNames();
	const std::wstring current = CurrentName();
	// A slot is ticked exactly while it shows the current player: a tick
	// left on a slot whose name went (the last player deleted) would show
	// a selection bar over nothing.
	for (size_t index = 0; index < m_slots.size(); ++index)
	{
		const bool named = index < names.size();
		cPropertyBag& slot = m_slots[index]->GetProperties();
		// Slots past the last name are blanked, which clears the text of a deleted profile. With
		// five slots and three names, slots 3 and 4 become empty.
		slot.SetProperty("text", named ? Utf8FromWide(names[index]) : "");
		// The test of named comes first and keeps names[index] within range.
		slot.SetProperty("checked", named && names[index] == current ? "true" : "false");
	}
	if (cSceneObject* create = GetChildList().FindByPath("window_users/create"))
		create->SetEnabled(names.size() < m_slots.size());
}

void cGameProfileMenu::OnSlotClick(cSceneObject* slot)
{
	const std::vector<std::wstring> names = ProfileNames();
	const size_t index = size_t(std::find(m_slots.begin(), m_slots.end(), slot) - m_slots.begin());
	// An empty slot past the last name has no profile: the current one
	// keeps its check mark.
	if (index < names.size())
		cProfileManager::GetInstance()->SelectProfile(names[index]);
	Refresh();
}

void cGameProfileMenu::PromptForNewName(const std::string& text)
{
	ShowEditBox(Text("enter_title"), Text("enter_your_name"), text,
		tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnCreateClick)),
		tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnNameCancelled)), tEvent());
}

void cGameProfileMenu::PromptForRename(const std::string& text)
{
	// Cancelling a rename has no handler because nothing has changed yet, unlike cancelling a
	// create, which may leave the game without a player.
	ShowEditBox(Text("enter_title"), Text("enter_your_name"), text,
		tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnRenameClick)), tEvent(), tEvent());
}

void cGameProfileMenu::ShowNameConflict(const tEvent& onOk)
{
	ShowMessageBoxOk(Text("name_conflict_title"), Text("name_conflict_text"), onOk);
}

void cGameProfileMenu::OnCreateClick(cSceneObject* button)
{
	if (button)
	{
		PromptForNewName("");
		return;
	}
	const std::wstring name = TypedName();
	cProfileManager* profiles = cProfileManager::GetInstance();
	if (profiles->CreateProfile(name))
	{
		// Selected before Refresh, so that the new name gets the tick.
		profiles->SelectProfile(name);
		Refresh();
		FireEvent("on_create_new");
	}
	else
		ShowNameConflict(tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnNameConflictOk)));
}

void cGameProfileMenu::OnNameConflictOk(cSceneObject*)
{
	// The global edit box still holds the last typed text, so the player can correct it instead of
	// starting over. The No of the quit question in OnNameCancelled also arrives here.
	PromptForNewName(GetGlobalEditBoxText());
}

void cGameProfileMenu::OnNameCancelled(cSceneObject*)
{
	// With a profile left, cancelling simply ends the prompt; with none, the player must enter a
	// name or quit.
	if (!ProfileNames().empty())
		return;
	ShowMessageBoxYesNo(Text("exit_title"), Text("quit_game"),
		tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnQuitConfirmed)),
		tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnNameConflictOk)));
}

void cGameProfileMenu::OnQuitConfirmed(cSceneObject*)
{
	cWin32Application::GetInstance()->Quit();
}

void cGameProfileMenu::OnRenameClick(cSceneObject* button)
{
	const std::wstring current = CurrentName();
	if (button)
	{
		PromptForRename(Utf8FromWide(current));
		return;
	}
	const std::wstring name = TypedName();
	// Confirming the unchanged name ends here, so the player's own name is not reported as a
	// conflict.
	if (name == current)
		return;
	cProfileManager* profiles = cProfileManager::GetInstance();
	if (profiles->RenameProfile(current, name))
	{
		// The selection goes by name, so it has to move to the new one before Refresh compares it
		// with the list.
		profiles->SelectProfile(name);
		Refresh();
	}
	else
		ShowNameConflict(tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnRenameConflictOk)));
}

void cGameProfileMenu::OnRenameConflictOk(cSceneObject*)
{
	PromptForRename(GetGlobalEditBoxText());
}

void cGameProfileMenu::OnDeleteClick(cSceneObject* button)
{
	if (button)
	{
		ShowMessageBoxYesNo(Text("delete_profile_title"),
			Text("delete_profile_text_0") + CurrentName() + Text("delete_profile_text_1"),
			tEvent(MakeMemberDelegate(this, &cGameProfileMenu::OnDeleteClick)), tEvent());
		return;
	}
	cProfileManager* profiles = cProfileManager::GetInstance();
	// The position is taken before the deletion, because it decides which neighbour is selected
	// afterwards.
	const int index = FindNameIndex(ProfileNames(), CurrentName());
	// Without a current profile there is nothing to delete.
	if (index >= 0)
	{
		profiles->DeleteProfile(ProfileNames()[size_t(index)]);
		const std::vector<std::wstring> left = ProfileNames();
		// Passing this makes OnCreateClick act as for a button and open the prompt. The empty case
		// must be split off first, as size() - 1 would wrap round on an empty list. Otherwise the
		// name that moved into the gap is selected: from A, B, C, deleting B (index 1) selects C,
		// while deleting C (index 2) is limited to index 1 and selects B.
		if (left.empty())
			OnCreateClick(this);
		else
			profiles->SelectProfile(left[std::min(size_t(index), left.size() - 1)]);
	}
	// Also reached when the last profile is gone, so the slots are cleared while the name prompt
	// is open.
	Refresh();
}

void cGameProfileMenu::OnOkClick(cSceneObject*)
{
	// Hidden before the event, so a handler of "on_back" runs once this window has begun to leave.
	Hide();
	FireEvent("on_back");
}
