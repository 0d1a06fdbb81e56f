/*
 * Builds a box from a layout of names and routes its buttons and keys to one path: the answer's
 * delegate runs, then the box hides. The delegates live in the object's event slots, to which the
 * box keeps pointers, so each request can bind new ones without rebuilding the box.
 */
#include "engine/windows/cGameMessageBox.h"

#include "engine/input/cInputManager.h"
#include "engine/scene/cObjectAnimations.h"
#include "engine/scene/cSceneResource.h"

namespace
{
// The boxes draw after the windows they are asked over.
const int kBoxSortKey = 100;
}

cGameMessageBox::cGameMessageBox(eVariant variant)
	: cGameMessageBox(variant == kOk
		  ? sLayout { "Message Box ( Ok )", "mb_ok", "window_profile_small", "ok", "on_ok", nullptr, nullptr }
		  : sLayout { "Message Box (Yes/No )", "mb_yn", "window_profile_small", "yes", "on_yes", "no", "on_no" })
{
}

cGameMessageBox::cGameMessageBox(const sLayout& layout)
	: cGameDialog(layout.window, nullptr, false), m_panel(layout.panel), m_first(&GetEvents()[layout.firstEvent])
{
	// The Ok layout has no second event or button, so m_second stays null and InvokeSlot skips it.
	if (layout.secondEvent)
		m_second = &GetEvents()[layout.secondEvent];
	// The scene must be built before the bindings below, since they look up its children by path
	// and do nothing when a child is absent.
	cSceneResource::BuildInto(layout.scene, *this);
	// A looping clip keeps the window busy, so working does not end before an answer.
	GetAnimations().SetLoopByName("working", true);
	BindChildEvent(PanelPath(layout.firstButton), "on_click",
		tEvent(MakeMemberDelegate(this, &cGameMessageBox::OnFirstButton)));
	if (layout.secondButton)
		BindChildEvent(PanelPath(layout.secondButton), "on_click",
			tEvent(MakeMemberDelegate(this, &cGameMessageBox::OnSecondButton)));
	SetSortKey(kBoxSortKey);
}

bool cGameMessageBox::HandleInput()
{
	if (cInputManager::GetInstance()->IsPressed(cInputManager::kKeyPairsSlot, cInputManager::kPairEnter))
		OnFirstButton(nullptr);
	return false;
}

void cGameMessageBox::OnClosed()
{
	// The window is already invisible here, so a handler may show the box again at once for a
	// waiting request.
	FireEvent("on_closed");
}

void cGameMessageBox::OnFirstButton(cSceneObject*)
{
	AnswerAndHide(m_first);
}

void cGameMessageBox::OnSecondButton(cSceneObject*)
{
	AnswerAndHide(m_second);
}

void cGameMessageBox::AnswerAndHide(const tEvent* slot)
{
	// The delegate runs while the box is still visible, so a global request it makes for this same
	// box is queued until the close instead of being overwritten by the Hide below.
	InvokeSlot(slot);
	Hide();
}

void cGameMessageBox::InvokeSlot(const tEvent* slot)
{
	if (!slot)
		return;
	// A copy: the handler may bind new delegates to the same slot.
	const tEvent handler = *slot;
	handler.Invoke(nullptr);
}

void cGameMessageBox::SetTitle(const std::string& text)
{
	SetChildText(PanelPath("text_title"), text);
}

void cGameMessageBox::SetMessage(const std::string& text)
{
	SetChildText(PanelPath("text_window"), text);
}

void cGameMessageBox::SetChildText(const std::string& path, const std::string& text)
{
	if (cSceneObject* child = GetChildList().FindByPath(path))
		child->GetProperties().SetProperty("text", text);
}
