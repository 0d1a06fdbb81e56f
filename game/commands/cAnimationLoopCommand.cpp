/*
 * Starts animations and then motions, setting the loop flag after each start. The wait list is not
 * touched, so an earlier wait still holds.
 */
#include "game/commands/cAnimationLoopCommand.h"

#include "game/location/cLocationForm.h"

void cAnimationLoopCommand::Execute()
{
	cLocationForm* form = GetForm();
	if (!form)
		return;
	form->GetAnimations().PlayByName(m_animationName);
	form->GetAnimations().SetLoopByName(m_animationName, true);
	form->GetMotions().PlayByName(m_animationName);
	form->GetMotions().SetLoopByName(m_animationName, true);
}
