/*
 * Keeps a music list and an effect list of channels that two threads use: the device's thread
 * advances them through Tick, while the main thread updates them once a frame. Until that thread
 * is stopped, the lists are changed under the device lock, because Tick walks them. A music track
 * is recognised by its decoder pointer, which lets PlayMusic leave a steadily playing track alone
 * and cross-fade to anything else. Volumes arrive through two bound settings, are rounded to whole
 * hundredths and are then passed to the channels of the matching list.
 */
#include "engine/sound/cSoundManager.h"

#include "engine/foundation/Clamp.h"
#include "engine/foundation/cAutoLock.h"
#include "engine/foundation/cConfig.h"
#include "engine/foundation/cLog.h"
#include "engine/foundation/cWin32Application.h"
#include "engine/resources/cResourceHandle.h"
#include "engine/sound/cSoundChannel.h"
#include "engine/sound/cSoundResource.h"

#include <cmath>

namespace
{
const char* const kMusicVolumeKey = "music_volume";
const char* const kSoundVolumeKey = "sound_volume";

// The longest time step a tick advances fades by.
const float kMaxTickStep = 0.1f;

double Now()
{
	return Singletone<cWin32Application>::GetInstance()->GetTime();
}

// A volume from 0 to 1 in whole hundredths. Rounded, not truncated: a value
// read back from the settings file must give the same volume again.
int ToPercent(float volume)
{
	// Clamped first, so the result is 0 to 100: 0.456 gives 46 where truncation would give 45, and
	// 1.7 gives 100.
	return static_cast<int>(std::lround(Clamp(volume, 0.0f, 1.0f) * 100.0f));
}

// Playing steadily, or suspended while the application is inactive (its
// activation resumes it). A track fading in or out is replaced by a new
// channel of the same sound, with a cursor of its own.
bool IsCurrentTrack(const cSoundChannel& channel)
{
	return channel.GetState() == cSoundChannel::Playing && (channel.IsBufferPlaying() || channel.IsSuspended());
}

cSoundStream* DecoderOf(const cResourceHandle& sound)
{
	return sound ? sound.Get<cSoundResource>()->GetSoundStream() : nullptr;
}

void SetVolumeOf(const std::list<cSoundChannel*>& channels, float volume)
{
	for (cSoundChannel* channel : channels)
		channel->SetVolume(volume);
}
}

cSoundManager::cSoundManager()
{
	cConfig* config = Singletone<cConfig>::GetInstance();
	// Read before the settings are bound, because from then on the getters report these members.
	m_musicSetting = TextToFloat(config->GetValue(kMusicVolumeKey));
	m_soundSetting = TextToFloat(config->GetValue(kSoundVolumeKey));
	s_alive = true;

	cSoundResource::RegisterType(*cResourceManager::GetInstance());

	// Set before the thread starts, like the hook below, so that the first tick measures its step
	// from here and not from 0.
	m_lastTick = Now();
	m_device.SetTick(cDelegatePtr<int>(MakeMemberDelegate(this, &cSoundManager::Tick)));
	// Without the thread no ring would be refilled nor sound ended: a sound
	// would repeat its ring for ever. The game then goes on without sound.
	m_streaming = m_device.Start();
	if (!m_streaming)
		LOG(1, "Sound is off: the sound thread could not be made");

	BindVolumeSetting(kMusicVolumeKey, &cSoundManager::GetMusicVolumeSetting, &cSoundManager::OnMusicVolumeSetting);
	BindVolumeSetting(kSoundVolumeKey, &cSoundManager::GetSoundVolumeSetting, &cSoundManager::OnSoundVolumeSetting);
	// Applies the loaded values through the same rounding as later changes: 0.456 becomes 46
	// percent, and setting and volume both end up as 0.46.
	SetEffectsVolumePercent(ToPercent(m_soundSetting));
	SetMusicVolumePercent(ToPercent(m_musicSetting));

	m_activationListener = cDelegatePtr<bool>(MakeMemberDelegate(this, &cSoundManager::OnActivate));
	Singletone<cWin32Application>::GetInstance()->AddListener(m_activationListener);
}

cSoundManager::~cSoundManager()
{
	// The thread goes first, since Tick must not walk the lists while their channels are being
	// deleted.
	m_device.Stop();
	// The application may already be gone at shutdown, so it is asked for only while it exists;
	// UnbindVolumeSetting does the same with the configuration.
	if (Singletone<cWin32Application>::Exists())
		Singletone<cWin32Application>::GetInstance()->RemoveListener(m_activationListener);
	UnbindVolumeSetting(kMusicVolumeKey);
	UnbindVolumeSetting(kSoundVolumeKey);
	DeleteAll(m_musicChannels);
	DeleteAll(m_effectChannels);
	s_alive = false;
}

void cSoundManager::DeleteAll(std::list<cSoundChannel*>& channels)
{
	while (!channels.empty())
	{
		// Taken off the list before the delete, so the list never holds a dead pointer. Starting
		// again from the front keeps the loop valid even if a deletion changes the list.
		cSoundChannel* first = channels.front();
		channels.pop_front();
		delete first;
	}
}

void cSoundManager::BindVolumeSetting(const char* key, void (cSoundManager::*getter)(float*),
	void (cSoundManager::*setter)(float*))
{
	cConfig* config = Singletone<cConfig>::GetInstance();
	config->MarkSaved(key);
	config->GetSettings().BindFloat(key, cDelegatePtr<float*>(MakeMemberDelegate(this, getter)),
		cDelegatePtr<float*>(MakeMemberDelegate(this, setter)));
}

void cSoundManager::UnbindVolumeSetting(const char* key)
{
	if (!Singletone<cConfig>::Exists())
		return;
	cPropertyMap& settings = Singletone<cConfig>::GetInstance()->GetSettings();
	// Copied out before the bound value is replaced, so the setting keeps its last text.
	const std::string text = settings.GetText(key);
	settings[key].value.Reset(new PropertyValueStore(text));
}

void cSoundManager::GetMusicVolumeSetting(float* value)
{
	*value = m_musicSetting;
}

void cSoundManager::GetSoundVolumeSetting(float* value)
{
	*value = m_soundSetting;
}

void cSoundManager::OnMusicVolumeSetting(float* value)
{
	// Text that is no number leaves the volume as it was.
	if (std::isnan(*value) || *value == m_musicSetting)
		return;
	m_musicSetting = *value;
	SetMusicVolumePercent(ToPercent(*value));
}

void cSoundManager::OnSoundVolumeSetting(float* value)
{
	// NaN needs its own test: it is unequal to everything, so the comparison alone would let it
	// through.
	if (std::isnan(*value) || *value == m_soundSetting)
		return;
	m_soundSetting = *value;
	SetEffectsVolumePercent(ToPercent(*value));
}

void cSoundManager::SetEffectsVolumePercent(int percent)
{
	// The setting takes the clamped value too, so it reads back what is applied: 150 gives 1.0 and
	// -5 gives 0.0.
	m_effectsVolume = m_soundSetting = Clamp(percent / 100.0f, 0.0f, 1.0f);
	SetVolumeOf(m_effectChannels, m_effectsVolume);
}

void cSoundManager::SetMusicVolumePercent(int percent)
{
	m_musicVolume = m_musicSetting = Clamp(percent / 100.0f, 0.0f, 1.0f);
	SetVolumeOf(m_musicChannels, m_musicVolume);
}

void cSoundManager::Tick(int)
{
	const double now = Now();
	float dt = static_cast<float>(now - m_lastTick);
	// After a stall of 2.5 seconds fades advance by 0.1 only, and the rest is dropped because
	// m_lastTick still moves to now. The negated test also turns a NaN into the longest step.
	if (!(dt < kMaxTickStep))
		dt = kMaxTickStep;
	m_lastTick = now;
	for (cSoundChannel* channel : m_musicChannels)
		if (channel)
			channel->Update(dt);
	for (cSoundChannel* channel : m_effectChannels)
		if (channel)
			channel->Update(dt);
}

void cSoundManager::Update(float dt)
{
	for (cSoundChannel* channel : m_musicChannels)
		channel->UpdateStatus(dt);
	{
		cAutoLock lock(m_device.GetLock());
		for (auto it = m_musicChannels.begin(); it != m_musicChannels.end();)
		{
			cSoundChannel* channel = *it;
			if (!channel->IsStopped())
			{
				++it;
				continue;
			}
			// Erased before the delete, and under the lock, so that Tick cannot meet a deleted
			// channel.
			it = m_musicChannels.erase(it);
			delete channel;
		}
	}
	// Effect channels are not deleted here when they stop; they stay listed until ReleaseChannel
	// or UnlinkChannel is called for them.
	for (cSoundChannel* channel : m_effectChannels)
		channel->UpdateStatus(dt);
}

cSoundChannel* cSoundManager::CreateChannel(const void* key, const cResourceHandle& sound, bool music)
{
	if (!m_streaming || !DecoderOf(sound))
		return nullptr;
	// PlayMusic already holds this lock when it calls here, so it must be one that the same thread
	// can take again.
	cAutoLock lock(m_device.GetLock());
	cSoundChannel* channel = m_device.NewChannel(key, sound);
	if (!channel)
		return nullptr;
	if (!channel->GetBuffer())
	{
		delete channel;
		return nullptr;
	}
	if (music)
	{
		// The older tracks are faded before the new one joins the list, so the new one is not
		// faded with them.
		for (cSoundChannel* older : m_musicChannels)
			older->StartFadeOut(MusicFadeSeconds);
		m_musicChannels.push_back(channel);
		channel->SetLoop(true);
		channel->SetVolume(m_musicVolume);
	}
	else
	{
		m_effectChannels.push_back(channel);
		channel->SetVolume(m_effectsVolume);
	}
	return channel;
}

void cSoundManager::PlayMusic(const cResourceHandle& sound)
{
	cSoundStream* decoder = DecoderOf(sound);
	if (!decoder)
		return;
	cAutoLock lock(m_device.GetLock());
	for (cSoundChannel* channel : m_musicChannels)
	{
		// The key is the decoder, so two handles to the same loaded sound count as one track.
		if (channel->GetKey() != decoder)
			continue;
		if (IsCurrentTrack(*channel))
			return;
		channel->Resume();
	}
	cSoundChannel* channel = CreateChannel(decoder, sound, true);
	if (!channel)
		return;
	channel->SetLoop(true);
	channel->Play(true);
}

void cSoundManager::FadeOutMusic()
{
	if (m_musicChannels.empty())
		return;
	cAutoLock lock(m_device.GetLock());
	// CreateChannel appends, so the back is the newest track; the ones before it were told to fade
	// when it was added.
	m_musicChannels.back()->StartFadeOut(MusicFadeSeconds);
}

void cSoundManager::ReleaseChannel(cSoundChannel* channel)
{
	if (!s_alive)
		return;
	cAutoLock lock(m_device.GetLock());
	// The pointer is only compared until it is found, so a music channel or one no longer listed
	// is never touched.
	for (cSoundChannel* effect : m_effectChannels)
		if (effect == channel)
		{
			delete channel;
			return;
		}
}

bool cSoundManager::UnlinkChannel(cSoundChannel* channel)
{
	if (!s_alive)
		return false;
	cAutoLock lock(m_device.GetLock());
	for (std::list<cSoundChannel*>* channels : { &m_musicChannels, &m_effectChannels })
		for (auto it = channels->begin(); it != channels->end(); ++it)
			if (*it == channel)
			{
				channels->erase(it);
				return true;
			}
	return false;
}

void cSoundManager::OnActivate(bool active)
{
	cAutoLock lock(m_device.GetLock());
	for (std::list<cSoundChannel*>* channels : { &m_musicChannels, &m_effectChannels })
		for (cSoundChannel* channel : *channels)
		{
			if (active)
				channel->Resume();
			else
				channel->Suspend();
		}
}
