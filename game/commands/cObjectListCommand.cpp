/*
 * Turns the item names of list commands into objects of the owning form: by lookup for the named
 * ones, by exclusion for the rest.
 */
#include "game/commands/cObjectListCommand.h"

#include "engine/foundation/cLog.h"
#include "engine/foundation/cXmlNode.h"
#include "game/location/cLocationForm.h"

#include <algorithm>

cLocationForm* GetLocationForm(cScenarioOwner* owner)
{
	// The cast gives null both for a null owner and for an owner of another type, so callers test
	// only the result.
	return dynamic_cast<cLocationForm*>(owner);
}

void cObjectListCommand::ParseItem(const cXmlNode& item)
{
	m_names.push_back(GetXmlAttribute(&item, "name", ""));
}

bool cObjectListCommand::VisitNamedObjects(const std::function<bool(cSceneObject&)>& visit, const char* file, int line) const
{
	cLocationForm* form = GetForm();
	// Without a form nothing is visited and the walk counts as complete, so a condition built on
	// it passes.
	if (!form)
		return true;
	for (const std::string& name : m_names)
	{
		cSceneObject* object = form->FindObject(name);
		if (!object)
			LogMissingObject(name, file, line);
		else if (!visit(*object))
			return false;
	}
	return true;
}

std::vector<cSceneObject*> cObjectListCommand::GetPickableObjectsNotNamed() const
{
	std::vector<cSceneObject*> objects;
	// Names are compared as plain text with the object's own name; a path is not resolved here.
	if (cLocationForm* form = GetForm())
		for (cSceneObject* object : form->GetPickableObjects())
			if (std::find(m_names.begin(), m_names.end(), object->GetName()) == m_names.end())
				objects.push_back(object);
	return objects;
}

void cObjectListCommand::LogMissingObject(const std::string& name, const char* file, int line) const
{
	if (!IsFirstMiss(name))
		return;
	const cLocationForm* form = GetForm();
	Singletone<cLog>::GetInstance()->Begin(2, file, line)->Printf("Location '%s' error. Object '%s' not found\n",
		form ? form->GetName().c_str() : "", name.c_str());
}
