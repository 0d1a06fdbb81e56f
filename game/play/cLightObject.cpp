/*
 * Marks the parent object under the cursor with a glow and a looping particle effect. All markers
 * share one highlighted pointer: HandleInput and the property setter claim it, while DrawSelf and
 * Update compare it with this marker to choose between showing, fading and stopping. HandleInput
 * never gives the highlight up, so a marker keeps it until another one claims it, SetHighlighted
 * changes it or the marker is destroyed.
 */
#include "game/play/cLightObject.h"

#include "engine/foundation/Clamp.h"
#include "engine/graphics/cModelController.h"
#include "engine/graphics/cParticleResource.h"
#include "engine/scene/cQuadVisual.h"
#include "game/play/LocationGlobals.h"

namespace
{
const float kFadeTime = 0.1f;
}

cLightObject::cLightObject(const std::string& name, cSceneObject* parent)
	: cSceneObject(name, parent),
	  m_selection(cResourceHandle::InitByName<cParticleResource>("gamepanel.p_selection"))
{
	SetVisual(new cQuadVisual(this));
	const sParticleSystemDesc* description =
		m_selection ? &m_selection.Get<cParticleResource>()->GetDescription() : nullptr;
	m_particleSystem = std::make_unique<cParticleSystem>(description);
	m_particleSystem->SetLoop(true);
	GetProperties().GetMap().BindBool(
		"light", cDelegatePtr<bool*>(), cDelegatePtr<bool*>(MakeMemberDelegate(this, &cLightObject::OnLightSet)));
}

cLightObject::~cLightObject()
{
	if (s_highlighted == this)
		s_highlighted = nullptr;
}

void cLightObject::OnLightSet(bool*)
{
	s_highlighted = this;
}

bool cLightObject::HandleInput()
{
	cSceneObject* parent = GetParent();
	if (!IsEnabled() || !parent || !parent->IsEnabled() || !parent->GetVisual() ||
		!parent->GetVisual()->HitTest(parent->GetLocalPickRay()))
		return false;
	if (!s_highlighted)
	{
		// An earlier fade may have left the alpha near 0, so the glow is made opaque again.
		GetTransform().SetColor(1, 1, 1, 1);
		s_highlighted = this;
	}
	else if (GetTransform().GetWorldMatrix()._43 < s_highlighted->GetTransform().GetWorldMatrix()._43)
		s_highlighted = this;
	return false;
}

void cLightObject::DrawSelf()
{
	if (g_ispyMode)
		return;
	if (s_highlighted == this)
	{
		cSceneObject::DrawSelf();
		// Refilled on each highlighted draw, so the fade starts from the full 0.1 s once the
		// highlight has gone.
		m_fadeCountdown = kFadeTime;
	}
	else if (m_fadeCountdown >= 0)
	{
		// With 0.05 s left the alpha is 0.05 / 0.1 = 0.5.
		GetTransform().SetColor(1, 1, 1, Clamp(m_fadeCountdown / kFadeTime, 0, 1));
		cSceneObject::DrawSelf();
	}
	// The effect outlives the glow's fade while it dies out: drawn for as
	// long as it has particles.
	m_particleSystem->Render();
}

void cLightObject::Update(float dt)
{
	cSceneObject::Update(dt);
	m_fadeCountdown -= dt;
	m_particleSystem->Update(dt);
	// A marker that regains the highlight while its effect still runs is not started again until
	// that run is over.
	if (s_highlighted == this && !m_particleSystem->IsRunning())
	{
		m_particleSystem->SetSourceModel(GetVisual() ? GetVisual()->GetModelController() : nullptr);
		m_particleSystem->SetSurfaceOnly(false);
		m_particleSystem->SetTransform(GetTransform().GetWorldMatrix());
		m_particleSystem->Start("start");
	}
	else if (s_highlighted != this && m_particleSystem->IsRunning())
		m_particleSystem->EndLoop();
}

cSceneObject* CreateLightObject(const std::string& name, cSceneObject* parent)
{
	return new cLightObject(name, parent);
}
