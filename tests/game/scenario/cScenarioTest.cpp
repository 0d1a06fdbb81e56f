/*
 * Loads small scenario texts into a test location and checks which commands run in which frame, by
 * the trace that step commands write. The usual path is LoadText, which builds the states, then
 * Reset, which enters "startup" and already runs one tick, then one Tick per frame. TakeTrace
 * empties the shared trace, so a comparison covers what ran since the last one. Other tests carry
 * a position through a cPlayerProgress into a second location, feed in texts and records that do
 * not fit, or probe the scene lock from another thread.
 */
#include "engine/foundation/StreamSerialization.h"
#include "engine/scene/cSceneManager.h"
#include "game/play/cPlayerProgress.h"
#include "game/scenario/ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
class ScenarioTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Without this, "step" would count as an unknown keyword and be skipped silently, which
		// leaves the scenarios empty.
		RegisterTestCommands();
		Trace().clear();
	}

	// The trace is the process's: the next test starts without this one's.
	void TearDown() override { Trace().clear(); }
};

// One state after another: "startup" switches at once to "hall", which
// waits two frames on "b", then chooses its branch by "c"'s outcome and
// switches to "yard", which waits.
const char* const HallScenario = R"(<scenario>
	<state name="startup">
		<step><item name="a" goto="hall" ready="3"/></step>
	</state>
	<state name="hall">
		<step><item name="b" wait="2"/>
			<step><item name="c" outcome="left"/>
				<step result="right"><item name="r"/></step>
				<step result="left"><item name="l" goto="yard" ready="3"/></step>
			</step>
		</step>
	</state>
	<state name="yard">
		<step><item name="y" wait="1000"/></step>
	</state>
</scenario>)";

// Runs one frame. The trace must be empty before the call for the result to show this frame alone.
std::string TickFrame(cTestLocation& location)
{
	location.scenario.Tick();
	return TakeTrace();
}

// Asks from a third thread whether the scene lock is free while it runs.
struct cLockProbe : cScenarioCommand
{
	using cScenarioCommand::cScenarioCommand;
	void Execute() override
	{
		// The mutex is recursive, so the thread that holds it could lock it again and learn
		// nothing. A fresh thread tries instead, and its failure means that another thread holds
		// the lock. The join makes sure the answer is counted before the command returns.
		std::recursive_mutex* lock = Singletone<cSceneManager>::GetInstance()->GetLock()->mutex;
		std::thread([lock] {
			if (lock->try_lock())
				lock->unlock();
			else
				++held;
		}).join();
		++ran;
	}
	int IsReady() override { return kFinished; }
	std::string GetName() const override { return "lock_probe"; }
	// Static, because the scenario creates and owns the command and the test has no object to ask;
	// atomic, because other threads write the counts.
	static inline std::atomic<int> ran = 0;
	static inline std::atomic<int> held = 0;
};

int ErrorLines(const std::string& logged)
{
	int count = 0;
	for (size_t at = logged.find("Error:"); at != std::string::npos; at = logged.find("Error:", at + 1))
		++count;
	return count;
}
}

TEST_F(ScenarioTest, StatesAreEnteredAndLeftInOrderOneStepPerFrame)
{
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(HallScenario));
	location.scenario.Reset();
	// Reset runs the first tick itself. That tick switches to "hall", whose commands do not run
	// before the next frame.
	EXPECT_EQ(TakeTrace(), "a! a?");
	EXPECT_EQ(location.scenario.GetStateName(), "hall");
	EXPECT_EQ(location.GetRunningCommand(), location.scenario.GetStates().at("hall").get());

	// The waiting command alone is ticked, once per frame, without its ancestors.
	EXPECT_EQ(TickFrame(location), "b! b?");
	EXPECT_EQ(Label(location.GetRunningCommand()), "b");
	// A wait of 2 means two answers of "running", one in the frame of the Execute and one here.
	// The third question finishes the command.
	EXPECT_EQ(TickFrame(location), "b?");
	// Its children run when it finishes; only the branch of the outcome "left".
	EXPECT_EQ(TickFrame(location), "b? c! c? l! l?");
	EXPECT_EQ(location.scenario.GetStateName(), "yard");
	// After a switch the new state's own command is the running one, so the next tick starts at
	// its top.
	EXPECT_EQ(location.GetRunningCommand(), location.scenario.GetStates().at("yard").get());
	EXPECT_EQ(TickFrame(location), "y! y?");
	EXPECT_EQ(TickFrame(location), "y?");
	EXPECT_EQ(Label(location.GetRunningCommand()), "y");
}

// With code 1 the children whose result equals the outcome are tried. A finished command without
// children ends the walk, while children without a match let the next sibling try. Code 3 ends the
// walk as well, 2 and 7 pass on to the next sibling, and a waiting command holds up what comes
// after it.
TEST_F(ScenarioTest, OutcomesAndCodesChooseTheBranch)
{
	struct sCase
	{
		const char* what;
		const char* startup;
		const char* trace;
		const char* running;
	};
	const sCase cases[] = {
		{"children without result run after the outcome \"\"",
			R"(<step><item name="a"/><step><item name="b"/></step></step><step><item name="z"/></step>)", "a! a? b! b?",
			"state_declaration"},
		{"a child of another result never runs; no match lets the next sibling try",
			R"(<step><item name="a" outcome="x"/><step result="y"><item name="b"/></step></step><step><item name="z"/></step>)",
			"a! a? z! z?", "state_declaration"},
		{"a finished branch ends the step although later siblings match",
			R"(<step><item name="a" ready="3"/></step><step><item name="z"/></step>)", "a! a?", "state_declaration"},
		{"a child reporting 2 lets the next matching sibling run",
			R"(<step><item name="a"/><step><item name="b" ready="2"/></step><step><item name="c"/></step></step>)",
			"a! a? b! b? c! c?", "state_declaration"},
		{"another code lets the next sibling try",
			R"(<step><item name="a" ready="7"/></step><step><item name="z"/></step>)", "a! a? z! z?", "state_declaration"},
		{"a waiting child keeps the later siblings from running",
			R"(<step><item name="a" wait="1"/></step><step><item name="z"/></step>)", "a! a?", "a"},
		{"results compare case-sensitively",
			R"(<step><item name="a" outcome="Win"/><step result="win"><item name="b"/></step><step result="Win"><item name="c"/></step></step>)",
			"a! a? c! c?", "state_declaration"},
	};
	for (const sCase& c : cases)
	{
		cTestLocation location;
		ASSERT_TRUE(location.LoadText(std::string("<s><state name=\"startup\">") + c.startup + "</state></s>")) << c.what;
		location.scenario.Reset();
		EXPECT_EQ(TakeTrace(), c.trace) << c.what;
		// "state_declaration" is the state's own command: nothing waits, and the next tick begins
		// at the top. A waiting step shows its label instead.
		EXPECT_EQ(Label(location.GetRunningCommand()), c.running) << c.what;
	}
}

TEST_F(ScenarioTest, ResetStartsFromStartupWhateverWasCurrent)
{
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(R"(<s>
		<state name="startup"><step><item name="a"/></step></state>
		<state name="other"><step><item name="o" wait="5"/></step></state>
		<state name="waiting"><step><item name="w" wait="5"/></step></state>
	</s>)"));
	// The pointer is compared after each reset, which keeps the loaded states and does not build
	// them anew.
	cScenarioCommand* startup = location.scenario.GetStates().at("startup").get();

	// A startup branch that ends at once leaves "startup" current and running.
	location.scenario.Reset();
	EXPECT_EQ(location.GetState(""), startup);
	EXPECT_EQ(location.GetRunningCommand(), startup);

	// So does a reset after another state became current (a failed restore).
	location.SetState("other");
	// Leaves "o" waiting, so the reset has to drop a running command of another state too.
	location.scenario.Tick();
	location.scenario.Reset();
	EXPECT_EQ(location.GetState(""), startup);
	EXPECT_EQ(location.GetRunningCommand(), startup);
	TakeTrace();

	// Every command executes afresh after a reset.
	location.scenario.Tick();
	location.scenario.Tick();
	EXPECT_EQ(TakeTrace(), "a! a? a! a?");
}

TEST_F(ScenarioTest, ResetWaitingInStartupRunsTheWaitingCommand)
{
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(R"(<s><state name="startup"><step><item name="w" wait="1"/><step><item name="n"/></step></step></state></s>)"));
	location.scenario.Reset();
	EXPECT_EQ(Label(location.GetRunningCommand()), "w");
	// After such a reset the current state is the waiting command itself, not the "startup"
	// command. Tests that save the whole state afterwards therefore call SetState first.
	EXPECT_EQ(location.GetState(""), location.GetRunningCommand());
	TakeTrace();
	// The reset cleared its started flag: it executes again in the next frame.
	EXPECT_EQ(TickFrame(location), "w! w?");
	// The wait of 1 held the command for one frame. Now it finishes, and its child runs in the
	// same tick.
	EXPECT_EQ(TickFrame(location), "w? n! n?");
}

TEST_F(ScenarioTest, SaveWritesTheShapeAndTheRunningCommand)
{
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(HallScenario));
	location.scenario.Reset();
	location.scenario.Tick();
	cPlayerProgress progress;
	location.scenario.SaveTo(progress);

	cMemoryStream expected;
	// One record for each command of the current state, a parent before its children and siblings
	// in text order: the state, then b, c, r and l. The flag marks b, which waits after one tick.
	const std::pair<const char*, bool> records[] = {
		{"state_declaration", false}, {"step", true}, {"step", false}, {"step", false}, {"step", false}};
	for (const auto& [keyword, current] : records)
	{
		StreamWriteString(expected, keyword);
		StreamWriteBool(expected, current);
	}
	const sLocationSave& save = progress.locationSaves.at("location1");
	EXPECT_EQ(save.stateName, "hall");
	// The sizes must agree first, or the memcmp could read past the end of the shorter data.
	ASSERT_EQ(const_cast<cMemoryStream&>(save.scenarioData).GetSize(), expected.GetSize());
	EXPECT_EQ(0, memcmp(save.scenarioData.GetData(), expected.GetData(), expected.GetSize()));
}

TEST_F(ScenarioTest, RestoredScenarioGoesOnLikeTheSavedOne)
{
	cTestLocation saved;
	ASSERT_TRUE(saved.LoadText(HallScenario));
	saved.scenario.Reset();
	saved.scenario.Tick();
	// Two of b's waiting frames are now over, so this scenario needs one more tick to reach
	// "yard". The restored one begins the wait anew and needs three, because the records hold a
	// position and not the frames waited.
	saved.scenario.Tick();
	ASSERT_EQ(Label(saved.GetRunningCommand()), "b");

	// Through the profile file's body, as a later run reads it.
	cPlayerProgress progress;
	saved.scenario.SaveTo(progress);
	cMemoryStream body;
	progress.WriteBody(body);
	// Writing left the position at the end, and reading has to begin at the first byte.
	body.Seek(0, cStream::FromStart);
	cPlayerProgress read;
	ASSERT_TRUE(read.ReadBody(body));

	cTestLocation restored;
	ASSERT_TRUE(restored.LoadText(HallScenario));
	// Both locations write into one trace, so what the saved one ran is dropped before the
	// restored one is watched.
	TakeTrace();
	ASSERT_TRUE(restored.scenario.RestoreFrom(read));
	EXPECT_EQ(restored.scenario.GetStateName(), "hall");
	EXPECT_EQ(Label(restored.GetRunningCommand()), "b");
	// The restored command starts again from its Execute.
	EXPECT_EQ(TickFrame(restored), "b! b?");
	EXPECT_EQ(TickFrame(restored), "b?");
	EXPECT_EQ(TickFrame(restored), "b? c! c? l! l?");
	EXPECT_EQ(restored.scenario.GetStateName(), "yard");

	// The saved one reaches the same place.
	saved.scenario.Tick();
	EXPECT_EQ(saved.scenario.GetStateName(), restored.scenario.GetStateName());
	EXPECT_EQ(Label(saved.GetRunningCommand()), Label(restored.GetRunningCommand()));
}

TEST_F(ScenarioTest, RecordsThatDoNotFitFailAndTheLocationStartsOver)
{
	cTestLocation saved;
	ASSERT_TRUE(saved.LoadText(HallScenario));
	saved.scenario.Reset();
	saved.scenario.Tick();
	cPlayerProgress progress;
	saved.scenario.SaveTo(progress);
	cMemoryStream& data = progress.locationSaves.at("location1").scenarioData;
	const std::string whole(reinterpret_cast<const char*>(data.GetData()), data.GetSize());

	// Stores the bytes as the save of "location1", restores them into a fresh location and resets
	// it if that fails. Returns whether the restore worked and the state the location is then in.
	auto restoreWith = [&](const std::string& state, const std::string& bytes) {
		cPlayerProgress stored;
		sLocationSave& save = stored.locationSaves["location1"];
		save.stateName = state;
		save.scenarioData.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
		cTestLocation location;
		EXPECT_TRUE(location.LoadText(HallScenario));
		const bool restored = location.scenario.RestoreFrom(stored);
		if (!restored)
			location.scenario.Reset();
		TakeTrace();
		return std::make_pair(restored, location.scenario.GetStateName());
	};
	// The unchanged record has to restore, or the failures below would prove nothing.
	ASSERT_EQ(restoreWith("hall", whole), std::make_pair(true, std::string("hall")));

	// A record cut anywhere, to the last byte of the last flag.
	for (size_t length = 0; length < whole.size(); ++length)
		EXPECT_FALSE(restoreWith("hall", whole.substr(0, length)).first) << "cut at " << length;

	std::string otherKeyword = whole;
	// "stop" is as long as "step", so the lengths and flags behind it stay in place and the
	// keyword is all that differs.
	otherKeyword.replace(otherKeyword.find("step"), 4, "stop");
	std::string noneCurrent = whole;
	// The flag of the second record: 4 bytes of length, 17 letters of "state_declaration" and 1
	// flag make 22, then 4 bytes of length and the 4 letters of "step" lead to index 30. It
	// belongs to b and was the one flag set.
	noneCurrent[4 + 17 + 1 + 4 + 4] = 0;
	std::string hugeLength = whole;
	// Changes the top byte of the first length in little-endian order: 17 becomes 0x7F000011, far
	// more than the 58 bytes of the whole record.
	hugeLength[3] = char(0x7f);
	const std::pair<const char*, std::pair<std::string, std::string>> unfit[] = {
		{"a keyword differs", {"hall", otherKeyword}},
		{"no command is marked running", {"hall", noneCurrent}},
		{"a length beyond the data", {"hall", hugeLength}},
		{"a state that no longer exists", {"cellar", whole}},
		{"no state stored", {"", whole}},
	};
	for (const auto& [what, stored] : unfit)
	{
		const auto [restored, state] = restoreWith(stored.first, stored.second);
		EXPECT_FALSE(restored) << what;
		// The reset went through "startup" to "hall".
		EXPECT_EQ(state, "hall") << what;
	}
}

// Switching to a state that does not exist leaves neither a current state nor a running command.
// The calls a location gets afterwards must then do nothing, until the scenario is built again.
TEST_F(ScenarioTest, MissingStateStopsTheScenarioWithoutHarm)
{
	const char* const text = R"(<s>
		<state name="startup"><step><item name="a" event="6"/><step><item name="go" goto="nosuch" ready="3"/></step></step></state>
	</s>)";
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(text));
	location.scenario.Reset();
	EXPECT_EQ(location.GetState(""), nullptr);
	EXPECT_EQ(location.GetRunningCommand(), nullptr);
	TakeTrace();

	cPlayerProgress progress;
	struct sAction
	{
		const char* what;
		std::function<void()> act;
	};
	// Begins with one entry, so that an empty vector afterwards proves that CollectEvents clears
	// it. The event of "a" must not turn up either, as no state is current.
	std::vector<cScenarioEvent> events(1);
	const sAction actions[] = {
		{"hover an object", [&] { location.scenario.CollectEvents(events, "door", cScenarioEvent::kSubLocation); }},
		{"press the hint button", [&] { location.scenario.CollectEvents(events, "", 0); }},
		{"show the location again", [&] { location.scenario.Tick(); }},
		{"hide the location", [&] { location.scenario.SaveTo(progress); }},
	};
	for (const sAction& action : actions)
	{
		action.act();
		EXPECT_TRUE(events.empty()) << action.what;
		EXPECT_EQ(TakeTrace(), "") << action.what;
	}
	// The location still gets an entry in the progress, but one without records, which RestoreFrom
	// refuses below.
	EXPECT_EQ(progress.locationSaves.at("location1").scenarioData.GetSize(), 0u);

	// Built again from the profile: it starts over from "startup".
	cTestLocation rebuilt;
	ASSERT_TRUE(rebuilt.LoadText(text));
	EXPECT_FALSE(rebuilt.scenario.RestoreFrom(progress));
	rebuilt.scenario.Reset();
	EXPECT_EQ(TakeTrace(), "a! a? go! go?");
}

// Reset logs the missing state by name and leaves nothing running, so a later tick has nothing to
// do.
TEST_F(ScenarioTest, MissingStartupLeavesTheScenarioStill)
{
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(R"(<s><state name="hall"><step><item name="a"/></step></state></s>)"));
	testing::internal::CaptureStderr();
	location.scenario.Reset();
	const std::string logged = testing::internal::GetCapturedStderr();
	EXPECT_NE(logged.find("Location 'location1' error. State 'startup' not found."), std::string::npos) << logged;
	EXPECT_EQ(location.GetRunningCommand(), nullptr);
	location.scenario.Tick();
	EXPECT_EQ(TakeTrace(), "");
}

TEST_F(ScenarioTest, UnknownKeywordsAreSkippedSilently)
{
	cTestLocation location;
	testing::internal::CaptureStderr();
	ASSERT_TRUE(location.LoadText(R"(<s><state name="startup">
		<Step><item name="capital"/></Step>
		<state_declaration><item name="declaration"/></state_declaration>
		<nosuch><step><item name="inner"/></step></nosuch>
		<step><item name="a"/></step>
	</state><state name="startup"><step><item name="later"/></step></state></s>)"));
	const std::string logged = testing::internal::GetCapturedStderr();
	EXPECT_EQ(ErrorLines(logged), 0) << logged;
	// A later state of the same name replaced the first one.
	location.scenario.Reset();
	// The first "startup" is gone, so this run says nothing about what was skipped in it; a second
	// load without the later state checks that.
	EXPECT_EQ(TakeTrace(), "later! later?");
	ASSERT_TRUE(location.LoadText(R"(<s><state name="startup">
		<Step/><state_declaration/><nosuch><step/></nosuch><step><item name="a"/></step></state></s>)"));
	const auto& children = location.scenario.GetStates().at("startup")->GetChildren();
	// The step inside the unknown element is dropped together with it and does not move up into
	// the state.
	ASSERT_EQ(children.size(), 1u);
	EXPECT_EQ(Label(children[0].get()), "a");
}

TEST_F(ScenarioTest, CommandThatFailsToLoadIsLoggedAndDropped)
{
	cTestLocation location;
	testing::internal::CaptureStderr();
	// False because of <broken/>. Reading of "startup" stops there, so the step "after" behind it
	// is not loaded.
	EXPECT_FALSE(location.LoadText(R"(<s>
		<state name="startup"><step><item name="a"/></step><broken/><step><item name="after"/></step></state>
		<state name="hall"><step><item name="h"/></step></state></s>)"));
	const std::string logged = testing::internal::GetCapturedStderr();
	EXPECT_NE(logged.find("State 'startup' could not be read whole"), std::string::npos) << logged;
	// The part read before the failure stays; the other states load.
	ASSERT_EQ(location.scenario.GetStates().at("startup")->GetChildren().size(), 1u);
	ASSERT_EQ(location.scenario.GetStates().at("hall")->GetChildren().size(), 1u);
	location.scenario.Reset();
	EXPECT_EQ(TakeTrace(), "a! a?");
}

TEST_F(ScenarioTest, StateThatNamesItselfRunsOnceAFrame)
{
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(R"(<s><state name="startup"><step><item name="a" goto="startup" ready="3"/></step></state></s>)"));
	location.scenario.Reset();
	for (int frame = 0; frame < 1000; ++frame)
		location.scenario.Tick();
	// Two entries for each tick, "a!" and "a?", from the reset and 1000 further ticks. If the
	// switch took effect within the same tick, the state would go round in it without end.
	EXPECT_EQ(Trace().size(), 2u * 1001);
	EXPECT_EQ(location.GetRunningCommand(), location.scenario.GetStates().at("startup").get());
}

TEST_F(ScenarioTest, DeepNestingLoadsUpToTheLimitAndFailsBeyond)
{
	// As deep as the XML reader reads: the whole chain runs in one tick and
	// its position survives a save.
	const int depth = 990;
	// 990 steps inside <s> and <state>, with an item in the last step, make 993 nested elements,
	// just below the 1000 levels named in the log line at the end.
	std::string text = "<s><state name=\"startup\">";
	for (int level = 0; level < depth; ++level)
		text += "<step><item name=\"" + std::to_string(level) + "\"" + (level == depth - 1 ? " wait=\"3\"" : "") + "/>";
	for (int level = 0; level < depth; ++level)
		text += "</step>";
	text += "</state></s>";
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(text));
	location.scenario.Reset();
	// One Execute and one IsReady for each step: 1980 entries from the single tick of the reset.
	EXPECT_EQ(Trace().size(), 2u * depth);
	EXPECT_EQ(Label(location.GetRunningCommand()), std::to_string(depth - 1));
	cPlayerProgress progress;
	// The reset ended on a waiting command and made it the current state. Naming "startup" again
	// lets the save cover the chain from its top, while the deepest step stays marked as running.
	location.SetState("startup");
	location.scenario.SaveTo(progress);
	cTestLocation restored;
	ASSERT_TRUE(restored.LoadText(text));
	ASSERT_TRUE(restored.scenario.RestoreFrom(progress));
	EXPECT_EQ(Label(restored.GetRunningCommand()), std::to_string(depth - 1));

	// Built in memory deeper than any file can be: refused with a log line.
	cXmlNode root("s");
	cXmlNode* node = root.AddChildByPath("state");
	for (int level = 0; level < 5000; ++level)
		node = node->AddChildByPath("step");
	cScenario deep("deep");
	testing::internal::CaptureStderr();
	EXPECT_FALSE(deep.Load(root, &location));
	const std::string logged = testing::internal::GetCapturedStderr();
	EXPECT_NE(logged.find("nested deeper than 1000 levels"), std::string::npos) << logged;
}

// 1000 chains of 101 commands, the last step and the state itself make 101002 commands.
TEST_F(ScenarioTest, HundredThousandCommandsLoadRunAndSave)
{
	std::string text = "<s><state name=\"startup\">";
	for (int chain = 0; chain < 1000; ++chain)
	{
		for (int level = 0; level < 100; ++level)
			text += "<hide>";
		// Without this child the innermost <hide> would be a finished command without children and
		// would end the walk in the first chain. A result that does not match passes control on to
		// the next chain.
		text += "<step result=\"never\"/>";
		for (int level = 0; level < 100; ++level)
			text += "</hide>";
	}
	text += "<step><item name=\"end\" wait=\"1\"/></step></state></s>";
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(text));
	// Every chain ends without a matching branch, so one tick walks them all.
	location.scenario.Reset();
	// The <hide> commands write nothing into the trace, so the entries of the last step show that
	// all chains were passed.
	EXPECT_EQ(TakeTrace(), "end! end?");
	cPlayerProgress progress;
	// The reset left the waiting step as the current state, so the whole state is chosen again
	// before the save.
	location.SetState("startup");
	location.scenario.SaveTo(progress);
	cTestLocation restored;
	ASSERT_TRUE(restored.LoadText(text));
	ASSERT_TRUE(restored.scenario.RestoreFrom(progress));
	EXPECT_EQ(Label(restored.GetRunningCommand()), "end");
}

TEST_F(ScenarioTest, CollectionSortsStablyAndFiltersByKind)
{
	// 40 events of kinds 6, 2 and 1 in turn, spread over nested commands.
	const int kinds[] = {6, 2, 1};
	// Kind 6 falls to e0, e3 and so on (14 events), kind 2 to e1, e4 and so on (13), and kind 1 to
	// e2, e5 and so on (13).
	std::string text = "<s><state name=\"startup\">";
	for (int i = 0; i < 40; ++i)
		text += "<step><item name=\"e" + std::to_string(i) + "\" event=\"" + std::to_string(kinds[i % 3]) + "\"/>" +
			(i % 2 ? "<step result=\"x\"/>" : "") + "</step>";
	text += "</state></s>";
	cTestLocation location;
	ASSERT_TRUE(location.LoadText(text));
	// Makes the state current without running a command; the collection starts from the current
	// state.
	location.SetState("startup");

	std::vector<cScenarioEvent> events;
	location.scenario.CollectEvents(events, "", 0);
	ASSERT_EQ(events.size(), 40u);
	std::vector<std::string> order;
	// The expected order is by ascending kind and, within a kind, by place in the text, which a
	// sort that is not stable could mix up.
	for (int kind : {1, 2, 6})
		for (int i = 0; i < 40; ++i)
			if (kinds[i % 3] == kind)
				order.push_back("e" + std::to_string(i));
	for (size_t i = 0; i < events.size(); ++i)
	{
		EXPECT_EQ(events[i].object, order[i]) << i;
		EXPECT_EQ(events[i].item, "") << i;
	}

	// The vector still holds the 40 earlier events, which must be replaced and not added to. Kind
	// 2 leaves e1, e4 and so on up to e37, and they carry the filter "door" as their item.
	location.scenario.CollectEvents(events, "door", 2);
	ASSERT_EQ(events.size(), 13u);
	for (size_t i = 0; i < events.size(); ++i)
	{
		EXPECT_EQ(events[i].object, "e" + std::to_string(1 + 3 * i));
		EXPECT_EQ(events[i].item, "door");
	}
	// The walk leaves no command marked as being walked.
	EXPECT_FALSE(location.GetState("")->IsCollecting());
}

TEST_F(ScenarioTest, FirstTickOfAResetOnALoaderThreadHoldsTheSceneLock)
{
	Singletone<cCommandFactory>::GetInstance()->Register("lock_probe", &CreateCommand<cLockProbe>);
	// Creates the scene manager on this thread, before the loader starts to use it.
	Singletone<cSceneManager>::GetInstance();
	// The counters are static and keep their values if the test is repeated in one process.
	cLockProbe::ran = 0;
	cLockProbe::held = 0;

	cTestLocation location;
	ASSERT_TRUE(location.LoadText(R"(<s><state name="startup"><lock_probe/></state></s>)"));
	// Reset runs its first tick on this thread, and that tick executes the probe.
	std::thread loader([&] { location.scenario.Reset(); });
	loader.join();
	EXPECT_EQ(cLockProbe::ran, 1);
	EXPECT_EQ(cLockProbe::held, 1);
	// And lets it go afterwards.
	std::recursive_mutex* lock = Singletone<cSceneManager>::GetInstance()->GetLock()->mutex;
	// A fresh thread again, because a lock still held by the asking thread would not show on a
	// recursive mutex. It has to unlock, since a thread must not end while it owns the mutex.
	std::thread([lock] {
		ASSERT_TRUE(lock->try_lock());
		lock->unlock();
	}).join();
}
