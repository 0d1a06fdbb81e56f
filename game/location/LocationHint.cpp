/*
 * Passes the hint button on to the current location, ignoring the panel.
 */
#include "game/location/LocationHint.h"

#include "game/location/CurrentLocation.h"
#include "game/location/cLocationForm.h"

void ShowHintOnCurrentLocation(cSceneObject*)
{
	if (g_currentLocation)
		g_currentLocation->ShowHintForNextEvent();
}
