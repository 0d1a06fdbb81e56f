/*
 * Turns one call on an object into the same call on the visuals of its subtree. Commands go
 * through ForEachVisual, yes-or-no questions through AnyVisible, and lengths and times through
 * Largest; the public methods supply the lambda that runs on each visited visual. All three walks
 * handle a parent before its children and recurse once per level of the tree.
 */
#include "engine/scene/cObjectAnimations.h"

#include "engine/scene/cSceneObject.h"
#include "engine/scene/cVisual.h"

#include <algorithm>

template <class Action>
void cObjectAnimations::ForEachVisual(cSceneObject* object, const Action& action) const
{
	if (cVisual* visual = object->GetVisual())
		action(*visual);
	for (cSceneObject* child : object->GetChildList().GetChildren())
		ForEachVisual(child, action);
}

// Only children are tested for visibility: a hidden child cuts off everything below it, but the
// object the walk starts from is asked even when it is hidden itself.
template <class Query>
bool cObjectAnimations::AnyVisible(cSceneObject* object, const Query& query) const
{
	cVisual* visual = object->GetVisual();
	if (visual && query(*visual))
		return true;
	for (cSceneObject* child : object->GetChildList().GetChildren())
		if (child->IsVisible() && AnyVisible(child, query))
			return true;
	return false;
}

// An object without a visual counts as 0, so a subtree with the results 1.5, none and 4 gives 4,
// and one without visuals gives 0.
template <class Query>
float cObjectAnimations::Largest(cSceneObject* object, const Query& query) const
{
	cVisual* visual = object->GetVisual();
	float largest = visual ? query(*visual) : 0.0f;
	for (cSceneObject* child : object->GetChildList().GetChildren())
		largest = std::max(largest, Largest(child, query));
	return largest;
}

void cObjectAnimations::PlayByName(const std::string& name)
{
	ForEachVisual(m_owner, [&](cVisual& visual) { visual.PlayAnimation(name); });
}

void cObjectAnimations::StopAll()
{
	ForEachVisual(m_owner, [](cVisual& visual) { visual.StopAnimation(); });
}

void cObjectAnimations::StopByName(const std::string& name)
{
	ForEachVisual(m_owner, [&](cVisual& visual) {
		if (visual.IsCurrentAnimation(name))
			visual.StopAnimation();
	});
}

void cObjectAnimations::Seek(float fraction)
{
	ForEachVisual(m_owner, [&](cVisual& visual) { visual.SeekAnimation(fraction); });
}

void cObjectAnimations::SeekByName(const std::string& name, float fraction)
{
	ForEachVisual(m_owner, [&](cVisual& visual) {
		if (visual.IsCurrentAnimation(name))
			visual.SeekAnimation(fraction);
	});
}

void cObjectAnimations::SetLoopByName(const std::string& name, bool loop)
{
	ForEachVisual(m_owner, [&](cVisual& visual) { visual.SetAnimationParam(name, loop); });
}

bool cObjectAnimations::IsPlaying() const
{
	return AnyVisible(m_owner, [](cVisual& visual) { return visual.IsAnimationPlaying(); });
}

bool cObjectAnimations::IsPlayingByName(const std::string& name) const
{
	return AnyVisible(m_owner, [&](cVisual& visual) { return visual.IsNamedAnimationPlaying(name); });
}

bool cObjectAnimations::IsLoopingByName(const std::string& name) const
{
	// Every visible visual is asked, so no short cut.
	bool looping = false;
	AnyVisible(m_owner, [&](cVisual& visual) {
		looping |= visual.IsNamedAnimationPlaying(name) && visual.IsAnimationLooping();
		// False keeps AnyVisible walking; the answer gathers in looping and the walk's own result
		// is dropped.
		return false;
	});
	return looping;
}

float cObjectAnimations::GetLength() const
{
	// A visual that is not playing counts as 0 here, while GetLengthByName asks only for the
	// current name: with length 2 playing and length 5 stopped, this gives 2 and the other can
	// give 5.
	return Largest(m_owner,
		[](cVisual& visual) { return visual.IsAnimationPlaying() ? visual.GetAnimationLength() : 0.0f; });
}

float cObjectAnimations::GetLengthByName(const std::string& name) const
{
	return Largest(m_owner,
		[&](cVisual& visual) { return visual.IsCurrentAnimation(name) ? visual.GetAnimationLength() : 0.0f; });
}

float cObjectAnimations::GetTime() const
{
	return Largest(m_owner,
		[](cVisual& visual) { return visual.IsAnimationPlaying() ? visual.GetAnimationTime() : 0.0f; });
}

float cObjectAnimations::GetTimeByName(const std::string& name) const
{
	return Largest(m_owner,
		[&](cVisual& visual) { return visual.IsCurrentAnimation(name) ? visual.GetAnimationTime() : 0.0f; });
}
