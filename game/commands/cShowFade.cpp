/*
 * Clears earlier waits first, then fades in each named object that is not visible.
 */
#include "game/commands/cShowFade.h"

#include "game/location/cLocationForm.h"

void cShowFade::Execute()
{
	ClearWaitList();
	ApplyToNamed(__FILE__, __LINE__);
}

void cShowFade::Apply(cSceneObject& object)
{
	cLocationForm* form = GetForm();
	if (form && !object.IsVisible())
		form->FadeObject(&object, true);
}
