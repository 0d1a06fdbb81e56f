/*
 * Chooses between listing named objects and asking the form for random ones, logging unusable
 * input without stopping the scenario.
 */
#include "game/commands/cAddItem.h"

#include "engine/foundation/cLog.h"
#include "game/location/cLocationForm.h"

#include <cstdlib>

void cAddItem::Execute()
{
	cLocationForm* form = GetForm();
	if (!form)
		return;
	if (m_names.empty())
	{
		LOG(2, "Location '%s' error. \"additem\" names no items to find", form->GetName().c_str());
		return;
	}
	// Only the first name is tested; "random" further on is looked up as an object.
	if (m_names.front() != "random")
	{
		AddNamedItems(*form);
		return;
	}
	if (m_names.size() < 2)
		LOG(2, "Location '%s' error. \"additem\" \"random\" gives no number; no items are added", form->GetName().c_str());
	// Names "random", "3" ask for 3; without a number the form is still called, with 0.
	form->AddRandomItemsToFind(m_names.size() < 2 ? 0 : atoi(m_names[1].c_str()));
}

void cAddItem::AddNamedItems(cLocationForm& form) const
{
	// A name not found is logged and the remaining ones are still added.
	for (const std::string& name : m_names)
	{
		// Only direct children can be listed.
		if (!form.GetChildList().FindChild(name))
			LogMissingObject(name, __FILE__, __LINE__);
		else
			form.AddItemToFind(name);
	}
}
