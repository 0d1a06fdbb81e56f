/*
 * Holds one player's progress, turns it into a byte stream and back, and hands out the parts that
 * belong to a location. Reading goes through a fresh record that replaces this one only when
 * complete, so a damaged body cannot leave a mix of old and new fields. The scenario methods and
 * ApplyObjectStates share the location saves, keyed by location name. Activate publishes the
 * record as the current progress and the destructor withdraws it.
 */
#include "game/play/cPlayerProgress.h"

#include "engine/foundation/StreamSerialization.h"
#include "engine/foundation/cLog.h"
#include "engine/scene/cSceneObject.h"
#include "game/play/ItemCount.h"
#include "game/scenario/cScenarioCommand.h"

#include <algorithm>

cPlayerProgress* g_currentProgress = nullptr;

namespace
{
// The smallest encoded inventory item and location save.
constexpr uint64_t SmallestItem = 4 + 4;
constexpr uint64_t SmallestLocationSave = 4 + 4 + 4 + 18;

// The entry of the name in a (const or not) inventory, or its end.
template <class Inventory>
auto FindItem(Inventory& inventory, const std::string& name)
{
	// A linear search that returns the first match; AddItemCount relies on it to keep one entry
	// per name.
	return std::find_if(inventory.begin(), inventory.end(), [&](const sInventoryItem& held) { return held.name == name; });
}

void WriteInventory(cStream& stream, const std::vector<sInventoryItem>& inventory)
{
	StreamWriteU32(stream, static_cast<uint32_t>(inventory.size()));
	for (const sInventoryItem& item : inventory)
	{
		StreamWriteString(stream, item.name);
		StreamWriteInt(stream, item.count);
	}
}

bool ReadInventory(cStream& stream, std::vector<sInventoryItem>& inventory)
{
	uint32_t count;
	if (!StreamReadCount(stream, count, SmallestItem))
		return false;
	inventory.resize(count);
	for (sInventoryItem& item : inventory)
		if (!StreamReadString(stream, item.name) || !StreamReadInt(stream, item.count))
			return false;
	return true;
}

void WriteLocationSaves(cStream& stream, std::map<std::string, sLocationSave>& saves)
{
	StreamWriteU32(stream, static_cast<uint32_t>(saves.size()));
	for (auto& [location, save] : saves)
	{
		StreamWriteString(stream, location);
		StreamWriteString(stream, save.stateName);
		// The length goes in front of the scenario bytes because their content is opaque here;
		// ReadScenarioData needs it to know where the object records begin.
		const uint32_t size = save.scenarioData.GetSize();
		StreamWriteU32(stream, size);
		stream.Write(save.scenarioData.GetData(), size);
		save.objects.Write(stream);
	}
}

bool ReadScenarioData(cStream& stream, cMemoryStream& data)
{
	uint32_t size;
	if (!StreamReadCount(stream, size, 1))
		return false;
	data.CopyFrom(stream, size);
	data.Seek(0, cStream::FromStart);
	// A stream that ends early yields fewer bytes than announced, which counts as a failed read.
	return data.GetSize() == size;
}

bool ReadLocationSaves(cStream& stream, std::map<std::string, sLocationSave>& saves)
{
	uint32_t count;
	if (!StreamReadCount(stream, count, SmallestLocationSave))
		return false;
	for (uint32_t i = 0; i < count; ++i)
	{
		std::string location;
		sLocationSave save;
		if (!StreamReadString(stream, location) || !StreamReadString(stream, save.stateName) ||
			!ReadScenarioData(stream, save.scenarioData) || !save.objects.Read(stream))
			return false;
		// The first save of a location wins: emplace ignores a later one with the same name.
		saves.emplace(location, std::move(save));
	}
	return true;
}

void WriteIntList(cStream& stream, const std::vector<int>& list)
{
	StreamWriteU32(stream, static_cast<uint32_t>(list.size()));
	for (int value : list)
		StreamWriteInt(stream, value);
}

bool ReadIntList(cStream& stream, std::vector<int>& list)
{
	uint32_t count;
	if (!StreamReadCount(stream, count, 4))
		return false;
	list.resize(count);
	for (int& value : list)
		if (!StreamReadInt(stream, value))
			return false;
	return true;
}
}

cPlayerProgress::~cPlayerProgress()
{
	if (g_currentProgress == this)
		g_currentProgress = nullptr;
}

void cPlayerProgress::Activate()
{
	// The base class saves the previous profile and loads this one first, so the current-progress
	// pointer still names the old record during both.
	cProfile::Activate();
	g_currentProgress = this;
}

void cPlayerProgress::WriteBody(cStream& stream)
{
	// The fields carry no tags, so their order is the format: ReadFields must read the same types
	// in the same sequence, and a field added here must be added there at the same place.
	StreamWriteString(stream, currentLocation);
	WriteInventory(stream, inventory);
	WriteLocationSaves(stream, locationSaves);
	WriteIntList(stream, mapPlaces);
	StreamWriteBool(stream, panelShown);
	StreamWriteInt(stream, ispyFoundCount);
	StreamWriteInt(stream, ispyTargetCount);
	StreamWriteBool(stream, ispyMode);
	StreamWriteBool(stream, ispyCollecting);
	StreamWriteStringList(stream, ispyObjects);
	StreamWriteString(stream, ispyListName);
	StreamWriteString(stream, music);
	StreamWriteStringIntMap(stream, aimStates);
	StreamWriteStringWideMap(stream, aimTexts);
	StreamWriteFloat(stream, hintCharge);
	StreamWriteStringBoolMap(stream, hintsShown);
	StreamWriteStringList(stream, cursorObjects);
	StreamWriteInt(stream, gameCounter);
	StreamWriteBool(stream, restartPending);
	StreamWriteBool(stream, introHintShown);
	StreamWriteStringList(stream, loopingSounds);
}

bool cPlayerProgress::ReadFields(cStream& stream)
{
	// The && chain reads from left to right and stops at the first failure, leaving the later
	// fields at their defaults; ReadBody then discards the whole record.
	return StreamReadString(stream, currentLocation) && ReadInventory(stream, inventory) &&
		ReadLocationSaves(stream, locationSaves) && ReadIntList(stream, mapPlaces) &&
		StreamReadBool(stream, panelShown) && StreamReadInt(stream, ispyFoundCount) &&
		StreamReadInt(stream, ispyTargetCount) && StreamReadBool(stream, ispyMode) &&
		StreamReadBool(stream, ispyCollecting) && StreamReadStringList(stream, ispyObjects) &&
		StreamReadString(stream, ispyListName) && StreamReadString(stream, music) &&
		StreamReadStringIntMap(stream, aimStates) && StreamReadStringWideMap(stream, aimTexts) &&
		StreamReadFloat(stream, hintCharge) && StreamReadStringBoolMap(stream, hintsShown) &&
		StreamReadStringList(stream, cursorObjects) && StreamReadInt(stream, gameCounter) &&
		StreamReadBool(stream, restartPending) && StreamReadBool(stream, introHintShown) &&
		StreamReadStringList(stream, loopingSounds);
}

bool cPlayerProgress::ReadBody(cStream& stream)
{
	// A profile that stored no body is valid and keeps its present values.
	if (stream.GetRemaining() == 0)
		return true;
	cPlayerProgress fresh;
	if (!fresh.ReadFields(stream))
		return false;
	// The names are not part of the body, so they are carried over before the assignment
	// overwrites the whole record, base class included.
	fresh.SetName(GetName());
	fresh.secondName = secondName;
	*this = std::move(fresh);
	return true;
}

void cPlayerProgress::AddItemCount(const std::string& name, int delta)
{
	auto item = FindItem(inventory, name);
	const int held = item == inventory.end() ? 0 : item->count;
	const int count = SumItemCounts(held, delta);
	// The sum is taken in long long so that it cannot overflow before the comparison. With 3 held
	// and a delta of -5 the sum is -2, the count becomes 0, the difference is logged and the entry
	// is erased below.
	if (count != static_cast<long long>(held) + delta)
		LOG(1, "Item '%s': count %lld is outside 0 to %i, kept at %i\n", name.c_str(),
			static_cast<long long>(held) + delta, MaxItemCount, count);
	if (item == inventory.end())
	{
		// Taking from an item that is not held, or adding 0 to it, creates no entry.
		if (count)
			inventory.push_back({name, count});
	}
	else if ((item->count = count) == 0)
		inventory.erase(item);
}

int cPlayerProgress::GetItemCount(const std::string& name) const
{
	auto item = FindItem(inventory, name);
	return item == inventory.end() ? 0 : item->count;
}

void cPlayerProgress::Restart()
{
	// The new values are assigned into this same object, so pointers to it, such as the current
	// progress, stay valid. The counter is raised on the fresh record because the assignment
	// replaces it too; from 2 it becomes 3.
	cPlayerProgress fresh;
	fresh.SetName(GetName());
	fresh.gameCounter = gameCounter + 1;
	*this = std::move(fresh);
}

const std::string& cPlayerProgress::GetLocationStateName(const std::string& location) const
{
	// The result is a reference, so the empty answer needs a string that outlives the call.
	static const std::string none;
	auto save = locationSaves.find(location);
	return save == locationSaves.end() ? none : save->second.stateName;
}

void cPlayerProgress::SetLocationStateName(const std::string& location, const std::string& state)
{
	// Creates the location's entry when there is none, with no object records and no scenario data
	// yet.
	locationSaves[location].stateName = state;
}

void cPlayerProgress::SaveScenario(const std::string& location, cScenarioCommand* command)
{
	cMemoryStream& data = locationSaves[location].scenarioData;
	// Emptied and rewound first, so that a shorter save leaves no tail of the previous one; a null
	// command leaves the data empty.
	data.SetSize(0);
	data.Seek(0, cStream::FromStart);
	if (command)
		command->Save(data);
}

bool cPlayerProgress::RestoreScenario(const std::string& location, cScenarioCommand* command)
{
	auto save = locationSaves.find(location);
	if (save == locationSaves.end() || !command)
		return false;
	cMemoryStream& data = save->second.scenarioData;
	// Saving or an earlier restore leaves the position elsewhere, so the stream is rewound and the
	// same data can be restored repeatedly.
	data.Seek(0, cStream::FromStart);
	return command->Restore(data);
}

namespace
{
// Applies the first of the records named like the object to it and its
// children; false when a record is missing at any depth.
bool ApplyObjectState(const std::vector<cSavedObjectState>& records, cSceneObject& object)
{
	// Records are matched by name among siblings only, so objects of the same name under one
	// parent all get the first such record.
	auto record = std::find_if(records.begin(), records.end(),
		[&](const cSavedObjectState& saved) { return saved.name == object.GetName(); });
	if (record == records.end())
		return false;
	object.SetEnabled(record->enabled);
	object.SetVisible(record->visible);
	// An empty name starts nothing and leaves whatever the object is playing; the same holds for
	// the animation.
	if (!record->motion.empty())
		object.GetMotions().PlayByName(record->motion);
	if (!record->animation.empty())
		object.GetAnimations().PlayByName(record->animation);
	// The object is changed before its children are looked up. If its record holds only child B
	// while it has children B and C, the object and B are updated, then C fails the call.
	for (cSceneObject* child : object.GetChildList().GetChildren())
		if (!ApplyObjectState(record->children, *child))
			return false;
	return true;
}
}

bool cPlayerProgress::ApplyObjectStates(const std::string& location, const std::vector<cSceneObject*>& objects)
{
	auto save = locationSaves.find(location);
	if (save == locationSaves.end())
		return false;
	// The records of the top objects are the children of the stored root, which itself is applied
	// to nothing. With an entry present and no objects given the result is true.
	for (cSceneObject* object : objects)
		if (!ApplyObjectState(save->second.objects.children, *object))
			return false;
	return true;
}

cProfile* CreatePlayerProgress()
{
	return new cPlayerProgress;
}
