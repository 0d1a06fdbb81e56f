/*
 * Runs the title menu from its construction, through showing and input, to the start of the game
 * or the quit. The constructor assembles the scene, the submenus, the console and the button
 * handlers, then posts the finished tree. Two flags carry work over to later frames:
 * m_promptPending holds the name prompt back until the logo has gone, and m_startPending holds the
 * start back until its animation ends; Update polls for both. Questions go through the global
 * boxes, whose answers come back into member handlers, so a dialogue with the player is a chain of
 * callbacks and not a waiting call.
 */
#include "game/frontend/cGameMainMenu.h"

#include "engine/foundation/StringUtils.h"
#include "engine/foundation/TextConversion.h"
#include "engine/foundation/cLog.h"
#include "engine/foundation/cWin32Application.h"
#include "engine/input/cInputManager.h"
#include "engine/resources/cTextManager.h"
#include "engine/sound/cSoundManager.h"
#include "engine/sound/cSoundRegistry.h"
#include "engine/sound/cSoundResource.h"
#include "engine/widgets/cEditBox.h"
#include "engine/windows/GlobalDialogs.h"
#include "game/frontend/SaveFolderNotice.h"
#include "game/frontend/cGameProfileMenu.h"
#include "game/location/CurrentLocation.h"
#include "game/play/cProfileManager.h"
#include "game/screens/ScreenPlacement.h"
#include "game/screens/cGameOptionsMenu.h"

namespace
{
const int kWrapperSortKey = 60;
const wchar_t kCheatWord[] = L"quillmap";

const std::wstring& Text(const char* id)
{
	return cTextManager::GetInstance()->GetText(id);
}

void StopAllClips(cSceneObject& object)
{
	object.GetMotions().StopAll();
	object.GetAnimations().StopAll();
}
}

cGameMainMenu::cGameMainMenu(const std::string& effectSceneName) : cGameDialog("Main Menu", nullptr, false)
{
	for (const char* event : {"on_game", "on_options", "on_high_score", "on_help", "on_profile"})
		GetEvents()[event];
	// Without an effect scene m_wrapper stays null, and the menu itself is then queued and has its
	// clips stopped in the wrapper's place.
	if (!effectSceneName.empty() && SceneExists(effectSceneName))
	{
		m_wrapper = new cSceneObject("disappear", GetParent());
		BuildScreenScene(effectSceneName, *m_wrapper);
		m_wrapper->SetSortKey(kWrapperSortKey);
		if (cSceneObject* target = m_wrapper->GetChildList().FindByPath("rt/target"))
			GetChildList().SetParent(target, false);
		else
			LOG(1, "Main menu: scene '%s' has no 'rt/target'\n", effectSceneName.c_str());
	}
	BuildScreenScene("mainmenu", *this);
	GetAnimations().SetLoopByName("working", true);
	// The options window is built unconditionally and used without a null test; the profile window
	// depends on its scene, so code that uses m_profileWindow must test it first.
	m_optionsWindow = new cGameOptionsMenu("options");
	if (SceneExists("profile_menu"))
		m_profileWindow = new cGameProfileMenu();

	m_console = new cEditBox("console", this);
	m_console->SetVisible(false);
	// Sixteen characters leave room for the eight letters of the cheat word and the one extra
	// character accepted ahead of them.
	m_console->GetProperties().SetProperty("max_length", "16");
	m_console->GetProperties().SetProperty("font_id", "0");
	m_console->BindEvent("on_enter", tEvent(MakeMemberDelegate(this, &cGameMainMenu::OnConsoleEnter)));

	const struct
	{
		const char* name;
		void (cGameMainMenu::*handler)(cSceneObject*);
	} buttons[] = {
		{"start", &cGameMainMenu::OnStartClick},
		{"text_profile_select", &cGameMainMenu::ShowProfileMenu},
		{"options", &cGameMainMenu::ShowOptionsMenu},
		{"quit", &cGameMainMenu::OnQuitClick},
		{"high_score", &cGameMainMenu::FireHighScore},
		{"help", &cGameMainMenu::FireHelp},
	};
	// A scene may hold the buttons directly or under "main_menu_back", so both paths are tried:
	// "start", then "main_menu_back/start".
	for (const char* prefix : {"", "main_menu_back/"})
		for (const auto& button : buttons)
			BindChildEvent(prefix + std::string(button.name), "on_click",
				tEvent(MakeMemberDelegate(this, button.handler)));

	m_welcomePrefix = Text("profile_welcome_0");
	m_welcomeSuffix = Text("profile_welcome_1");
	m_logoEnd = true;
	m_promptPending = false;
	// The property is tied to the member's address, so a logo window changes m_logoEnd without a
	// call into this class; that is why Update has to poll it.
	GetProperties().GetMap().BindBoolVariable("logo_end", &m_logoEnd);
	// Posted last: the constructor may run on the loader thread, and the tree must be complete
	// before the main thread can take it up.
	QueueUnderCamera(m_wrapper ? *m_wrapper : *this);
}

cGameMainMenu::~cGameMainMenu()
{
	// Only the registered menu clears the registration, so deleting an older menu leaves a newer
	// one in place.
	if (GetMainMenuWindow() == this)
		SetMainMenuWindow(nullptr);
}

void cGameMainMenu::SetMusic(const std::string& name)
{
	m_music.BindByName<cSoundResource>(name.c_str());
}

void cGameMainMenu::SetStartSound(const std::string& name)
{
	m_startSound.BindByName<cSoundResource>(name.c_str());
}

void cGameMainMenu::SetSubmenuShowSound(const std::string& selector, const std::string& soundName)
{
	if (selector.empty() || selector == "options")
		m_optionsWindow->SetShowSound(soundName);
	if ((selector.empty() || selector == "profile") && m_profileWindow)
		m_profileWindow->SetShowSound(soundName);
}

void cGameMainMenu::SetState(int state)
{
	// Tests the argument because the base call that stores the new state comes afterwards.
	SetEnabled(m_logoEnd && state == kWorking);
	cGameWindow::SetState(state);
}

void cGameMainMenu::Show()
{
	PlayClips(*this, "start");
	if (m_wrapper)
	{
		m_wrapper->SetVisible(true);
		// Started and stopped at once, so no "disappear" clip is left running on the wrapper while
		// the menu is up; Hide lets it play through.
		PlayClips(*m_wrapper, "disappear");
		StopAllClips(*m_wrapper);
	}
	HideGlobalDialogs();
	cGameDialog::Show();
	// Drops a start left over from an earlier showing, which would otherwise fire "on_game" from
	// the next Update.
	m_startPending = false;
	if (m_music)
		cSoundManager::GetInstance()->PlayMusic(m_music);
	if (m_logoEnd)
	{
		SetEnabled(true);
		PromptForName(nullptr);
	}
	else
	{
		m_promptPending = true;
		SetEnabled(false);
	}
}

void cGameMainMenu::Hide()
{
	StopAllClips(m_wrapper ? *m_wrapper : *this);
	cGameDialog::Hide();
	// Started after the base Hide; IsDisappearFinished then holds the window back until these
	// clips end.
	if (m_wrapper)
		PlayClips(*m_wrapper, "disappear");
}

bool cGameMainMenu::IsDisappearFinished()
{
	if (m_wrapper)
	{
		if (m_wrapper->GetMotions().IsPlaying() || m_wrapper->GetAnimations().IsPlaying())
			return false;
		m_wrapper->SetVisible(false);
	}
	return cGameWindow::IsDisappearFinished();
}

void cGameMainMenu::UpdateConsoleKey()
{
	if (!cInputManager::GetInstance()->IsPressed(cInputManager::kKeyboardSlot, DIK_F1))
		return;
	m_console->SetVisible(!m_console->IsVisible());
	m_console->GetProperties().SetProperty("text", "");
}

// Runs each frame, but the cached name limits the scene lookup and text change to frames where the
// name differs. The name is cached even if the scene has no such line, so the search is not
// repeated. The space goes in before the name only: "Hi", "Ann" and "!" give "Hi Ann!".
void cGameMainMenu::UpdateWelcomeLine()
{
	const std::wstring name = cProfileManager::GetInstance()->GetCurrentName();
	if (name == m_cachedProfileName)
		return;
	m_cachedProfileName = name;
	cSceneObject* line = GetChildList().FindChild("text_profile_welcome");
	if (!line)
		line = GetChildList().FindByPath("main_menu_back/text_profile_welcome");
	if (line)
		line->GetProperties().SetProperty("text", Utf8FromWide(m_welcomePrefix + L" " + name + m_welcomeSuffix));
}

void cGameMainMenu::Update(float dt)
{
	cGameWindow::Update(dt);
	UpdateConsoleKey();
	if (m_promptPending && m_logoEnd && !IsEnabled())
	{
		m_promptPending = false;
		// SetState may have run while the logo still played and left the menu disabled, so the
		// flag is worked out again from the present state.
		SetEnabled(GetState() == kWorking);
		PromptForName(nullptr);
	}
	if (m_startPending && !IsPlayingClips(*this, "game_start"))
	{
		// Input and the flag are restored before the event, so the handler meets a menu in its
		// normal state and the event fires once per start. If no "game_start" clip is playing,
		// this happens on the next Update.
		SetEnabled(true);
		m_startPending = false;
		FireEvent("on_game");
	}
	UpdateWelcomeLine();
}

void cGameMainMenu::OnStartClick(cSceneObject*)
{
	// Without a player there is no progress to play with: the player is
	// asked for a name first, as at the first start.
	if (cProfileManager::GetInstance()->GetCurrentName().empty())
	{
		// PromptForName would return silently without a profile window, so that case is logged
		// here.
		if (m_profileWindow)
			PromptForName(nullptr);
		else
			LOG(1, "Main menu: no player and no scene 'profile_menu' to name one, the game cannot start\n");
		return;
	}
	// Blocks further clicks during the animation; Update enables the menu again.
	SetEnabled(false);
	cSoundRegistry::GetInstance()->Play(m_startSound, false);
	m_startPending = true;
	PlayClips(*this, "game_start");
}

void cGameMainMenu::ShowOptionsMenu(cSceneObject*)
{
	m_optionsWindow->MoveInSiblings(false);
	m_optionsWindow->Show();
	FireEvent("on_options");
}

void cGameMainMenu::ShowProfileMenu(cSceneObject*)
{
	if (!m_profileWindow)
		return;
	m_profileWindow->MoveInSiblings(false);
	m_profileWindow->Show();
	FireEvent("on_profile");
}

// Runs twice for a button: the click passes a sender and opens the question, and its Yes calls
// back with null and quits. OnNameCancelled binds its own Yes here too, so that answer quits
// without a second question.
void cGameMainMenu::OnQuitClick(cSceneObject* sender)
{
	if (sender)
		ShowMessageBoxYesNo(Text("exit_title"), Text("quit_game"),
			tEvent(MakeMemberDelegate(this, &cGameMainMenu::OnQuitClick)), tEvent());
	else
		cWin32Application::GetInstance()->Quit();
}

void cGameMainMenu::FireHighScore(cSceneObject*)
{
	FireEvent("on_high_score");
}

void cGameMainMenu::FireHelp(cSceneObject*)
{
	FireEvent("on_help");
}

void cGameMainMenu::PromptForName(cSceneObject*)
{
	// A folder where nothing can be saved is told of first; its Ok comes back here.
	if (TellUnusableSaveFolder(tEvent(MakeMemberDelegate(this, &cGameMainMenu::PromptForName))))
		return;
	// Tested after the folder notice, so a player who already has a profile is still told about
	// the folder.
	if (!cProfileManager::GetInstance()->GetCurrentName().empty() || !m_profileWindow)
		return;
	ShowEditBox(Text("enter_title"), Text("enter_your_name"), "",
		tEvent(MakeMemberDelegate(this, &cGameMainMenu::OnNameAccepted)),
		tEvent(MakeMemberDelegate(this, &cGameMainMenu::OnNameCancelled)), tEvent());
}

// The box delivers UTF-8 while the profile manager takes wide strings. The welcome line needs no
// call from here, since the next Update notices the new name.
void cGameMainMenu::OnNameAccepted(cSceneObject*)
{
	std::wstring name;
	Utf8ToWide(GetGlobalEditBoxText(), name);
	cProfileManager* profiles = cProfileManager::GetInstance();
	profiles->CreateProfile(name);
	profiles->SelectProfile(name);
}

// No leads back to the name prompt, so the player goes round between the two boxes until a name is
// accepted or the game quits.
void cGameMainMenu::OnNameCancelled(cSceneObject*)
{
	ShowMessageBoxYesNo(Text("exit_title"), Text("quit_game"),
		tEvent(MakeMemberDelegate(this, &cGameMainMenu::OnQuitClick)),
		tEvent(MakeMemberDelegate(this, &cGameMainMenu::PromptForName)));
}

void cGameMainMenu::OnConsoleEnter(cSceneObject* console)
{
	std::wstring word;
	Utf8ToWide(console->GetProperties().GetProperty("text"), word);
	// substr(1) throws on an empty string, hence the test. "xquillmap" matches through shortWord;
	// a plain "quillmap" is cut to "uillmap" and matches through word.
	const std::wstring shortWord = word.empty() ? std::wstring() : word.substr(1);
	if (shortWord == kCheatWord || word == kCheatWord)
	{
		cProfileManager::GetInstance()->SetCheatMode(true);
		cWin32Application::GetInstance()->SetTitle("Cheat mode");
	}
	LOG(0, "Word: %S\n", shortWord.c_str());
	console->SetVisible(false);
}
