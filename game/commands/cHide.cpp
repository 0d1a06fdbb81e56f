/*
 * Leaves the choice of objects to the inherited ApplyToNamed; Apply makes one object invisible.
 */
#include "game/commands/cHide.h"

#include "engine/scene/cSceneObject.h"

void cHide::Execute()
{
	ApplyToNamed(__FILE__, __LINE__);
}

void cHide::Apply(cSceneObject& object)
{
	object.SetVisible(false);
}
