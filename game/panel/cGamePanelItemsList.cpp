// cGamePanel: the items-to-find list and the scenes it may be shown in.

#include "game/panel/cGamePanel.h"

#include "engine/foundation/cLog.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/cSceneManager.h"
#include "engine/scene/cSceneResource.h"
#include "game/panel/GamePanelParts.h"
#include "game/play/cPlayerProgress.h"

using namespace GamePanelParts;

void cGamePanel::PreloadIspyList(const std::string& name)
{
	if (name.empty())
		return;
	// A location's loader thread preloads while the main thread's passes,
	// under the scene lock, release the lists of the form it replaces.
	cAutoLock lock(Singletone<cSceneManager>::GetInstance()->GetLock());
	if (auto kept = m_ispyLists.find(name); kept != m_ispyLists.end())
	{
		++kept->second.users;
		return;
	}
	auto* scene = new cSceneObject(name, nullptr);
	if (!cSceneResource::BuildInto(name, *scene))
		LOG(2, "game panel: items list scene \"%s\" is missing", name.c_str());
	m_ispyLists[name] = { scene, 1 };
	if (cSceneObject* diary = GetChildList().FindChild("diary"))
		Singletone<cSceneManager>::GetInstance()->PostReparent(scene, diary, cSceneManager::tCompletion());
}

void cGamePanel::ShowIspyList(const std::string& name)
{
	for (auto& [key, list] : m_ispyLists)
	{
		if (!list.scene)
			continue;
		list.scene->SetVisible(key == name);
		if (key == name)
			m_itemsList.SetLayout(list.scene, kItemsPrefix);
	}
}

void cGamePanel::ReleaseIspyList(const std::string& name)
{
	cAutoLock lock(Singletone<cSceneManager>::GetInstance()->GetLock());
	auto kept = m_ispyLists.find(name);
	if (name.empty() || kept == m_ispyLists.end() || --kept->second.users > 0)
		return;
	cSceneObject* list = kept->second.scene;
	m_itemsList.ReleaseLayout(list);
	DropFlyEffectsOf(list);
	m_ispyLists.erase(kept);
	// A scene whose posted move has not run yet is deleted by its new
	// parent once it is there.
	if (list->GetParent())
		delete list;
	else
		list->MarkForDelete();
}

cSceneObject* cGamePanel::GetIspyList(const std::string& name) const
{
	auto kept = m_ispyLists.find(name);
	return kept == m_ispyLists.end() ? nullptr : kept->second.scene;
}

void cGamePanel::GetIspyListChildren(std::vector<cSceneObject*>& out) const
{
	if (!g_currentProgress)
		return;
	if (cSceneObject* scene = GetIspyList(g_currentProgress->ispyListName))
		out = scene->GetChildList().GetChildren();
}

void cGamePanel::AddItemToFind(const std::string& name, const std::wstring& text)
{
	m_itemsList.AddItem(name, Utf8FromWide(text));
}
