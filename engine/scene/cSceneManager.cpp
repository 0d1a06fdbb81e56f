/*
 * Takes the object tree through its frame and turns it into draw calls. Update hangs posted
 * objects first, then runs the objects, then settles their transforms, so that Render, which
 * flattens the tree into a queue, sorts it and draws it, works from current matrices. Drawing
 * follows the queue and changes camera or lighting only when an entry differs from the state in
 * force. Static functions such as ForgetModal find the manager through s_live; it is null outside
 * the manager's life, so objects can also be destroyed with no scene around.
 */
#include "engine/scene/cSceneManager.h"

#include "engine/foundation/ContainerUtils.h"
#include "engine/graphics/cCamera.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/sGraphicsDeviceState.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cCameraObject.h"
#include "engine/scene/cEmitterObject.h"
#include "engine/scene/cMotionBlur.h"
#include "engine/scene/cMotionResource.h"
#include "engine/scene/cParticleSystemObject.h"
#include "engine/scene/cPostEffectObject.h"
#include "engine/scene/cQuadRun.h"
#include "engine/scene/cRenderTargetObject.h"
#include "engine/scene/cSceneLight.h"
#include "engine/scene/cSceneLightList.h"
#include "engine/scene/cSceneResource.h"
#include "engine/scene/cTextObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace
{
// The draw queue is reserved once for this many entries and never shrinks.
const size_t kDrawQueueReserve = 50000;

cSceneObject* CreatePlainObject(const std::string& name, cSceneObject* parent)
{
	return new cSceneObject(name, parent);
}

// The engine's object types in the order of their ids, which scene files
// store. The widget types have no creator here: the widget layer gives them
// theirs (see AddObjectTypes). The effect types need shaders, which this
// device never has: scene files then build plain objects for them.
const struct
{
	const char* name;
	cSceneManager::tCreator creator;
	bool needsShaders;
} kEngineTypes[] = {
	{ "object", &CreatePlainObject, false },
	{ "geometry", nullptr, false },
	{ "camera", &cCameraObject::Create, false },
	{ "button", nullptr, false },
	{ "text", &cTextObject::Create, false },
	{ "flash", nullptr, false },
	{ "slider", nullptr, false },
	{ "checkbox", nullptr, false },
	{ "render_target", &cRenderTargetObject::Create, false },
	{ "psystem", &cParticleSystemObject::Create, false },
	{ "editbox", nullptr, false },
	{ "button_text", nullptr, false },
	{ "menu_item", nullptr, false },
	{ "emitter", &cEmitterObject::Create, false },
	{ "posteffect", &cPostEffectObject::Create, true },
	{ "motionblur", &cMotionBlur::Create, true },
	{ "radio", nullptr, false },
	{ "scene_light", &cSceneLight::Create, false },
	{ "water2d", nullptr, false },
};

// The type sets of the layers above the scene, in the order they were added.
std::vector<cSceneManager::tTypeSet>& TypeSets()
{
	// Built on the first call, so a layer can add its set before a scene manager exists, even
	// during static initialisation.
	static std::vector<cSceneManager::tTypeSet> sets;
	return sets;
}

// The world z an entry sorts by; NaN sorts as the farthest, so that the
// order stays a strict weak ordering whatever a matrix holds.
float SortDepth(const cSceneObject* object)
{
	const float z = object->GetTransform().GetWorldMatrix()._43;
	// Greater depth draws first, so within one sort key a NaN entry comes before those with a
	// finite z.
	return std::isnan(z) ? std::numeric_limits<float>::infinity() : z;
}
}

cSceneManager::cSceneManager() : m_root("root", nullptr)
{
	// The root is already constructed here, so its constructor cannot rely on this lock.
	InitializeCriticalSection(&m_lock);
	const bool shaders = GraphicsDeviceState().shaderSupport;
	for (const auto& type : kEngineTypes)
		if (shaders || !type.needsShaders)
			m_objectTypes.Register(type.name, type.creator);
	// Runs after the engine's table, because a set may give creators to names registered there. A
	// set must not add another set from inside: this loop walks the same vector.
	for (tTypeSet set : TypeSets())
		set(*this);
	cResourceManager* resources = Singletone<cResourceManager>::GetInstance();
	resources->RegisterExtension("motion", "motion_resource");
	resources->RegisterType("scene_resource", &cSceneResource::Create);
	resources->RegisterType("motion_resource", &cMotionResource::Create);
	m_drawQueue.reserve(kDrawQueueReserve);
	s_live = this;
	// The tree owns the camera; the member is a plain pointer, which ForgetCamera clears if the
	// camera goes first.
	m_defaultCamera = new cCameraObject("camera", &m_root);
}

cSceneManager::~cSceneManager()
{
	{
		// The inner scope releases the lock before DeleteCriticalSection destroys it.
		cAutoLock lock(&m_lock);
		// Never attached, so nothing else owns them; an object posted twice
		// is deleted once.
		std::set<cSceneObject*> detached;
		// Parents are read for all requests before the first delete, since two requests may name
		// the same object. Objects that have a parent are left to that parent's tree.
		for (sReparentRequest& request : m_requests)
			if (!request.object->GetParent())
				detached.insert(request.object);
		for (cSceneObject* object : detached)
			delete object;
		m_requests.clear();
		m_drawQueue.clear();
		m_defaultCamera = nullptr;
		// Done while s_live is still set, so the destructors below can still take themselves off
		// the modal list.
		m_root.GetChildList().DeleteChildren();
		m_modal.clear();
		// The root is a member and is destroyed after this body, when the lock is gone. With
		// s_live null, its call to ForgetModal returns at once.
		s_live = nullptr;
	}
	DeleteCriticalSection(&m_lock);
}

void cSceneManager::DispatchInput()
{
	cAutoLock lock(&m_lock);
	// Only the outermost call starts a new number. If pass 7 is running and a handler calls in
	// again, the depth is 1, the number stays 7, and objects that have noted 7 do not handle it
	// twice. The first pass is 1, so a new object, which starts at 0, has not handled it.
	if (m_inputPassDepth++ == 0)
		++m_inputPass;
	// A nested pass clears the flag too, and the value it leaves decides whether the outer walk
	// goes on.
	s_inputConsumed = false;
	m_root.DispatchInput(!m_modal.empty());
	--m_inputPassDepth;
}

void cSceneManager::Update(float dt)
{
	cAutoLock lock(&m_lock);
	ApplyRequests();
	m_root.Update(dt);
	m_root.UpdateTransforms(false, false);
}

void cSceneManager::ApplyRequests()
{
	cAutoLock lock(&m_lock);
	if (m_requests.empty())
		return;
	// Taken out first: a request a completion delegate posts waits for the
	// next update.
	std::vector<sReparentRequest> requests;
	requests.swap(m_requests);
	for (sReparentRequest& request : requests)
	{
		// The request holds bare pointers, so the object and the parent must both live until this
		// step.
		request.object->GetChildList().SetParent(request.parent, false);
		if (request.completion)
			request.completion.Invoke(request.object);
	}
}

void cSceneManager::Render()
{
	cAutoLock lock(&m_lock);
	m_drawQueue.clear();
	DrawObjects(&m_root, m_drawQueue);
}

void cSceneManager::DrawObjects(cSceneObject* subtree, std::vector<sDrawEntry>& queue)
{
	// The marks must be cleared before the collection and committed after it, yet before the first
	// draw, so that the lighting matches this subtree.
	cSceneLightList::ClearLightMarks();
	// Objects collected before a camera puts itself into the slot carry null, which DrawQueue
	// reads as "keep the current camera".
	cCamera* camera = nullptr;
	subtree->CollectDraw(queue, camera);
	cSceneLightList::CommitLights();
	SortDrawQueue(queue);
	DrawQueue(queue);
}

void cSceneManager::SortDrawQueue(std::vector<sDrawEntry>& queue)
{
	for (sDrawEntry& entry : queue)
	{
		entry.sortKey = entry.object->GetSortKey();
		entry.depth = SortDepth(entry.object);
	}
	// With entries (key 0, z 5), (key 1, z 50) and (key 0, z 9), the order becomes z 9, z 5, z 50:
	// the key decides first, then distance. Entries equal in both have no guaranteed order, as
	// std::sort is not stable.
	std::sort(queue.begin(), queue.end(), [](const sDrawEntry& a, const sDrawEntry& b) {
		if (a.sortKey != b.sortKey)
			return a.sortKey < b.sortKey;
		return a.depth > b.depth;
	});
}

void cSceneManager::DrawQueue(const std::vector<sDrawEntry>& queue)
{
	cGraphics* graphics = Singletone<cGraphics>::Exists() ? Singletone<cGraphics>::GetInstance() : nullptr;
	const bool lighting = graphics && graphics->GetLighting();
	cCamera* camera = nullptr;
	// Lighting is known to be on when this value is used, so the first switch happens at the first
	// object that wants it off.
	bool lightRec = true;
	for (size_t index = 0; index < queue.size();)
	{
		const sDrawEntry& entry = queue[index];
		if (entry.camera && entry.camera != camera)
		{
			camera = entry.camera;
			camera->Apply();
		}
		if (lighting && entry.object->GetLightRec() != lightRec)
		{
			lightRec = entry.object->GetLightRec();
			graphics->SetLighting(lightRec);
		}
		// With the device's lighting off, objects that draw alike go in one call.
		const bool lit = lighting && lightRec;
		// A run needs a graphics object, a device and unlit drawing; otherwise the entry draws
		// itself through DrawSelf. The result is at least 1, so the loop always advances.
		const size_t run = graphics && !lit && cGraphics::GetDevice() ? QuadRunLength(queue, index, camera, lighting) : 1;
		if (run > 1)
		{
			if (!m_quadRun)
				m_quadRun = std::make_unique<cQuadRun>();
			// The run is read as consecutive entries starting at this one, which the vector's
			// contiguous storage allows.
			m_quadRun->Draw(&entry, run);
		}
		else
			entry.object->DrawSelf();
		index += run;
	}
	// The last object may have left lighting off; the next queue starts from the assumption that
	// it is on.
	if (lighting)
		graphics->SetLighting(true);
}

// Extends the run from the first entry until one has another camera, wants lighting, has a
// different key or would pass the vertex limit. If the limit were 10, entries of 4 vertices each
// would sum to 4, 8, 12, and the run would be 2.
size_t cSceneManager::QuadRunLength(const std::vector<sDrawEntry>& queue, size_t first, const cCamera* camera,
	bool lighting)
{
	cQuadRun::sMemberKey head {};
	unsigned vertexCount = 0;
	if (!cQuadRun::Member(queue[first].object, head, vertexCount))
		return 1;
	size_t vertices = vertexCount;
	size_t end = first + 1;
	for (; end < queue.size(); ++end)
	{
		const sDrawEntry& entry = queue[end];
		// Members draw through the same camera and switch no lighting on.
		if ((entry.camera && entry.camera != camera) || (lighting && entry.object->GetLightRec()))
			break;
		cQuadRun::sMemberKey key {};
		// The order of the tests matters: Member fills the key and the vertex count that the later
		// two tests read.
		if (!cQuadRun::Member(entry.object, key, vertexCount) || !(key == head) ||
			(vertices += vertexCount) > cQuadRun::kMaxVertices)
			break;
	}
	return end - first;
}

void cSceneManager::PostReparent(cSceneObject* object, cSceneObject* parent, const tCompletion& completion)
{
	cAutoLock lock(&m_lock);
	m_requests.push_back({ object, parent, completion });
}

// Removing the object first keeps it from being listed twice and moves an object made modal again
// to its new place. With the list A, H and H holding the top, making B modal gives A, B, H; taking
// H off also ends its hold.
void cSceneManager::SetModal(cSceneObject* object, bool on)
{
	cAutoLock lock(&m_lock);
	RemoveFromList(m_modal, object);
	if (object == m_modalTopHolder)
		m_modalTopHolder = nullptr;
	if (!on)
		return;
	// The holder, when there is one, is the last entry.
	m_modal.insert(m_modalTopHolder ? std::prev(m_modal.end()) : m_modal.end(), object);
}

void cSceneManager::HoldModalTop(cSceneObject* object)
{
	cAutoLock lock(&m_lock);
	// Cleared first so that SetModal appends at the very end; otherwise the object would land
	// beneath the previous holder, which stays listed but loses its hold.
	m_modalTopHolder = nullptr;
	SetModal(object, true);
	m_modalTopHolder = object;
}

cSceneObject* cSceneManager::GetTopModal() const
{
	return m_modal.empty() ? nullptr : m_modal.back();
}

cSceneObject* cSceneManager::GetModalTopHolder() const
{
	return m_modalTopHolder;
}

void cSceneManager::ForgetModal(cSceneObject* object)
{
	if (s_live)
		s_live->SetModal(object, false);
}

void cSceneManager::ForgetModalWithin(cSceneObject* subtree)
{
	if (!s_live)
		return;
	cAutoLock lock(&s_live->m_lock);
	// Climbs from each modal object towards the root, so the parent links of the subtree must
	// still be intact when this is called.
	s_live->m_modal.remove_if([subtree](const cSceneObject* object) {
		for (; object; object = object->GetParent())
			if (object == subtree)
				return true;
		return false;
	});
	// A holder still listed is the last entry, so a different top, or an empty list, means that
	// the holder was removed.
	if (s_live->GetTopModal() != s_live->m_modalTopHolder)
		s_live->m_modalTopHolder = nullptr;
}

void cSceneManager::ForgetCamera(cCameraObject* camera)
{
	// Other cameras may be destroyed too; only the default one clears the pointer.
	if (s_live && s_live->m_defaultCamera == camera)
		s_live->m_defaultCamera = nullptr;
}

void cSceneManager::AddObjectTypes(tTypeSet set)
{
	std::vector<tTypeSet>& sets = TypeSets();
	if (std::find(sets.begin(), sets.end(), set) != sets.end())
		return;
	sets.push_back(set);
	if (s_live)
		set(*s_live);
}

void cSceneManager::SetObjectTypeCreator(const std::string& type, tCreator creator)
{
	m_objectTypes.SetCreator(type, creator);
}

cSceneObject* cSceneManager::CreateObject(int typeId, const std::string& name, cSceneObject* parent)
{
	// A registered widget type has no creator until its layer sets one, and such a type also falls
	// back to a plain object.
	tCreator creator = m_objectTypes.GetCreator(typeId);
	return creator ? creator(name, parent) : CreatePlainObject(name, parent);
}

cSceneObject* cSceneManager::CreateObject(const std::string& type, const std::string& name, cSceneObject* parent)
{
	return CreateObject(GetObjectTypeId(type), name, parent);
}

void cSceneManager::ForceUpdateTransforms(cSceneObject* object)
{
	object->UpdateTransforms(true, true);
}
