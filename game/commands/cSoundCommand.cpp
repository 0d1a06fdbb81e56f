/*
 * Plays the sound and makes it what the wait list holds, in place of any earlier entries.
 */
#include "game/commands/cSoundCommand.h"

#include "engine/sound/cSoundRegistry.h"
#include "game/commands/CommandLocation.h"

void cSoundCommand::Execute()
{
	cSoundRegistry::GetInstance()->Play(m_sound, false);
	if (cLocationForm* form = LocationFormOf(m_location))
	{
		form->GetWaitList().Clear();
		form->GetWaitList().SetSound(m_sound);
	}
}
