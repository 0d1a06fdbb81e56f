/*
 * Sets the projection from the logical screen size, then places the camera and turns it to the
 * origin.
 */
#include "game/play/SceneCamera.h"

#include "engine/graphics/cCamera.h"

void SetSceneCamera(cCamera& camera)
{
	camera.SetOrtho(0, 0, float(kScreenWidth), float(kScreenHeight), 1, 2000);
	cMatrix placement;
	placement.MakeTranslation(cVector3d(0, 0, -1800));
	placement.LookAt(cVector3d(0, 0, 0));
	camera.SetTransform(placement);
}
