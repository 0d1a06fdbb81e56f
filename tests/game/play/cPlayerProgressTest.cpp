/*
 * Takes a player's progress record through its binary body and back, fixes the byte layout of that
 * body, and checks item counting and restarting. Records are filled in memory, written with
 * WriteBody, rewound into a stream and read by ReadBody, then compared field by field. An empty
 * body is accepted and a cut or impossible one is refused, and in both cases the tests expect the
 * target record to stay as it was. The name and second name are not part of the body, so the tests
 * check them separately.
 */
#include "engine/foundation/StreamSerialization.h"
#include "engine/foundation/cMemoryStream.h"
#include "game/play/ItemCount.h"
#include "game/play/cPlayerProgress.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Passing the size keeps zero bytes in the string; a body is full of them, and building from the
// pointer alone would stop at the first.
std::string Bytes(cMemoryStream& stream)
{
	return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetSize());
}

// Writing leaves the stream at its end, so it is rewound here; otherwise ReadBody would see no
// bytes and take the body for an empty one.
cMemoryStream FromBytes(const std::string& bytes)
{
	cMemoryStream stream;
	stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
	stream.Seek(0, cStream::FromStart);
	return stream;
}

// Flags, motion and animation stay at their defaults, which the layout test expects as zero bytes.
cSavedObjectState Saved(const std::string& name, std::vector<cSavedObjectState> children = {})
{
	cSavedObjectState state;
	state.name = name;
	state.children = std::move(children);
	return state;
}

// A record with every stored field away from its default.
void Fill(cPlayerProgress& progress)
{
	progress.currentLocation = "location3";
	// The negative count is deliberate: the body stores counts as they are, and the 0 to
	// MaxItemCount limit is checked on AddItemCount alone.
	progress.inventory = {{"key", 2}, {"coin", -1}};
	sLocationSave& save = progress.locationSaves["location3"];
	save.stateName = "state2";
	// The length is given because the data starts with a zero byte: 3 escaped bytes and the 8
	// letters of "scenario" make 11.
	save.scenarioData.Write("\0\1\2scenario", 11);
	// Three levels, door, lock and pin, so that the reader has to return correctly from nested
	// children to the fields of their parents.
	cSavedObjectState door = Saved("door", {Saved("handle"), Saved("lock", {Saved("pin")})});
	door.enabled = true;
	door.visible = true;
	door.motion = "open";
	door.animation = "shine";
	save.objects = Saved("", {door, Saved("window")});
	progress.locationSaves["location1"].stateName = "start";
	progress.aimStates = {{"aim1", 1}, {"aim2", 2}};
	// One character that fits a single 16-bit unit and one that needs a surrogate pair, so both
	// units of the pair must survive the trip.
	progress.aimTexts = {{"aim1", L"Find the key \x263A"}, {"aim2", std::wstring(1, wchar_t(0xD83D)) + wchar_t(0xDE00)}};
	progress.hintsShown = {{"hint_map", true}, {"hint_panel", false}};
	progress.cursorObjects = {"room.key"};
	progress.panelShown = true;
	progress.ispyMode = true;
	progress.ispyCollecting = true;
	// 0.625 is exact in binary, so the comparison after reading can demand equality.
	progress.hintCharge = 0.625f;
	progress.ispyListName = "list4";
	progress.ispyTargetCount = 12;
	progress.ispyFoundCount = 5;
	progress.ispyObjects = {"cup", "bell"};
	progress.loopingSounds = {"rain", "wind"};
	progress.mapPlaces = {3, 0, 7};
	progress.music = "track02";
	progress.gameCounter = -3;
	progress.restartPending = true;
	progress.introHintShown = true;
}

// Leaves out both names, which the body does not carry. The parameters are not const because Bytes
// takes a stream that can be changed.
void ExpectSameStoredFields(cPlayerProgress& a, cPlayerProgress& b)
{
	EXPECT_EQ(a.currentLocation, b.currentLocation);
	EXPECT_EQ(a.inventory, b.inventory);
	ASSERT_EQ(a.locationSaves.size(), b.locationSaves.size());
	for (auto& [name, save] : a.locationSaves)
	{
		// With equal sizes but different names, at() throws and the test fails, where operator[]
		// would quietly add an empty save to compare with.
		sLocationSave& other = b.locationSaves.at(name);
		EXPECT_EQ(save.stateName, other.stateName);
		EXPECT_EQ(save.objects, other.objects);
		EXPECT_EQ(Bytes(save.scenarioData), Bytes(other.scenarioData));
	}
	EXPECT_EQ(a.aimStates, b.aimStates);
	EXPECT_EQ(a.aimTexts, b.aimTexts);
	EXPECT_EQ(a.hintsShown, b.hintsShown);
	EXPECT_EQ(a.cursorObjects, b.cursorObjects);
	EXPECT_EQ(a.panelShown, b.panelShown);
	EXPECT_EQ(a.ispyMode, b.ispyMode);
	EXPECT_EQ(a.ispyCollecting, b.ispyCollecting);
	EXPECT_EQ(a.hintCharge, b.hintCharge);
	EXPECT_EQ(a.ispyListName, b.ispyListName);
	EXPECT_EQ(a.ispyTargetCount, b.ispyTargetCount);
	EXPECT_EQ(a.ispyFoundCount, b.ispyFoundCount);
	EXPECT_EQ(a.ispyObjects, b.ispyObjects);
	EXPECT_EQ(a.loopingSounds, b.loopingSounds);
	EXPECT_EQ(a.mapPlaces, b.mapPlaces);
	EXPECT_EQ(a.music, b.music);
	EXPECT_EQ(a.gameCounter, b.gameCounter);
	EXPECT_EQ(a.restartPending, b.restartPending);
	EXPECT_EQ(a.introHintShown, b.introHintShown);
}

std::string Body(cPlayerProgress& progress)
{
	cMemoryStream stream;
	progress.WriteBody(stream);
	return Bytes(stream);
}
}

TEST(PlayerProgress, WrittenRecordReadsBackEqualExceptTheSecondName)
{
	cPlayerProgress written;
	written.SetName(L"Ann");
	written.secondName = L"not stored";
	Fill(written);
	cMemoryStream body = FromBytes(Body(written));

	cPlayerProgress read;
	read.SetName(L"Bob");
	read.secondName = L"kept";
	// Stale entries that the body does not contain: reading must replace the containers, not merge
	// into them.
	read.inventory = {{"stale", 9}};
	read.locationSaves["stale"].stateName = "x";
	ASSERT_TRUE(read.ReadBody(body));
	ExpectSameStoredFields(written, read);
	EXPECT_EQ(read.GetName(), L"Bob");
	EXPECT_EQ(read.secondName, L"kept");
	EXPECT_EQ(read.GetLocationStateName("location3"), "state2");
	EXPECT_EQ(read.GetLocationStateName("nowhere"), "");
	// The scenario data is ready to be read from its start.
	char first = 9;
	// The first stored byte is 0 while the variable starts at 9, so a 0 proves that a byte was
	// really read and that the position was at the start.
	EXPECT_EQ(read.locationSaves["location3"].scenarioData.Read(&first, 1), 1u);
	EXPECT_EQ(first, 0);
}

TEST(PlayerProgress, BodyLayout)
{
	// The round trip cannot notice a change made alike in the writer and the reader; comparing
	// with literal bytes does. Short names and small numbers keep each field recognisable.
	cPlayerProgress progress;
	progress.currentLocation = "L";
	progress.inventory = {{"k", 2}};
	progress.locationSaves["loc"].stateName = "s";
	progress.locationSaves["loc"].scenarioData.Write("AB", 2);
	progress.locationSaves["loc"].objects = Saved("", {Saved("o")});
	progress.mapPlaces = {4};
	progress.panelShown = true;
	progress.ispyFoundCount = 1;
	progress.ispyTargetCount = 2;
	progress.ispyMode = true;
	progress.ispyObjects = {"i"};
	progress.ispyListName = "n";
	progress.music = "m";
	progress.aimStates = {{"a", 1}};
	progress.aimTexts = {{"a", L"T"}};
	progress.hintCharge = 1.0f;
	progress.hintsShown = {{"h", true}};
	progress.cursorObjects = {"c"};
	progress.gameCounter = 3;
	progress.introHintShown = true;
	progress.loopingSounds = {"w"};

	// Strings and lists start with a 4-byte little-endian count and flags take one byte. The
	// inventory is thus 4 bytes of count, 4 of name length, "k" and 4 for the number 2: 13 bytes.
	// Each piece states its length because of the zero bytes inside. An object's children come
	// between its name and its own flags, and the found count comes before the target count.
	const std::string expected = std::string("\1\0\0\0L", 5)    // current location
		+ std::string("\1\0\0\0\1\0\0\0k\2\0\0\0", 13)         // inventory
		+ std::string("\1\0\0\0\3\0\0\0loc\1\0\0\0s", 16)      // location save: name, state
		+ std::string("\2\0\0\0AB", 6)                          // scenario data
		+ std::string("\0\0\0\0\1\0\0\0", 8)                    // objects: root name, one child
		+ std::string("\1\0\0\0o\0\0\0\0\0\0\0\0\0\0\0\0\0", 19) // child "o": no children, flags, motion, animation
		+ std::string("\0\0\0\0\0\0\0\0\0\0", 10)               // root: flags, motion, animation
		+ std::string("\1\0\0\0\4\0\0\0", 8)                    // map places
		+ std::string("\1\1\0\0\0\2\0\0\0\1\0", 11)             // panel, found, target, mode, collecting
		+ std::string("\1\0\0\0\1\0\0\0i", 9)                   // i-spy objects
		+ std::string("\1\0\0\0n\1\0\0\0m", 10)                 // list name, music
		+ std::string("\1\0\0\0\1\0\0\0a\1\0\0\0", 13)          // aim states
		+ std::string("\1\0\0\0\1\0\0\0a\1\0\0\0T\0", 15)       // aim texts
		+ std::string("\0\0\x80\x3F", 4)                        // hint charge
		+ std::string("\1\0\0\0\1\0\0\0h\1", 10)                // hints shown
		+ std::string("\1\0\0\0\1\0\0\0c", 9)                   // cursor objects
		+ std::string("\3\0\0\0\0\1", 6)                        // game counter, restart, intro hint
		+ std::string("\1\0\0\0\1\0\0\0w", 9);                  // looping sounds
	EXPECT_EQ(Body(progress), expected);
}

TEST(PlayerProgress, EmptyBodyLeavesTheRecordUnchanged)
{
	cPlayerProgress progress;
	Fill(progress);
	cPlayerProgress before = progress;
	cMemoryStream empty;
	// No bytes at all counts as success, unlike a body cut after its first byte.
	EXPECT_TRUE(progress.ReadBody(empty));
	ExpectSameStoredFields(before, progress);

	cPlayerProgress fresh;
	EXPECT_TRUE(fresh.ReadBody(empty));
	EXPECT_TRUE(fresh.inventory.empty());
	EXPECT_EQ(fresh.hintCharge, 0.0f);
	EXPECT_FALSE(fresh.panelShown);
}

TEST(PlayerProgress, TruncatedBodyAtEveryLengthLeavesTheRecordUnchanged)
{
	cPlayerProgress written;
	Fill(written);
	const std::string body = Body(written);

	cPlayerProgress progress;
	progress.currentLocation = "before";
	progress.inventory = {{"kept", 1}};
	// Starts at 1 because length 0 is the accepted empty body, and stops one byte short of the
	// whole. Even that last cut must change nothing, so ReadBody may not hand over fields before
	// the final one has been read.
	for (size_t length = 1; length < body.size(); ++length)
	{
		cMemoryStream cut = FromBytes(body.substr(0, length));
		ASSERT_FALSE(progress.ReadBody(cut)) << length;
		ASSERT_EQ(progress.currentLocation, "before") << length;
		ASSERT_EQ(progress.inventory, (std::vector<sInventoryItem>{{"kept", 1}})) << length;
		ASSERT_TRUE(progress.locationSaves.empty()) << length;
	}
}

TEST(PlayerProgress, HostileCountsAndNestingAreRefused)
{
	// The start of a body up to the first location save's scenario data.
	auto locationStart = [](cMemoryStream& stream) {
		// Follows the order of the layout test and stops just before the scenario data size, so
		// each case that uses it continues from there.
		StreamWriteString(stream, "loc1");
		StreamWriteU32(stream, 0); // inventory
		StreamWriteU32(stream, 1); // one location save
		StreamWriteString(stream, "location1");
		StreamWriteString(stream, "state");
	};
	struct sCase
	{
		const char* name;
		std::function<void(cMemoryStream&)> write;
	};
	const sCase cases[] = {
		{"scenario data size 0xFFFFFFFF",
			[&](cMemoryStream& s) {
				locationStart(s);
				StreamWriteU32(s, 0xFFFFFFFF);
				s.Write("tail", 4);
			}},
		{"inventory count 0xFFFFFFFF",
			[](cMemoryStream& s) {
				StreamWriteString(s, "loc1");
				// One whole entry follows a count of over four billion, so the count cannot be
				// trusted to size anything before the entries are there.
				StreamWriteU32(s, 0xFFFFFFFF);
				StreamWriteString(s, "key");
				StreamWriteInt(s, 1);
			}},
		{"location count 0xFFFFFFFF",
			[](cMemoryStream& s) {
				StreamWriteString(s, "loc1");
				StreamWriteU32(s, 0);
				StreamWriteU32(s, 0xFFFFFFFF);
			}},
		{"100000 nested object records",
			[&](cMemoryStream& s) {
				locationStart(s);
				StreamWriteU32(s, 0);
				// Each pass writes a name and a child count of 1, so the next record lies inside
				// the one before. Children precede their parent's remaining fields, so the records
				// never close. A reader that recursed without a limit could exhaust the stack,
				// ending the test program instead of returning false.
				for (int i = 0; i < 100000; ++i)
				{
					StreamWriteString(s, "o");
					StreamWriteU32(s, 1);
				}
			}},
		{"object child count 0xFFFFFFFF",
			[&](cMemoryStream& s) {
				locationStart(s);
				StreamWriteU32(s, 0);
				StreamWriteString(s, "");
				StreamWriteU32(s, 0xFFFFFFFF);
				// A child of zeros takes 18 bytes (name 4, child count 4, flags 2, motion 4,
				// animation 4), so 64 bytes hold three valid children and part of a fourth: the
				// start looks sound and the fault shows later.
				s.Write(std::string(64, '\0').data(), 64);
			}},
		{"cut inside a location save",
			[&](cMemoryStream& s) {
				locationStart(s);
				StreamWriteU32(s, 2);
				s.Write("AB", 2);
				StreamWriteString(s, "");
				// Three children are announced and the stream ends there, after scenario data that
				// was complete.
				StreamWriteU32(s, 3);
			}},
	};
	for (const sCase& c : cases)
	{
		cMemoryStream body;
		c.write(body);
		body.Seek(0, cStream::FromStart);
		cPlayerProgress progress;
		progress.currentLocation = "before";
		EXPECT_FALSE(progress.ReadBody(body)) << c.name;
		EXPECT_EQ(progress.currentLocation, "before") << c.name;
		EXPECT_TRUE(progress.locationSaves.empty()) << c.name;
	}
}

TEST(PlayerProgress, AddItemCount)
{
	cPlayerProgress progress;
	progress.inventory = {{"key", 2}, {"coin", 1}};
	// 2 - 2 leaves 0, which removes the entry instead of keeping it with no units.
	progress.AddItemCount("key", -2);
	EXPECT_EQ(progress.inventory, (std::vector<sInventoryItem>{{"coin", 1}}));
	progress.AddItemCount("coin", 3);
	progress.AddItemCount("rope", 2);
	EXPECT_EQ(progress.inventory, (std::vector<sInventoryItem>{{"coin", 4}, {"rope", 2}}));

	// Counts stay within 0 to MaxItemCount, however large the sum; one
	// outside is logged, and no entry of 0 units is kept.
	const struct
	{
		const char* name;
		int delta;
		int count;
		// A part of the expected log line, or null when nothing may be logged.
		const char* line;
	} cases[] = {
		{ "coin", MaxItemCount - 4, MaxItemCount, nullptr },
		{ "coin", 1, MaxItemCount, "Item 'coin': count 1000001 is outside 0 to 1000000, kept at 1000000" },
		{ "coin", 2147483647, MaxItemCount, "Item 'coin': count 2148483647 is outside" },
		{ "rope", -2147483647 - 1, 0, "Item 'rope': count -2147483646 is outside 0 to 1000000, kept at 0" },
		{ "map", -1, 0, "Item 'map': count -1 is outside" },
		{ "map", 0, 0, nullptr },
	};
	// The rows share one record, so their order matters: coin starts at 4 and reaches the limit
	// exactly, without a log line, before the next rows exceed it. 1000000 + 2147483647 is beyond
	// a 32-bit int, so the logged 2148483647 requires a wider sum. Rope goes from 2 to -2147483646
	// and is kept at 0.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.delta));
		testing::internal::CaptureStderr();
		progress.AddItemCount(c.name, c.delta);
		const std::string log = testing::internal::GetCapturedStderr();
		EXPECT_EQ(progress.GetItemCount(c.name), c.count);
		// For a null line the search is for the common beginning "Item '", which must then be
		// absent.
		EXPECT_EQ(log.find(c.line ? c.line : "Item '") != std::string::npos, c.line != nullptr) << log;
	}
	// Rope was removed on reaching 0, and map was never added by a refused or zero change.
	EXPECT_EQ(progress.inventory, (std::vector<sInventoryItem>{{"coin", MaxItemCount}}));
}

TEST(PlayerProgress, RestartKeepsTheNameAndCountsTheGame)
{
	cPlayerProgress progress;
	progress.SetName(L"Ann");
	Fill(progress);
	progress.secondName = L"second";
	progress.Restart();
	EXPECT_EQ(progress.GetName(), L"Ann");
	// Fill set -3, and the restart counts one game more.
	EXPECT_EQ(progress.gameCounter, -2);
	EXPECT_TRUE(progress.secondName.empty());
	cPlayerProgress fresh;
	// Apart from the counter, every stored field must equal that of a new record.
	fresh.gameCounter = -2;
	ExpectSameStoredFields(fresh, progress);

	// The restart left no location saves, so setting a state name has to create the entry, with no
	// saved objects in it.
	progress.SetLocationStateName("location2", "night");
	EXPECT_EQ(progress.GetLocationStateName("location2"), "night");
	EXPECT_TRUE(progress.locationSaves.at("location2").objects.children.empty());
}
