/*
 * Shows the loading window while the game's main windows are built, normally on a loader thread.
 * LoaderThread runs a table of steps and stores each step's progress in an atomic; Update advances
 * the "loading" clips no further than that. The last step posts the built windows to the scene,
 * and the completion of its final post sets m_finished through s_loading. Only then, with the
 * clips at their end, does Update hide the window, and EnterState brings up the main menu. A close
 * during loading requests a stop, which the loader notices between steps.
 */
#include "game/frontend/cGameLoading.h"

#include "engine/foundation/cAutoLock.h"
#include "engine/foundation/cLog.h"
#include "engine/foundation/cWin32Application.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/resources/cResourceManager.h"
#include "engine/resources/cTextManager.h"
#include "engine/scene/cSceneManager.h"
#include "engine/windows/GlobalDialogs.h"
#include "engine/windows/cGameLogoWindow.h"
#include "game/frontend/cGameMainMenu.h"
#include "game/location/CurrentLocation.h"
#include "game/minigames/MinigameEffect.h"
#include "game/panel/cGamePanel.h"
#include "game/play/cDialogManager.h"
#include "game/screens/ScreenPlacement.h"
#include "game/screens/cDiaryWindow.h"
#include "game/screens/cGameOptionsMenu.h"
#include "game/screens/cHelpManager.h"
#include "game/screens/cMovieWindow.h"

#include <algorithm>
#include <cmath>

namespace
{
// The credits, once played.
cMovieWindow* s_credits = nullptr;
// The loading window while it exists: the attachment it posted may be
// applied after a close during loading has deleted it.
cGameLoading* s_loading = nullptr;

void OnAttached(cSceneObject* attached)
{
	if (s_loading)
		s_loading->OnLoaderFinished(attached);
}

const int kMapEffectSortKey = 50;

bool HasSplashTexture()
{
	cAutoLock lock(cResourceManager::GetInstance()->GetLock());
	// IsGone comes first, so that an index that is gone is not searched.
	return !cResourceIndex::IsGone() && cResourceManager::GetTypeIndex<cTextureResource>().Find("splash");
}

// A window that hangs nowhere yet, built from the scene "page_rotate".
cGameWindow* NewPageWindow(const std::string& name)
{
	auto* window = new cGameWindow(name, nullptr, false);
	BuildScreenScene("page_rotate", *window);
	window->SetHideSound("journal_page");
	return window;
}
}

// The logo made last is shown first. Each logo receives the one made before it, and the first
// receives this window. Without the splash texture only two are made, so loops over m_logos test
// each entry.
cGameLoading::cGameLoading() : cGameWindow("loading", nullptr, true), m_onGameSlot(&GetEvents()["on_game"])
{
	s_loading = this;
	BuildScreenScene("game_loading", *this);
	m_logos[0] = new cGameLogoWindow("druvels_logo", this);
	cGameLogoWindow* first = nullptr;
	if (HasSplashTexture())
	{
		m_logos[1] = new cGameLogoWindow("gorsim_logo_splash", m_logos[0]);
		m_logos[2] = new cGameLogoWindow("portal_logo", m_logos[1]);
		first = m_logos[2];
	}
	else
	{
		m_logos[1] = new cGameLogoWindow("gorsim_logo", m_logos[0]);
		first = m_logos[1];
	}
	// A deleted logo clears its own entry through ForgetLogo, so the destructor meets no dangling
	// pointer.
	for (cGameLogoWindow* logo : m_logos)
		if (logo)
			logo->BindEvent("on_delete", tEvent(MakeMemberDelegate(this, &cGameLoading::ForgetLogo)));
	first->Show();
}

cGameLoading::~cGameLoading()
{
	// The loader runs this object's methods and uses its members, so it is stopped before anything
	// is torn down.
	Stop();
	if (s_loading == this)
		s_loading = nullptr;
	// The close handler must not reach a window that is gone.
	if (!m_finished)
		cWin32Application::GetInstance()->SetCloseHandler(cDelegatePtr<bool>());
	for (cGameLogoWindow* logo : m_logos)
		if (logo)
		{
			// Unbound first: the marked logo may be deleted after this window, and ForgetLogo
			// would then run on a destroyed object.
			logo->BindEvent("on_delete", tEvent());
			logo->MarkForDelete();
		}
}

void cGameLoading::ForgetLogo(cSceneObject* logo)
{
	for (cGameLogoWindow*& kept : m_logos)
		if (kept == logo)
			kept = nullptr;
}

void cGameLoading::Show()
{
	// OnLoaderFinished later replaces this handler with the quit question.
	cWin32Application::GetInstance()->SetCloseHandler(
		cDelegatePtr<bool>(MakeMemberDelegate(this, &cGameLoading::OnCloseWhileLoading)));
	// These resets must come before the thread starts, since the loader stores progress and can
	// lead to m_finished being set.
	m_progress.store(0, std::memory_order_relaxed);
	m_shown = 0;
	m_finished = false;
	// The "loading" clips stand still at their start: Update seeks them.
	PlayClips(*this, "loading");
	GetMotions().StopAll();
	GetAnimations().StopAll();
	cGameWindow::Show();
	m_length = GetMotions().GetLengthByName("loading");
	// When no thread can be made, the whole step table runs inside this call and Show returns only
	// after it.
	if (!cThread::Start())
	{
		LOG(1, "The game's windows are built on the main thread: the loader thread could not be made");
		Step();
	}
}

void cGameLoading::Update(float dt)
{
	cGameWindow::Update(dt);
	// The clips run in real time but wait for the loader: with a length of 4 seconds and a
	// progress of 0.5, m_shown stops at 2 until a later step stores more.
	m_shown = std::clamp(m_shown + dt, 0.0f, GetProgress() * m_length);
	GetMotions().SeekByName("loading", m_shown);
	// Animations take a share from 0 to 1 where motions take seconds. With a length of zero the
	// progress is used directly, which avoids a division by zero.
	GetAnimations().SeekByName("loading", m_length > 0 ? m_shown / m_length : GetProgress());
	// A progress of 1.0 is not enough, as it is stored before Attach has run; m_finished tells
	// that the posted windows have joined the scene.
	if (m_finished && std::fabs(m_shown - m_length) < 0.001f && GetState() == kWorking)
		Hide();
}

void cGameLoading::EnterState(int state)
{
	cGameWindow::EnterState(state);
	// The menu starts to appear while this window is still disappearing; deletion waits for the
	// closed state.
	if (state == kDisappear && m_mainMenu)
	{
		m_mainMenu->Show();
		PlayClips(*m_mainMenu, "working");
		PlayClips(*m_mainMenu, "appear");
	}
	else if (state == kClosed)
		MarkForDelete();
}

void cGameLoading::OnLoaderFinished(cSceneObject*)
{
	m_finished = true;
	cWin32Application::GetInstance()->SetCloseHandler(cDelegatePtr<bool>(MakeFunctionDelegate(&ConfirmQuit)));
}

void cGameLoading::OnCloseWhileLoading(bool)
{
	Stop();
	MarkForDelete();
	cWin32Application::GetInstance()->Quit();
}

bool cGameLoading::Step()
{
	LoaderThread();
	return false;
}

void cGameLoading::LoaderThread()
{
	// The dialogs are made before the first stop check and are not among the things DeleteBuilt
	// removes.
	CreateGlobalDialogs();
	SetGlobalDialogsShowSound("menu_appear");
	const struct
	{
		float progress;
		void (cGameLoading::*work)();
	} steps[] = {
		{0.1f, &cGameLoading::BuildEffectWindow},
		{0.2f, &cGameLoading::BuildPanel},
		{0.3f, &cGameLoading::BuildDialogManager},
		{0.4f, &cGameLoading::BuildDiary},
		{0.5f, &cGameLoading::BuildHelp},
		{0.6f, &cGameLoading::BuildMinigameEffect},
		{0.7f, &cGameLoading::StoreDiary},
		{0.8f, &cGameLoading::BuildMainMenu},
		{1.0f, &cGameLoading::Attach},
	};
	for (const auto& step : steps)
	{
		// A step that has begun is completed before a stop is noticed. No check follows Attach, so
		// windows already posted are not deleted here.
		if (IsStopRequested())
		{
			DeleteBuilt();
			return;
		}
		// Stored before the work, so 0.1 already counts while the effect window is being built.
		m_progress.store(step.progress, std::memory_order_relaxed);
		(this->*step.work)();
	}
}

void cGameLoading::BuildEffectWindow()
{
	m_effectWindow = NewPageWindow("effect");
}

// The panel, the dialog manager and the diary join the default camera,
// which is in the live scene, when their effect window has no render
// target: they are built under the scene lock.
void cGameLoading::BuildPanel()
{
	cAutoLock lock(cSceneManager::GetInstance()->GetLock());
	new cGamePanel(m_effectWindow);
}

void cGameLoading::BuildDialogManager()
{
	cAutoLock lock(cSceneManager::GetInstance()->GetLock());
	new cDialogManager(m_effectWindow);
}

void cGameLoading::BuildDiary()
{
	m_mapEffect = NewPageWindow("map_effect");
	m_mapEffect->SetSortKey(kMapEffectSortKey);
	// Only the diary needs the lock; its page window hangs nowhere yet and is built outside it.
	cAutoLock lock(cSceneManager::GetInstance()->GetLock());
	m_diary = new cDiaryWindow(m_mapEffect);
}

void cGameLoading::BuildHelp()
{
	new cHelpManager(m_effectWindow);
}

void cGameLoading::BuildMinigameEffect()
{
	CreateMinigameEffect();
}

void cGameLoading::StoreDiary()
{
	// The diary becomes globally reachable here, not when BuildDiary makes it; m_diary carries it
	// between the two steps.
	SetDiaryWindow(m_diary);
}

void cGameLoading::BuildMainMenu()
{
	auto* menu = new cGameMainMenu("page_rotate");
	m_mainMenu = menu;
	SetMainMenuWindow(menu);
	SetEffectWindow(m_effectWindow);
	if (cSceneObject* start = menu->GetChildList().FindByPath("main_menu_back/start"))
		start->GetProperties().SetProperty("click_snd", "");
	menu->BindChildEvent("main_menu_back/text_profile_select", "on_click", tEvent(MakeFunctionDelegate(&ShowCredits)));
	menu->SetHideSound("journal_page");
	menu->SetMusic("track00menu");
	menu->SetStartSound("game_start");
	// The slot is this window's own "on_game" event, taken in the constructor; the menu is bound
	// with what it holds at this step.
	menu->BindEvent("on_game", *m_onGameSlot);
	menu->BindEvent("on_options", tEvent(MakeFunctionDelegate(&FadeOutMainMenu)));
	menu->GetOptionsWindow()->BindEvent("close", tEvent(MakeFunctionDelegate(&FadeInMainMenu)));
	menu->SetSubmenuShowSound("", "menu_appear");
	menu->SetShowSound("mainmenuappear");
	// Built without a parent, so that it stays apart from the menu until Attach posts it there.
	m_appear = new cSceneObject("appear", nullptr);
	BuildScreenScene("main_menu_appear", *m_appear);
}

void cGameLoading::Attach()
{
	cSceneManager* scene = cSceneManager::GetInstance();
	cAutoLock lock(scene->GetLock());
	scene->PostReparent(m_appear, m_mainMenu, cSceneManager::tCompletion());
	scene->PostReparent(m_mapEffect, scene->GetRoot(), cSceneManager::tCompletion());
	// Only the last post carries a completion. It is a free function because this window may be
	// gone by then; OnAttached checks s_loading first.
	scene->PostReparent(m_effectWindow, scene->GetRoot(),
		cSceneManager::tCompletion(MakeFunctionDelegate(&OnAttached)));
}

void cGameLoading::DeleteBuilt()
{
	// These have not been posted when a stop is noticed, so no scene parent would delete them.
	delete m_appear;
	delete m_mapEffect;
	delete m_effectWindow;
	m_appear = nullptr;
	m_mapEffect = nullptr;
	// m_diary is only compared below, not followed, because the window it was built on has just
	// been deleted.
	m_effectWindow = nullptr;
	// The globals no longer name the deleted windows.
	if (GetDiaryWindow() == m_diary)
		SetDiaryWindow(nullptr);
	m_diary = nullptr;
	SetEffectWindow(nullptr);
}

void ConfirmQuit(bool)
{
	cTextManager* texts = cTextManager::GetInstance();
	ShowMessageBoxYesNo(texts->GetText("exit_title"), texts->GetText("quit_game"),
		cSceneObject::tEvent(MakeFunctionDelegate(&QuitGame)), cSceneObject::tEvent());
}

void QuitGame(cSceneObject*)
{
	cWin32Application::GetInstance()->Quit();
}

void ShowCredits(cSceneObject*)
{
	// Made at the first request and reused for later ones.
	if (!s_credits)
		s_credits = new cMovieWindow("credits", nullptr);
	s_credits->Show();
	s_credits->GetProperties().SetProperty("notclicked", "false");
}

void FadeOutMainMenu(cSceneObject*)
{
	if (cGameWindow* menu = GetMainMenuWindow())
		PlayClips(*menu, "fade_out");
}

void FadeInMainMenu(cSceneObject*)
{
	// Bound to the options window's "close", this is the counterpart of the fade-out bound to
	// "on_options".
	if (cGameWindow* menu = GetMainMenuWindow())
		PlayClips(*menu, "fade_in");
}
