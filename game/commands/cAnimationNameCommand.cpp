/*
 * Keeps the name of the last item parsed and finds the form to act on. A missing name reads as "",
 * which "animation_stop" takes to mean everything.
 */
#include "game/commands/cAnimationNameCommand.h"

#include "engine/foundation/cXmlNode.h"
#include "game/commands/CommandLocation.h"

void cAnimationNameCommand::ParseItem(const cXmlNode& item)
{
	m_animationName = GetXmlAttribute(&item, "name", "");
}

cLocationForm* cAnimationNameCommand::GetForm() const
{
	return LocationFormOf(m_location);
}
