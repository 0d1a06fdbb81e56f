/*
 * Runs a derived command's Apply over the named objects or over the remaining pickable ones.
 */
#include "game/commands/cVisibilityCommand.h"

#include "game/location/cLocationForm.h"

void cVisibilityCommand::ApplyToNamed(const char* file, int line)
{
	// The visitor returns true after each object so that the walk goes on to the last name.
	VisitNamedObjects(
		[this](cSceneObject& object) {
			Apply(object);
			return true;
		},
		file, line);
}

void cVisibilityCommand::ApplyToOthers()
{
	for (cSceneObject* object : GetPickableObjectsNotNamed())
		Apply(*object);
}

void cVisibilityCommand::ClearWaitList()
{
	if (cLocationForm* form = GetForm())
		form->GetWaitList().Clear();
}
