/*
 * Chooses one of three waits from the parsed item: a click, a time or the location's wait list.
 * Execute notes the start time and IsReady is then asked again until the wait is over.
 */
#include "game/commands/cDelay.h"

#include "engine/foundation/PropertyValue.h"
#include "engine/foundation/cWin32Application.h"
#include "engine/foundation/cXmlNode.h"
#include "engine/input/cInputManager.h"
#include "game/commands/CommandLocation.h"

namespace
{
double Now()
{
	return cWin32Application::GetInstance()->GetTime();
}

bool LeftButtonWentDown()
{
	return cInputManager::Exists() &&
		cInputManager::GetInstance()->IsPressed(cInputManager::kMouseSlot, cInputManager::kLeftButton);
}
}

void cDelay::ParseItem(const cXmlNode& item)
{
	const std::string text = GetXmlAttribute(&item, "name", "");
	m_clickMode = text == "click";
	if (!m_clickMode)
		m_duration = TextToFloat(text);
}

void cDelay::Execute()
{
	m_startTime = Now();
}

int cDelay::IsReady()
{
	if (m_clickMode)
		return LeftButtonWentDown() ? kFinished : kRunning;
	// Started at 10.0 with a duration of 1.5, this finishes at the first check made at 11.5 or
	// later.
	if (m_duration != 0)
		return Now() - m_startTime >= m_duration ? kFinished : kRunning;
	// With no form there is no wait list, so the delay finishes instead of holding up the
	// scenario.
	cLocationForm* form = LocationFormOf(m_location);
	if (!form)
		return kFinished;
	if (form->GetWaitList().IsBusy())
		return kRunning;
	form->GetWaitList().Clear();
	return kFinished;
}
