/*
 * Drives a window through its states: Show and Hide enter appear and disappear directly, and
 * Update makes the remaining moves once the current content has finished. EnterState is the common
 * entry point, storing the state before acting on it, and being virtual it lets subclasses react
 * to each move. Whether a state started any content is remembered, because the finish tests depend
 * on it.
 */
#include "engine/windows/cGameWindow.h"

#include "engine/scene/cCameraObject.h"
#include "engine/scene/cSceneManager.h"
#include "engine/sound/cSoundRegistry.h"
#include "engine/sound/cSoundResource.h"

namespace
{
// The names of the content each playing state plays.
const char* const kAppearName = "appear";
const char* const kWorkingName = "working";
const char* const kDisappearName = "disappear";

cSceneObject* ParentOf(cSceneObject* parent, bool attachToCamera)
{
	// A null parent without attachToCamera stays null; an explicit parent wins over the camera.
	return !parent && attachToCamera ? cGameWindow::DefaultCameraObject() : parent;
}
}

cGameWindow::cGameWindow(const std::string& name, cSceneObject* parent, bool attachToCamera)
	: cSceneObject(name, ParentOf(parent, attachToCamera))
{
	SetVisible(false);
}

cSceneObject* cGameWindow::DefaultCameraObject()
{
	cSceneManager* scene = Singletone<cSceneManager>::GetInstance();
	cSceneObject* camera = scene->GetDefaultCamera();
	return camera ? camera : scene->GetRoot();
}

void cGameWindow::Update(float dt)
{
	// The subtree advances first, so the finish tests below see this frame's playback.
	cSceneObject::Update(dt);
	// The state is read once, so one update runs a single case: a window entering working here is
	// not tested for its end until the next update.
	switch (m_state)
	{
	case kAppear:
		if (IsAppearFinished())
			EnterState(kWorking);
		break;
	case kWorking:
		if (IsWorkingFinished())
			EnterState(kDisappear);
		break;
	case kDisappear:
		if (IsDisappearFinished())
			EnterState(kClosed);
		break;
	case kClosed:
		EnterState(kHidden);
		break;
	default:
		break;
	}
}

bool cGameWindow::IsAppearFinished()
{
	return !IsPlayingStateContent(kAppearName);
}

bool cGameWindow::IsWorkingFinished()
{
	// The started flag tells "has finished" from "had nothing to play"; without it a window with
	// no working content would vanish on its first update in that state.
	return m_stateAnimationStarted && !IsBusy();
}

bool cGameWindow::IsDisappearFinished()
{
	return !IsPlayingStateContent(kDisappearName);
}

bool cGameWindow::IsPlayingStateContent(const std::string& name)
{
	return m_stateAnimationStarted &&
		(GetAnimations().IsPlayingByName(name) || GetMotions().IsPlayingByName(name));
}

void cGameWindow::EnterState(int state)
{
	SetState(state);
	switch (state)
	{
	case kHidden:
		SetVisible(false);
		cSceneManager::ForgetModalWithin(this);
		break;
	case kAppear:
		PlayState(kAppearName);
		break;
	case kWorking:
		PlayState(kWorkingName);
		break;
	case kDisappear:
		PlayState(kDisappearName);
		break;
	case kClosed:
		// What is modal in a closed window would keep the input from the
		// rest of the scene while nothing in it can be reached.
		SetVisible(false);
		cSceneManager::ForgetModalWithin(this);
		// Must come last: the handler may show this window again, and clearing visibility or
		// modality afterwards would undo that new showing.
		OnClosed();
		break;
	default:
		break;
	}
}

void cGameWindow::PlayState(const std::string& name)
{
	// Visibility comes before playback because the content plays over the visible subtree.
	SetVisible(true);
	GetAnimations().PlayByName(name);
	GetMotions().PlayByName(name);
	// One flag serves all three playing states and is rewritten at each entry. If nothing started,
	// appear and disappear end at the next update, while working waits for Hide.
	m_stateAnimationStarted = GetAnimations().IsPlayingByName(name) || GetMotions().IsPlayingByName(name);
}

void cGameWindow::Show()
{
	PlaySound(m_showSound);
	EnterState(kAppear);
}

void cGameWindow::Hide()
{
	// No state is checked, so calling this during a disappear plays the sound and enters the state
	// again.
	PlaySound(m_hideSound);
	EnterState(kDisappear);
}

void cGameWindow::PlaySound(const cResourceHandle& sound)
{
	if (sound)
		cSoundRegistry::GetInstance()->Play(sound, false);
}

void cGameWindow::SetShowSound(const std::string& name)
{
	m_showSound.BindByName<cSoundResource>(name.c_str());
}

void cGameWindow::SetHideSound(const std::string& name)
{
	m_hideSound.BindByName<cSoundResource>(name.c_str());
}

void cGameWindow::BindChildEvent(const std::string& path, const std::string& event, const tEvent& handler)
{
	if (cSceneObject* child = GetChildList().FindByPath(path))
		child->BindEvent(event, handler);
}
