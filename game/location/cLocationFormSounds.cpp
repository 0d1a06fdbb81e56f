// cLocationForm: its music, looping and ambient sounds, and the sounds held for the whole run.

#include "game/location/cLocationForm.h"

#include "engine/foundation/Random.h"
#include "engine/sound/cSoundManager.h"
#include "engine/sound/cSoundResource.h"
#include "game/location/LocationFormParts.h"
#include "game/play/cPlayerProgress.h"

#include <algorithm>

using namespace LocationFormParts;

namespace
{
// The sounds held for the whole run, once each.
std::vector<cResourceHandle>& PreloadedSounds()
{
	// Created on first use and kept until the program ends, so the handles outlive every location.
	static std::vector<cResourceHandle> sounds;
	return sounds;
}
}

void cLocationForm::PlayLocationSounds()
{
	if (!g_currentProgress)
		return;
	m_music.BindByName<cSoundResource>(g_currentProgress->music.c_str());
	cSoundManager::GetInstance()->PlayMusic(m_music);
	for (const std::string& name : g_currentProgress->loopingSounds)
		Registry()->Play(cResourceHandle::InitByName<cSoundResource>(name), true);
}

// Compares the loaded resources, not the names, so two names leading to the same resource are held
// once. A sound that was not found is not kept.
void PreloadSound(const std::string& name)
{
	cResourceHandle sound = cResourceHandle::InitByName<cSoundResource>(name);
	std::vector<cResourceHandle>& held = PreloadedSounds();
	const bool known = std::any_of(held.begin(), held.end(), [&](const cResourceHandle& h) { return h.Get() == sound.Get(); });
	if (sound && !known)
		held.push_back(sound);
}

void cLocationForm::AddAmbientSound(const std::string& name, float weight)
{
	// Must stay equal to the sum of the weights in the list, since RunAmbientStep divides it by
	// the number of sounds.
	m_ambientWeightSum += weight;
	m_ambientSounds.push_back({cResourceHandle::InitByName<cSoundResource>(name), weight});
}

void cLocationForm::RunAmbientStep(float dt)
{
	if (!m_ambientOn)
		return;
	m_ambientTimer -= dt;
	// With an empty list the timer keeps falling, so a sound added later can play at the next
	// step.
	if (m_ambientTimer >= 0 || m_ambientSounds.empty())
		return;
	// An interval of 10 gives a pause between 8 and 12.
	m_ambientTimer = RandomFloatRange(0.8f * m_ambientInterval, 1.2f * m_ambientInterval);
	// A random share of the average weight. Weights 1 and 3 average 2: a draw of 0.25 sets the bar
	// at 0.5 and both qualify, while 0.75 sets it at 1.5 and only the heavier one does.
	const float mean = RandomFloat() * m_ambientWeightSum / float(m_ambientSounds.size());
	std::vector<const sAmbientSound*> candidates;
	for (const sAmbientSound& ambient : m_ambientSounds)
		if (ambient.weight > mean)
			candidates.push_back(&ambient);
	// The list of candidates can be empty, for example when all weights are zero, as the
	// comparison is strict. Then the choice is made from all sounds.
	const sAmbientSound& chosen = candidates.empty()
		? m_ambientSounds[RandomIntRange(0, uint32_t(m_ambientSounds.size()))]
		: *candidates[RandomIntRange(0, uint32_t(candidates.size()))];
	Registry()->Play(chosen.sound, false);
}
