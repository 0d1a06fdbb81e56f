#include "game/commands/cLocationCommand.h"

#include "engine/foundation/cXmlNode.h"
#include "game/location/CurrentLocation.h"
#include "game/screens/cDiaryWindow.h"

void cLocationCommand::ParseItem(const cXmlNode& item)
{
	m_locationName = GetXmlAttribute(&item, "name", "");
}

void cLocationCommand::Execute()
{
	// A state root runs its commands again on every frame: a refused name
	// is tried, and logged, once.
	if (m_refused)
		return;
	if (!SetNextLocation(m_locationName))
	{
		m_refused = true;
		return;
	}
	cDiaryWindow* diary = cDiaryWindow::Get();
	if (diary && !diary->IsVisible())
	{
		diary->SetNextMode(true);
		diary->Show();
	}
	g_scenarioChange = true;
}
