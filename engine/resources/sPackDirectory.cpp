/*
 * Reads a pack's directory in stream order: a packed header that yields three name lists, then the
 * plain entry table behind it. Each step leaves the pack stream where the next one begins, so the
 * steps cannot be swapped. Read does not check the entries' indexes or offsets; IsValid does that
 * for one entry at a time and needs the lists filled first.
 */
#include "engine/resources/sPackDirectory.h"

#include "engine/foundation/Folders.h"
#include "engine/foundation/StreamSerialization.h"
#include "engine/foundation/cLog.h"
#include "engine/resources/cArchiver.h"

namespace
{
bool Damaged(const std::string& packName, const char* what)
{
	LOG(2, "pack file %s: %s", SystemPath(packName).c_str(), what);
	return false;
}

// Reads the header record and unpacks it into header.
bool ReadHeader(cStream& pack, cMemoryStream& header)
{
	std::string method;
	uint32_t size = 0;
	if (!StreamReadString(pack, method) || !StreamReadU32(pack, size) || size > pack.GetRemaining())
		return false;
	cMemoryStream record;
	record.CopyFrom(pack, size);
	if (record.GetSize() != size)
		return false;
	record.Seek(0, cStream::FromStart);
	if (!Singletone<cArchiver>::GetInstance()->Decompress(record, header, method))
		return false;
	header.Seek(0, cStream::FromStart);
	return true;
}

bool ReadEntries(cStream& pack, std::vector<sPackEntry>& entries)
{
	uint32_t count = 0;
	// The product is taken in 64 bits: 214748365 entries of 20 bytes make 4294967300, which would
	// wrap to 4 in 32 bits and pass.
	if (!StreamReadU32(pack, count) || uint64_t(count) * sPackEntry::StoredSize > pack.GetRemaining())
		return false;
	std::vector<uint8_t> table(static_cast<size_t>(count) * sPackEntry::StoredSize);
	if (count > 0 && pack.Read(table.data(), static_cast<uint32_t>(table.size())) != table.size())
		return false;
	entries.resize(count);
	for (uint32_t i = 0; i < count; ++i)
	{
		const uint8_t* fields = table.data() + i * sPackEntry::StoredSize;
		entries[i] = sPackEntry{GetU32LE(fields), GetU32LE(fields + 4), GetU32LE(fields + 8), GetU32LE(fields + 12), GetU32LE(fields + 16)};
	}
	return true;
}
}

bool sPackDirectory::Read(cStream& pack, const std::string& packName)
{
	cMemoryStream header;
	if (!ReadHeader(pack, header))
		return Damaged(packName, "the header cannot be read");
	if (!StreamReadStringList(header, methods) || !StreamReadStringList(header, types) ||
		!StreamReadStringList(header, names))
		return Damaged(packName, "the header's name lists are damaged");
	if (!ReadEntries(pack, entries))
		return Damaged(packName, "the entry table is damaged");
	return true;
}

bool sPackDirectory::IsValid(const sPackEntry& entry, uint64_t fileSize) const
{
	// Widened for the same reason: offset 4294967290 plus size 10 would wrap to 4. A record that
	// ends exactly at the end of the file is valid.
	return entry.typeIndex < types.size() && entry.nameIndex < names.size() && entry.methodIndex < methods.size() &&
		uint64_t(entry.offset) + entry.size <= fileSize;
}
