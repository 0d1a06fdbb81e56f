/*
 * Keeps both directions of an object's tree links: the parent in m_parent and the ordered children
 * in m_children. SetParent, called on the moving object's own list, keeps the two in step, leaving
 * the old parent's list before it joins the new one. AddChild by itself links the transforms but
 * leaves the child's m_parent alone. Adding, moving and removing clear m_unchanged, which stops a
 * running walk; DetachForDelete leaves it set.
 */
#include "engine/scene/cChildList.h"

#include "engine/foundation/ContainerUtils.h"
#include "engine/scene/cSceneObject.h"

#include <charconv>
#include <climits>
#include <unordered_map>

cChildList::cChildList(cSceneObject* owner) : m_owner(owner)
{
}

cChildList::~cChildList()
{
	DeleteChildren();
}

void cChildList::DeleteChildren()
{
	// Each child's destructor takes it out of this list.
	while (!m_children.empty())
	{
		// Compared by address only once deleted. A child still listed after its destructor is
		// popped here, or the loop would delete it twice.
		cSceneObject* last = m_children.back();
		delete last;
		if (!m_children.empty() && m_children.back() == last)
			m_children.pop_back();
	}
}

cSceneObject* cChildList::FindChild(const std::string& name) const
{
	for (cSceneObject* child : m_children)
		if (child->GetName() == name)
			return child;
	return nullptr;
}

cSceneObject* cChildList::FindChildByProperty(const std::string& key, const std::string& value) const
{
	for (cSceneObject* child : m_children)
		if (child->GetProperties().GetProperty(key) == value)
			return child;
	return nullptr;
}

void cChildList::FindChildrenByProperty(std::vector<cSceneObject*>& out, const std::string& key,
	const std::string& value) const
{
	for (cSceneObject* child : m_children)
		if (child->GetProperties().GetProperty(key) == value)
			out.push_back(child);
}

cSceneObject* cChildList::FindByPath(const std::string& path) const
{
	const size_t slash = path.find('/');
	cSceneObject* child = FindChild(path.substr(0, slash));
	if (!child || slash == std::string::npos || slash + 1 == path.size())
		return child;
	return child->GetChildList().FindByPath(path.substr(slash + 1));
}

void cChildList::CollectNumberedChildren(std::vector<cSceneObject*>& out, const std::string& prefix, int first) const
{
	// One pass finds the first child of each number written as "%i" writes
	// it (no sign but "-", no leading zeros); the run is then read from it.
	std::unordered_map<int, cSceneObject*> numbered;
	for (cSceneObject* child : m_children)
	{
		const std::string& name = child->GetName();
		if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
			continue;
		const char* digits = name.c_str() + prefix.size();
		const char* end = name.c_str() + name.size();
		int n = 0;
		// The whole suffix must parse and print back the same: "07" reads as 7 but prints "7", so
		// it is rejected. emplace keeps the earlier child when a name occurs twice.
		if (std::from_chars(digits, end, n).ptr == end && std::to_string(n) == digits)
			numbered.emplace(n, child);
	}
	for (int n = first;; ++n)
	{
		auto child = numbered.find(n);
		if (child == numbered.end())
			return;
		out.push_back(child->second);
		// Incrementing past INT_MAX would be signed overflow.
		if (n == INT_MAX)
			return;
	}
}

void cChildList::AddChild(cSceneObject* child)
{
	// A child already listed keeps its position, but its transform is linked again and the list
	// still counts as changed.
	if (IndexOf(m_children, child) < 0)
		m_children.push_back(child);
	child->GetTransform().SetParentNode(&m_owner->GetTransform());
	m_unchanged = false;
}

void cChildList::SetParent(cSceneObject* parent, bool keepWorld)
{
	if (parent == m_parent)
		return;
	cTransformNode& transform = m_owner->GetTransform();
	// Read before the links change, since the same local matrix gives another world matrix under a
	// new parent.
	const cMatrix world = transform.GetWorldMatrix();
	if (m_parent && m_parent->GetChildList().RemoveChild(m_owner))
		transform.SetParentNode(nullptr);
	m_parent = parent;
	if (parent)
		parent->GetChildList().AddChild(m_owner);
	if (keepWorld)
		transform.SetWorldMatrix(world);
	transform.MarkWorldDirty();
}

void cChildList::MoveChild(cSceneObject* child, bool toFront)
{
	if (!RemoveChild(child))
		return;
	if (toFront)
		m_children.insert(m_children.begin(), child);
	else
		m_children.push_back(child);
}

void cChildList::DetachForDelete(size_t index)
{
	m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
}

bool cChildList::RemoveChild(cSceneObject* child)
{
	if (!RemoveFromVector(m_children, child))
		return false;
	m_unchanged = false;
	return true;
}
