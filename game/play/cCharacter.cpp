/*
 * Binds a character's weight and set to text properties, so that writing them runs code here: the
 * weight is clamped, the set name goes to the parent. After loading, the picture's texture is
 * compared with the device limit and may be replaced.
 */
#include "game/play/cCharacter.h"

#include "engine/foundation/cLog.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cTexture.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/scene/cQuadVisual.h"
#include "game/play/ClampedNumber.h"
#include "game/play/cCharacterSetOwner.h"

cCharacter::cCharacter(const std::string& name, cSceneObject* parent)
	: cSceneObject(name, parent), m_picture(new cQuadVisual(this))
{
	SetVisual(m_picture);
	cPropertyMap& properties = GetProperties().GetMap();
	properties.BindString("prob", cDelegatePtr<std::string*>(MakeMemberDelegate(this, &cCharacter::OnProbRead)),
		cDelegatePtr<std::string*>(MakeMemberDelegate(this, &cCharacter::OnProbWritten)));
	// No read delegate is given, as the character stores no set name.
	properties.BindString("set", cDelegatePtr<std::string*>(),
		cDelegatePtr<std::string*>(MakeMemberDelegate(this, &cCharacter::OnSetWritten)));
}

void cCharacter::OnProbRead(std::string* text)
{
	*text = IntToString(m_prob);
}

void cCharacter::OnProbWritten(std::string* text)
{
	// Read wide and clamped, so that no weight is negative and a set's sum
	// of weights stays far from the int range.
	m_prob = ReadClampedNumber(text->c_str(), MaxProb, "Character", GetName(), "prob");
}

void cCharacter::SetSet(const std::string& name)
{
	// Looked up at each write. Once the character has been moved under a cCharacterSet, its parent
	// is no owner, so a second write is logged and ignored.
	auto* owner = dynamic_cast<cCharacterSetOwner*>(GetParent());
	if (!owner)
	{
		LOG(1, "Character '%s' cannot join set '%s': its parent keeps no sets\n", GetName().c_str(), name.c_str());
		return;
	}
	owner->GetCharacterSet(name, this);
}

void cCharacter::OnLoaded()
{
	if (!Singletone<cGraphics>::Exists())
		return;
	std::vector<cMaterialController>& materials = m_picture->GetModelController()->GetMaterials();
	if (materials.empty())
		return;
	cMaterialController& material = materials.front();
	const cTexture* texture = material.GetStageTexture(0);
	const int limit = Singletone<cGraphics>::GetInstance()->GetTextureSizeLimit();
	// Both sides must fit: with a limit of 2048, a 4096 by 512 texture is replaced.
	if (!texture || (limit >= texture->GetWidth() && limit >= texture->GetHeight()))
		return;
	// Kept in a member, so that the handle lasts as long as the character. Without such a resource
	// the first texture stays.
	m_lowTexture.Adopt(cResourceManager::GetResourceByName<cTextureResource>(material.GetTextureName(0) + "_low"));
	if (auto* low = m_lowTexture.Get<cTextureResource>())
		material.SetTexture(0, low->GetTexture());
}

cSceneObject* CreateCharacterObject(const std::string& name, cSceneObject* parent)
{
	return new cCharacter(name, parent);
}
