/*
 * Hides members as they join; whenever the set's own animations are idle, an update hides them all
 * again and shows one picked by weight.
 */
#include "game/play/cCharacterSet.h"

#include "engine/foundation/Random.h"
#include "game/play/cCharacter.h"

void cCharacterSet::AddMember(cCharacter* character)
{
	m_members.push_back(character);
	character->SetVisible(false);
	character->GetChildList().SetParent(this, false);
}

// Needs at least one member, which Update checks first.
cCharacter* cCharacterSet::PickMember() const
{
	// Weights are 0 to cCharacter::MaxProb; the sum is kept wide.
	int64_t sum = 0;
	for (cCharacter* member : m_members)
		sum += member->GetProb();
	for (cCharacter* member : m_members)
	{
		// A sum of 0 must not divide. With weights 1 and 3 the sum is 4: the first is taken on
		// draws 0 and 1, otherwise the second, whose own draw of 0 to 3 always passes.
		const int64_t draw = sum ? Random() % sum : 0;
		if (draw <= member->GetProb())
			return member;
	}
	return m_members.front();
}

void cCharacterSet::Update(float dt)
{
	if (!m_members.empty() && !GetAnimations().IsPlaying())
	{
		for (cCharacter* member : m_members)
			member->SetVisible(false);
		cCharacter* chosen = PickMember();
		chosen->SetVisible(true);
		chosen->GetAnimations().PlayByName("idle");
	}
	cSceneObject::Update(dt);
}
