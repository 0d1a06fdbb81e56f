/*
 * Turns type names and file extensions into resources through two maps, keeps the mounts by path,
 * packs a mount into a file and reads resource lists. A list is read by pointing m_currentList at
 * the caller's vector while the dispatcher passes elements to OnResourceElement. References come
 * back through ReleaseResource, which does nothing once the indexes or the manager are going away.
 */
#include "engine/resources/cResourceManager.h"

#include "engine/foundation/Folders.h"
#include "engine/foundation/cFileStream.h"
#include "engine/foundation/cLog.h"
#include "engine/foundation/cXmlDispatcher.h"
#include "engine/resources/ResourceUtils.h"
#include "engine/resources/cDataResource.h"
#include "engine/resources/cResourceMount.h"
#include "engine/resources/cXmlResource.h"

#include <memory>

cResourceManager::cResourceManager()
{
	InitializeCriticalSection(&m_lock);
	RegisterType("xml", cXmlResource::Create);
	RegisterExtension("xml", "xml");
	m_dispatcher = new cXmlDispatcher;
	m_dispatcher->SetHandler("resource",
		cDelegatePtr<cXmlNode*>(MakeMemberDelegate(this, &cResourceManager::OnResourceElement)));
}

cResourceManager::~cResourceManager()
{
	// Set before the mounts are deleted, so that index removals and references given back
	// meanwhile do nothing and cannot touch a resource that is already deleted.
	s_beingDestroyed = true;
	DeleteMapValues(m_mounts);
	delete m_dispatcher;
	// The lock goes after the mounts, whose pack entry streams hold a pointer to it.
	DeleteCriticalSection(&m_lock);
	// The indexes name the deleted resources no more, so that a manager made
	// after this one (before exit) starts empty and releases as usual.
	cResourceIndex::ClearAll();
	s_beingDestroyed = false;
}

bool cResourceManager::RegisterType(const std::string& type, Creator creator)
{
	m_creators[type] = creator;
	return true;
}

bool cResourceManager::RegisterExtension(const std::string& extension, const std::string& type)
{
	m_extensions[extension] = type;
	return true;
}

cResource* cResourceManager::CreateByType(const std::string& type, const std::string& name,
	const sResourceSource& source)
{
	auto found = m_creators.find(type);
	if (found == m_creators.end())
		return new cDataResource(name, source);
	return found->second(name, source);
}

cResource* cResourceManager::CreateByExtension(const std::string& extension, const std::string& name,
	const sResourceSource& source)
{
	// Two lookups in a row: the extension "xml" gives the type "xml", whose creator is
	// cXmlResource::Create.
	auto found = m_extensions.find(extension);
	return CreateByType(found == m_extensions.end() ? std::string() : found->second, name, source);
}

void cResourceManager::AddSource(const std::string& path)
{
	// Tested before the mount is made, because constructing one already scans the folder or reads
	// the pack.
	if (m_mounts.count(path) == 0)
		m_mounts[path] = new cResourceMount(*this, path);
}

cResourceMount* cResourceManager::GetMount(const std::string& path) const
{
	auto found = m_mounts.find(path);
	return found == m_mounts.end() ? nullptr : found->second;
}

bool cResourceManager::PackSource(const std::string& path, cStream& out, int choice)
{
	cResourceMount* mount = GetMount(path);
	return mount && mount->Write(out, choice);
}

bool cResourceManager::PackSourceToFile(const std::string& path, const std::string& file, int choice)
{
	// Opened (or created) for reading and writing, with read sharing.
	const int openAlways = 2;
	const int readWrite = 6;
	const int readSharing = 2;
	auto out = std::make_unique<cFileStream>(file, openAlways, readWrite, readSharing);
	bool written = PackSource(path, *out, choice) && out->Flush();
	// The stream is destroyed before RemoveFile, since Windows does not delete a file that is
	// still open without delete sharing.
	out.reset();
	if (!written)
	{
		LOG(2, "could not write the pack file %s of %s; it is removed", SystemPath(file).c_str(),
			SystemPath(path).c_str());
		RemoveFile(file);
	}
	return written;
}

void cResourceManager::LoadResourceList(const std::string& file, std::vector<cResource*>& list)
{
	// The handler receives only the element, so the target list reaches it through this member.
	// Setting it back to null makes the handler ignore elements outside a list read.
	m_currentList = &list;
	std::unique_ptr<cFileStream> stream(OpenForReading(file));
	cXmlDocument document(*stream);
	m_dispatcher->DispatchChildren(document);
	m_currentList = nullptr;
}

void cResourceManager::OnResourceElement(cXmlNode* element)
{
	if (!m_currentList)
		return;
	const cXmlNode* name = element->FindAttribute("name");
	const cXmlNode* type = element->FindAttribute("type");
	if (!name || !type)
	{
		LOG(1, "a resource list entry without a name or a type is skipped");
		return;
	}
	// The resource starts with a default source and takes its settings from the element. It is not
	// in any index until the caller adds it to a mount.
	cResource* resource = CreateByType(type->GetValue(), name->GetValue(), sResourceSource());
	resource->ReadDescription(*element);
	m_currentList->push_back(resource);
}

void cResourceManager::LogResourceMessage(const std::string& type, const std::string& name, const std::string& text)
{
	LOG(0, "%s[%s] %s", type.c_str(), name.c_str(), text.c_str());
}

int cResourceManager::ReleaseResource(cResource* resource)
{
	// The order matters: All() may be used only after IsGone has answered false. The empty index
	// covers the time after a manager was destroyed, when the pointer may name a deleted resource
	// and must not be followed.
	if (!resource || cResourceIndex::IsGone() || IsBeingDestroyed() || cResourceIndex::All().IsEmpty())
		return -1;
	cAutoLock lock(GetInstance()->GetLock());
	return resource->DecRef();
}
