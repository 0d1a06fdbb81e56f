/*
 * Implements a tree node that owns its children, visual, motions and animation driver, and passes
 * each frame's work down to its children. Update, the transform pass, drawing and input are
 * separate recursive walks, parent before child. Handlers may alter the tree while Update or
 * DispatchInput runs, so those two mark the child list unchanged beforehand and stop at that level
 * once it has changed. Deletion is deferred: MarkForDelete sets a flag, and the parent's Update
 * removes and deletes the child. LoadFromDesc builds a whole subtree from a description by calling
 * itself for each child.
 */
#include "engine/scene/cSceneObject.h"

#include "engine/graphics/sGraphicsDeviceState.h"
#include "engine/scene/cMotionPlayer.h"
#include "engine/scene/cSceneManager.h"
#include "engine/scene/cVisual.h"
#include "engine/scene/sObjectDesc.h"

namespace
{
// Objects at most this opaque are not drawn, nor anything below them.
const float kInvisibleAlpha = 0.0001f;
}

// The on_delete pointer refers to a slot inside the event map. Map nodes do not move when other
// events are added, but erasing that entry would leave the pointer dangling.
cSceneObject::cSceneObject(const std::string& name, cSceneObject* parent)
	: m_children(new cChildList(this)),
	  m_name(name),
	  m_properties(this),
	  m_onDelete(&m_events["on_delete"]),
	  m_animations(new cObjectAnimations(this)),
	  m_motions(new cObjectMotions(this))
{
	// Attached before the transforms are computed, because the effective flags are derived from
	// the parent's.
	m_children->SetParent(parent, false);
	UpdateTransforms(true, true);
	m_properties.GetMap().BindIntVariable("sort", &m_sortKey);
	m_properties.GetMap().BindBoolVariable("light_rec", &m_lightRec);
}

cSceneObject::~cSceneObject()
{
	// Runs first, while the parent, children and visual are still in place. Derived destructors
	// have already finished, so virtual calls from the handler reach this class's versions.
	if (*m_onDelete)
		m_onDelete->Invoke(this);
	cSceneManager::ForgetModal(this);
	m_children->SetParent(nullptr, false);
	delete m_motions;
	delete m_animations;
	delete m_visual;
	m_children->DeleteChildren();
	// Goes after the children, whose destructors still detach themselves through SetParent, and
	// GetParent reads through it.
	delete m_children;
}

void cSceneObject::SetModel(const std::string& name)
{
	if (m_visual)
		m_visual->SetModel(name);
}

void cSceneObject::DrawSelf()
{
	if (m_visual)
		m_visual->Draw();
}

void cSceneObject::CollectDraw(std::vector<sDrawEntry>& queue, cCamera*& camera)
{
	if (m_transform.GetEffectiveColor().a <= kInvisibleAlpha)
		return;
	// Force-draw is for objects without a visual: the base DrawSelf does nothing for them, so an
	// override has to do the drawing.
	if (m_visual || m_forceDraw)
		queue.push_back({ this, camera });
	// A just-shown child waits until its own Update clears the mark; the transform pass follows
	// that, so its first drawing uses a current matrix.
	for (cSceneObject* child : m_children->GetChildren())
		if (child->IsVisible() && !child->m_properties.IsJustShown())
			child->CollectDraw(queue, camera);
}

void cSceneObject::Update(float dt)
{
	m_properties.ClearJustShown();
	if (m_visual)
		m_visual->Update(dt);
	cMotionPlayer* player = m_motions->GetPlayer();
	if (player && player->IsPlaying())
		player->Update(dt);
	cChildList& list = *m_children;
	list.MarkUnchanged();
	const std::vector<cSceneObject*>& children = list.GetChildren();
	for (size_t index = 0; index < children.size();)
	{
		cSceneObject* child = children[index];
		// Tested before visibility, so a hidden child is deleted as well. A hidden parent is not
		// updated, however, so its marked children wait until it is shown.
		if (child->m_deletePending)
		{
			// Out of the list first, so that the walk stays at this position.
			list.DetachForDelete(index);
			delete child;
			continue;
		}
		if (child->IsVisible())
		{
			child->Update(dt);
			// A changed list ends this frame's walk over the later siblings.
			if (!list.IsUnchanged())
				return;
		}
		++index;
	}
}

// Draws parent before child without testing transparency or applying a camera. It calls the visual
// directly, so an object that draws only through an overridden DrawSelf does not appear.
void cSceneObject::DrawSubtree()
{
	if (!IsVisible())
		return;
	if (m_visual)
		m_visual->Draw();
	for (cSceneObject* child : m_children->GetChildren())
		if (child->IsVisible() && !child->m_properties.IsJustShown())
			child->DrawSubtree();
}

void cSceneObject::BindEvent(const std::string& name, const tEvent& handler)
{
	// Replaces an earlier handler of that name. For "on_delete" the assignment lands in the slot
	// the destructor invokes.
	m_events[name] = handler;
}

void cSceneObject::FireEvent(const std::string& name)
{
	// Uses find so that firing an unbound event does not add an empty entry to the map.
	auto found = m_events.find(name);
	if (found != m_events.end() && found->second)
		found->second.Invoke(this);
}

void cSceneObject::UpdateTransforms(bool worldChanged, bool colourChanged)
{
	m_transform.UpdateWorldMatrix(worldChanged);
	m_transform.UpdateColour(colourChanged);
	const cSceneObject* parent = GetParent();
	// The parent's effective flags must be settled first, hence the top-down order. A visible
	// child under a hidden parent gets true && false, so it is not effectively visible.
	m_properties.SetEffectiveState(
		IsVisible() && (!parent || parent->m_properties.IsEffectiveVisible()),
		IsEnabled() && (!parent || parent->m_properties.IsEffectiveEnabled()));
	for (cSceneObject* child : m_children->GetChildren())
		child->UpdateTransforms(worldChanged, colourChanged);
}

// While a modal object is open, others get PreInput but not HandleInput, and pass the modal state
// on until the walk reaches the top modal object. If that object does not take the input, its
// children are visited as non-modal and may handle it; if it does, they are held back.
void cSceneObject::DispatchInput(bool modal)
{
	PreInput();
	bool mode = modal;
	cSceneManager* scene = Singletone<cSceneManager>::GetInstance();
	if (!modal || scene->GetTopModal() == this)
	{
		// A pass nested in a handler (the help window passing its click on)
		// shows the same presses again: acting on them twice would type a
		// key twice or press a button twice.
		if (m_handledInputPass != scene->GetInputPass())
		{
			// Noted before HandleInput runs, so a pass started inside that handler does not enter
			// it again.
			m_handledInputPass = scene->GetInputPass();
			m_inputTaken = HandleInput();
		}
		mode = m_inputTaken;
	}
	cChildList& list = *m_children;
	list.MarkUnchanged();
	const std::vector<cSceneObject*>& children = list.GetChildren();
	for (size_t index = 0; index < children.size(); ++index)
	{
		// Tested at every level, so once a widget consumes the input, the remaining siblings are
		// skipped all the way up to the root.
		if (cSceneManager::IsInputConsumed())
			return;
		cSceneObject* child = children[index];
		if (child->IsVisible() && child->IsEnabled())
			child->DispatchInput(mode);
		if (!list.IsUnchanged())
			return;
	}
}

sRay cSceneObject::GetLocalPickRay()
{
	const cMatrix& inverse = m_transform.GetInverseWorldMatrix();
	const sRay& world = Singletone<cSceneManager>::GetInstance()->GetPickRay();
	sRay local;
	local.origin = TransformPoint(world.origin, inverse);
	// Transforms a second point on the ray and subtracts, which cancels the translation. On one
	// axis, with an inverse that halves and adds 3, origin 4 becomes 5 and 4 + 1 becomes 5.5, so
	// direction 1 becomes 0.5.
	local.direction = TransformPoint(world.origin + world.direction, inverse) - local.origin;
	return local;
}

bool cSceneObject::HitTest()
{
	if (m_visual && m_visual->HitTest(GetLocalPickRay()))
		return true;
	for (cSceneObject* child : m_children->GetChildren())
		if (child->IsVisible() && child->IsEnabled() && child->HitTest())
			return true;
	return false;
}

bool cSceneObject::HitTestVisual(const sRay& localRay)
{
	return m_visual && m_visual->HitTest(localRay);
}

void cSceneObject::SetModal(bool on)
{
	Singletone<cSceneManager>::GetInstance()->SetModal(this, on);
}

void cSceneObject::SetSortKey(int key)
{
	m_sortKey = key;
	// Reaches hidden children too, but children added later keep their own key.
	for (cSceneObject* child : m_children->GetChildren())
		child->SetSortKey(key);
}

void cSceneObject::MarkForDelete()
{
	// Update runs under the same lock, so a worker's mark cannot arrive in the middle of its walk.
	cAutoLock lock(Singletone<cSceneManager>::GetInstance()->GetLock());
	m_deletePending = true;
}

void cSceneObject::MoveInSiblings(bool toFront)
{
	if (cSceneObject* parent = GetParent())
		parent->GetChildList().MoveChild(this, toFront);
}

bool cSceneObject::IsBusy() const
{
	return m_animations->IsPlaying() || m_motions->IsPlaying();
}

void cSceneObject::LoadFromDesc(const sObjectDesc& desc)
{
	if (!desc.model.empty())
		SetModel(desc.model);
	if (m_visual)
		for (const sAnimationDesc& animation : desc.animations)
			m_visual->SetAnimatorParam(animation.name, animation.speed);

	m_transform.SetLocalMatrix(desc.local);
	m_transform.SetColor(desc.colour.r, desc.colour.g, desc.colour.b, desc.colour.a);
	// Both flags are set to force the computation now: each child built below computes its own
	// transforms in its constructor.
	bool worldChanged = true;
	bool colourChanged = true;
	m_transform.UpdateWorldMatrix(worldChanged);
	m_transform.UpdateColour(colourChanged);

	if (!desc.motion.empty())
		m_motions->CreatePlayer(desc.motion);
	// A player may exist from an earlier load, so clips are added even when the description names
	// no motion.
	if (cMotionPlayer* player = m_motions->GetPlayer())
		player->AddClips(desc.motions);
	for (const auto& [key, value] : desc.properties)
		m_properties.SetProperty(key, value);

	// With shader support, children marked kShaderMustNotBe are skipped; without it, those marked
	// kShaderMustBe are. A scene can thus carry a variant for each case.
	const int required = GraphicsDeviceState().shaderSupport ? kShaderMustBe : kShaderMustNotBe;
	cSceneManager* scene = Singletone<cSceneManager>::GetInstance();
	for (const sObjectDesc& childDesc : desc.children)
	{
		if (childDesc.shaderRequirement != kShaderAny && childDesc.shaderRequirement != required)
			continue;
		// An unknown type id builds a plain object.
		cSceneObject* child = scene->CreateObject(childDesc.type, childDesc.name, this);
		// Set before the child loads, so that its OnLoaded already sees its final flags.
		child->m_properties.SetEnabled(childDesc.enabled);
		child->m_properties.SetVisible(childDesc.visible);
		child->LoadFromDesc(childDesc);
	}
	// Children have finished loading by now, so OnLoaded runs from the leaves upwards.
	OnLoaded();
}

void cSceneObject::SetVisual(cVisual* visual)
{
	// Installing the same visual again must not delete it; passing null removes the current one.
	if (m_visual != visual)
		delete m_visual;
	m_visual = visual;
}
