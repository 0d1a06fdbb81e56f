// cGamePanel: the particle effects of "effects_desc" and found objects flying to the items list.

#include "game/panel/cGamePanel.h"

#include "engine/foundation/cLog.h"
#include "engine/graphics/cModelController.h"
#include "engine/graphics/cParticleResource.h"
#include "engine/graphics/cParticleSystem.h"
#include "engine/resources/cResourceManager.h"
#include "engine/resources/cXmlResource.h"
#include "engine/scene/cVisual.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Seconds a found object takes to fly to its place in the list, and the
// particles' time around it.
constexpr float kFlyDuration = 0.8f;
constexpr float kFoundEffectLength = 2.0f;
// The depth a flying list child is drawn at.
constexpr float kFlyDepth = -1400.0f;

cVector3d Position(const cMatrix& matrix)
{
	return cVector3d(matrix._41, matrix._42, matrix._43);
}

// The object or the model belongs to the subtree.
bool IsInSubtree(cSceneObject* subtree, const cSceneObject* object, const cModelControllerBase* model)
{
	// A null model must not match, or a visual without a model controller would count as a hit.
	if (subtree == object || (model && subtree->GetVisual() && subtree->GetVisual()->GetModelController() == model))
		return true;
	const std::vector<cSceneObject*>& children = subtree->GetChildList().GetChildren();
	return std::any_of(children.begin(), children.end(),
		[&](cSceneObject* child) { return IsInSubtree(child, object, model); });
}
}

void cGamePanel::ReadEffects()
{
	cXmlResource* resource = cResourceManager::GetResourceByName<cXmlResource>("effects_desc");
	if (!resource)
	{
		LOG(2, "game panel: no \"effects_desc\"");
		return;
	}
	for (const cXmlNode* node = resource->GetDocument().GetRoot().GetFirstChild(); node; node = node->GetNextSibling())
	{
		if (node->GetName() != "effect")
			continue;
		// Gives null for a missing attribute, so the fields below keep their defaults.
		auto attribute = [node](const char* name) {
			const cXmlNode* found = node->FindAttribute(name);
			return found ? &found->GetValue() : nullptr;
		};
		sEffectDesc effect;
		if (const std::string* particles = attribute("particles"))
			effect.particles = cResourceHandle::InitByName<cParticleResource>(*particles);
		if (const std::string* length = attribute("length"))
			effect.length = float(std::atof(length->c_str()));
		effect.matrix = cMatrix::Identity();
		if (const std::string* matrix = attribute("matrix"))
			ParseMatrix(*matrix, effect.matrix);
		const std::string* name = attribute("name");
		// An effect without a name is kept under the empty string, and a repeated name replaces
		// the earlier entry.
		m_effects[name ? *name : std::string()] = effect;
	}
	// The attribute pointers lead into the document, so the resource is released only after the
	// last node is read.
	resource->Release();
}

// Returns a started system that the caller owns, or null when the name is unknown or has no
// particles. The optional matrix receives the described matrix with its own translation.
cParticleSystem* cGamePanel::CreateEffect(const std::string& name, const cVector3d& position, cMatrix* matrix)
{
	auto entry = m_effects.find(name);
	if (entry == m_effects.end() || !entry->second.particles)
		return nullptr;
	const sEffectDesc& effect = entry->second;
	auto* system = new cParticleSystem(&effect.particles.Get<cParticleResource>()->GetDescription());
	if (matrix)
		*matrix = effect.matrix;
	// The description supplies rotation and scale, while the position replaces its translation: a
	// matrix moved by (5, 5, 0) and a position of (300, 200, 0) give (300, 200, 0).
	cMatrix transform = effect.matrix;
	transform.SetTranslation(position);
	system->SetTransform(transform);
	system->SetDuration(effect.length);
	system->Start("play");
	return system;
}

void cGamePanel::OnObjectFound(const std::string& name, const cMatrix& world, cModelControllerBase* model)
{
	cSceneObject* target = m_itemsList.MarkFound(name);
	// The find has been counted by now; without a model only the effect and the panel's clips are
	// left out.
	if (!model)
		return;
	const cVector3d from = Position(world);
	sFlyEffect effect;
	effect.from = from;
	// MarkFound gives a target only for a name no entry lists. Without one the flight starts and
	// ends at the same point, and the particles play on the found model instead. The target's
	// place must be read now, since AdvanceFlyEffect moves the target.
	effect.to = target ? Position(target->GetTransform().GetWorldMatrix()) : from;
	effect.particles.reset(CreateEffect(target ? "diary_enable" : "ispy", from, nullptr));
	if (effect.particles)
	{
		// Replaces the length that CreateEffect took from the description.
		effect.particles->SetDuration(kFoundEffectLength);
		if (!target)
		{
			effect.particles->SetSourceModel(model);
			effect.particles->SetSurfaceOnly(true);
		}
	}
	effect.target = target;
	effect.model = model;
	effect.duration = kFlyDuration;
	m_flyEffects.push_back(effect);
	if (target)
	{
		target->SetVisible(true);
		// Starts fully transparent, so that the target does not show at its final place before the
		// flight begins; AdvanceFlyEffect fades it in.
		target->GetTransform().SetColor(1, 1, 1, 0);
	}
	GetMotions().PlayByName(name);
	GetAnimations().PlayByName(name);
}

// The effects keep plain pointers to targets and models, so this has to run before the subtree is
// deleted, as ReleaseIspyList does. A null subtree drops nothing.
void cGamePanel::DropFlyEffectsOf(cSceneObject* subtree)
{
	std::erase_if(m_flyEffects, [subtree](const sFlyEffect& effect) {
		return subtree && IsInSubtree(subtree, effect.target, effect.model);
	});
}

bool cGamePanel::AdvanceFlyEffect(sFlyEffect& effect, float dt)
{
	auto along = [&effect](float elapsed) {
		// From x 100 to x 500 over 0.8 seconds, an elapsed time of 0.2 gives a quarter of the way,
		// x 200. The clamp holds the end point afterwards.
		return effect.from + (effect.to - effect.from) * std::clamp(elapsed / effect.duration, 0.0f, 1.0f);
	};
	// The target is drawn where the flight was at the start of this step.
	const cVector3d start = along(effect.elapsed);
	effect.elapsed += dt;
	const float f = std::clamp(effect.elapsed / effect.duration, 0.0f, 1.0f);
	if (effect.particles)
	{
		cMatrix transform = effect.particles->GetTransform();
		const cVector3d position = along(effect.elapsed);
		transform.SetTranslation(position);
		effect.particles->SetTransform(transform);
		effect.particles->Update(dt);
	}
	if (effect.target && effect.model)
	{
		cMatrix world;
		// Takes x and y from the path but a fixed depth; the new matrix also drops any rotation or
		// scale of the target.
		world.MakeTranslation(cVector3d(start.x, start.y, kFlyDepth));
		effect.target->GetTransform().SetWorldMatrix(world);
		// Opaque from the middle of the flight on: at a quarter of the way the alpha is 0.5.
		effect.target->GetTransform().SetColor(1, 1, 1, std::clamp(2 * f, 0.0f, 1.0f));
	}
	// Without particles the effect lasts its flight.
	return effect.particles ? effect.particles->IsRunning() : effect.elapsed < effect.duration;
}
