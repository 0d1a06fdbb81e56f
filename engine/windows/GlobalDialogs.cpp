#include "engine/windows/GlobalDialogs.h"

#include "engine/foundation/StringUtils.h"
#include "engine/foundation/cAutoLock.h"
#include "engine/foundation/cLog.h"
#include "engine/scene/cSceneManager.h"
#include "engine/windows/cGameEditBox.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>

namespace
{
// The words a request asks with: two requests with the same words ask the
// same thing.
struct sWords
{
	std::wstring title;
	std::wstring message;
	std::string text;

	bool operator==(const sWords&) const = default;
};

// One global box and the requests waiting for it. The box as a scene
// object is the form a box being deleted still has (by then it is no longer
// a Box, so it is never cast back); it is written under the scene's lock
// once the box is built and read on the main thread (the logo's close reads
// it inside the update, which holds the lock). The requests are the main
// thread's.
template <class Box>
class cBoxSlot
{
public:
	// Binds a request's delegates and opens the box, its texts already set.
	using tOpen = std::function<void(Box*)>;

	explicit cBoxSlot(const char* name) : m_name(name) {}

	Box* Load() const { return static_cast<Box*>(m_object.load(std::memory_order_acquire)); }

	void Publish(Box* box) { m_object.store(box, std::memory_order_release); }

	// A box deleted with the scene is no longer offered, nor its requests.
	void Forget(cSceneObject* box)
	{
		if (m_object.compare_exchange_strong(box, nullptr))
			m_waiting.clear();
	}

	// A free box shows the request at once. While the box is visible the
	// request waits its turn and shows when the box closes; a request with
	// the words of the open question, or of one waiting, is that request.
	void Request(const sWords& words, tOpen open)
	{
		Box* box = Load();
		if (!box)
		{
			LOG(2, "%s requested before the global dialogs were created", m_name);
			return;
		}
		if (!box->IsVisible())
		{
			Show(box, words, open);
			return;
		}
		if ((IsAsking(box) && words == m_shown) ||
			std::any_of(m_waiting.begin(), m_waiting.end(), [&](const sRequest& r) { return r.words == words; }))
		{
			LOG(0, "%s asks this already", m_name);
			return;
		}
		LOG(0, "%s is open: the request waits until it closes", m_name);
		m_waiting.push_back({ words, std::move(open) });
	}

	// The box's "on_closed": the first waiting request shows.
	void OnClosed(cSceneObject*)
	{
		Box* box = Load();
		if (!box || m_waiting.empty())
			return;
		const sRequest next = std::move(m_waiting.front());
		m_waiting.pop_front();
		Show(box, next.words, next.open);
	}

private:
	struct sRequest
	{
		sWords words;
		tOpen open;
	};

	// Appearing or working: not yet answered nor hidden.
	static bool IsAsking(const Box* box)
	{
		return box->GetState() == cGameWindow::kAppear || box->GetState() == cGameWindow::kWorking;
	}

	void Show(Box* box, const sWords& words, const tOpen& open)
	{
		m_shown = words;
		box->SetTitle(Utf8FromWide(words.title));
		box->SetMessage(Utf8FromWide(words.message));
		open(box);
	}

	std::atomic<cSceneObject*> m_object { nullptr };
	const char* m_name;
	sWords m_shown;
	std::deque<sRequest> m_waiting;
};

cBoxSlot<cGameMessageBox> g_okBox("message box (ok)");
cBoxSlot<cGameMessageBox> g_yesNoBox("message box (yes/no)");
cBoxSlot<cGameEditBox> g_editBox("edit box");

void ForgetBox(cSceneObject* box)
{
	g_okBox.Forget(box);
	g_yesNoBox.Forget(box);
	g_editBox.Forget(box);
}

template <class Box>
void Create(cBoxSlot<Box>& slot, Box* (*make)())
{
	if (slot.Load())
		return;
	Box* box = make();
	box->BindEvent("on_delete", cSceneObject::tEvent(MakeFunctionDelegate(&ForgetBox)));
	box->BindEvent("on_closed", cSceneObject::tEvent(MakeMemberDelegate(&slot, &cBoxSlot<Box>::OnClosed)));
	cSceneManager* scene = cSceneManager::GetInstance();
	cAutoLock lock(scene->GetLock());
	scene->PostReparent(box, cGameWindow::DefaultCameraObject(), cSceneManager::tCompletion());
	slot.Publish(box);
}

// Puts the box over its siblings and shows it.
void Open(cGameMessageBox* box)
{
	box->MoveInSiblings(false);
	box->Show();
}

template <class F>
void ForEachBox(F action)
{
	for (cGameMessageBox* box : { g_okBox.Load(), g_yesNoBox.Load(), static_cast<cGameMessageBox*>(g_editBox.Load()) })
		if (box)
			action(box);
}
}

void CreateGlobalDialogs()
{
	Create<cGameMessageBox>(g_okBox, [] { return new cGameMessageBox(cGameMessageBox::kOk); });
	Create<cGameMessageBox>(g_yesNoBox, [] { return new cGameMessageBox(cGameMessageBox::kYesNo); });
	Create<cGameEditBox>(g_editBox, [] { return new cGameEditBox(); });
}

void ShowMessageBoxOk(const std::wstring& title, const std::wstring& message, const cSceneObject::tEvent& onOk)
{
	g_okBox.Request({ title, message, {} }, [onOk](cGameMessageBox* box) {
		box->BindEvent("on_ok", onOk);
		Open(box);
	});
}

void ShowMessageBoxYesNo(const std::wstring& title, const std::wstring& message, const cSceneObject::tEvent& onYes,
	const cSceneObject::tEvent& onNo)
{
	g_yesNoBox.Request({ title, message, {} }, [onYes, onNo](cGameMessageBox* box) {
		box->BindEvent("on_yes", onYes);
		box->BindEvent("on_no", onNo);
		Open(box);
		// A close asked, or any other question, stays until it is answered:
		// windows and boxes shown meanwhile come up beneath it.
		cSceneManager::GetInstance()->HoldModalTop(box);
	});
}

void ShowEditBox(const std::wstring& title, const std::wstring& message, const std::string& text,
	const cSceneObject::tEvent& onAccept, const cSceneObject::tEvent& onCancel, const cSceneObject::tEvent& onEdit)
{
	g_editBox.Request({ title, message, text }, [text, onAccept, onCancel, onEdit](cGameEditBox* box) {
		box->SetEditText(text);
		box->BindEvent("on_accept", onAccept);
		box->BindEvent("on_cancel", onCancel);
		box->BindEvent("on_edit", onEdit);
		Open(box);
	});
}

std::string GetGlobalEditBoxText()
{
	cGameEditBox* box = g_editBox.Load();
	return box ? box->GetText() : std::string();
}

void HideGlobalDialogs()
{
	const cSceneObject* question = cSceneManager::GetInstance()->GetModalTopHolder();
	ForEachBox([question](cGameMessageBox* box) {
		if (box->IsVisible() && box != question)
			box->Hide();
	});
}

void SetGlobalDialogsShowSound(const std::string& name)
{
	ForEachBox([name](cGameMessageBox* box) { box->SetShowSound(name); });
}
