/*
 * Treats an empty name as a separate case that returns early, so the calls by name below it get
 * only a real name.
 */
#include "game/commands/cAnimationStopCommand.h"

#include "game/location/cLocationForm.h"

void cAnimationStopCommand::Execute()
{
	cLocationForm* form = GetForm();
	if (!form)
		return;
	if (m_animationName.empty())
	{
		form->GetAnimations().StopAll();
		form->GetMotions().StopAll();
		return;
	}
	form->GetAnimations().StopByName(m_animationName);
	form->GetMotions().StopByName(m_animationName);
}
