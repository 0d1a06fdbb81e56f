// The inventory, items-to-find, aim and dialogue commands run by a real
// location: what each changes on the panel and in the progress record,
// and the commands that need items they lack, which are logged and change
// nothing.

#include "CommandTestSupport.h"

#include "game/play/ItemCount.h"
#include "game/play/cInventory.h"

// Nesting makes each command run after its parent, all within one click. The key goes 0 + 3 = 3,
// then 3 - 2 = 1, and "key#x" adds nothing because its count is not a number, so 1 is left.
TEST_F(cCommandTest, InventoryCommandsGiveAndTakeItemsWithTheirCounts)
{
	BuildOnGo("<addinventory><item name=\"key#3\"/><dropinventory><item name=\"key#2\"/>"
			  "<addinventory><item name=\"coin\"/><addinventory><item name=\"\"/><addinventory><item name=\"key#x\"/>"
			  "<step><item name=\"end\"/></step></addinventory></addinventory></addinventory></dropinventory></addinventory>");
	// Only what the click causes may be in the trace, so entries from building the location are
	// dropped first.
	Trace().clear();
	ClickObject("go");
	EXPECT_EQ(TakeTrace(), "end! end?");
	EXPECT_EQ(world->progress.GetItemCount("key"), 1);
	EXPECT_EQ(world->progress.GetItemCount("coin"), 1) << "without \"#\" one";
	// Two slots, one for key and one for coin; a slot made for the empty name would be a third.
	ASSERT_EQ(panel->GetActiveSlots().size(), 2u) << "an empty name gives nothing";
	EXPECT_TRUE(panel->HasInventoryItem("key", 1));
	EXPECT_FALSE(panel->HasInventoryItem("key", 2));
}

// Two limits are told apart by their log lines: the count written in the item is clamped when it
// is read, and the sum is clamped again when it is added to the stock. The coin meets both:
// 2147483647 is read as 1000000, then 1000000 + 1 = 1000001 is kept at 1000000.
TEST_F(cCommandTest, InventoryCountsOutsideTheirRangeAreClampedAndLogged)
{
	// 99999999999 does not fit in 32 bits, so the gem shows that a number too long for an int is
	// still clamped to the maximum and does not wrap or read as zero.
	BuildOnGo("<addinventory><item name=\"coin#2147483647\"/><addinventory><item name=\"coin#1\"/>"
			  "<addinventory><item name=\"gem#99999999999\"/><addinventory><item name=\"key#-5\"/>"
			  "<step><item name=\"end\"/></step></addinventory></addinventory></addinventory></addinventory>");
	Trace().clear();
	ClickObject("go");
	EXPECT_EQ(TakeTrace(), "end! end?");
	// Each message must appear exactly once, which shows that neither the reading nor the adding
	// reports the same count twice.
	for (const char* line : { "Item 'coin': count '2147483647' is outside 0 to 1000000, taken as 1000000",
			 "Item 'coin': count 1000001 is outside 0 to 1000000, kept at 1000000",
			 "Item 'gem': count '99999999999' is outside 0 to 1000000, taken as 1000000",
			 "Item 'key': count '-5' is outside 0 to 1000000, taken as 0" })
		EXPECT_EQ(Occurrences(log, line), 1) << line << "\n" << log;
	EXPECT_EQ(world->progress.GetItemCount("coin"), MaxItemCount);
	EXPECT_EQ(world->progress.GetItemCount("gem"), MaxItemCount);
	EXPECT_EQ(world->progress.GetItemCount("key"), 0);
	ASSERT_EQ(panel->GetActiveSlots().size(), 2u) << "no units of key are given";
	// The slots on the panel hold counts of their own, so they are compared with the limit apart
	// from the progress record.
	for (const cInventory* slot : panel->GetActiveSlots())
		EXPECT_EQ(slot->GetCount(), MaxItemCount) << slot->GetItemName();
}

// The log is checked before the click, so the missing model must have been reported while the
// location was being built. The click then gives only the last of the two items.
TEST_F(cCommandTest, AddInventoryInTheScenarioPreloadsTheModelsOfItsItems)
{
	BuildOnGo("<addinventory><item name=\"coin\"/><item name=\"nothing_like_it\"/></addinventory>");
	EXPECT_NE(log.find("nothing_like_it"), std::string::npos) << "a missing item model is named in the log: " << log;
	ClickObject("go");
	EXPECT_EQ(world->progress.GetItemCount("nothing_like_it"), 1) << "the last item counts";
	EXPECT_EQ(world->progress.GetItemCount("coin"), 0);
}

// Objects that share a text are listed as one group: pen makes the first, cup and mug the second,
// and ghost is logged without stopping the rest of the list.
TEST_F(cCommandTest, AddItemListsNamedOrRandomHiddenObjectsToFind)
{
	BuildOnGo("<additem><item name=\"pen\"/><item name=\"cup\"/><item name=\"mug\"/><item name=\"ghost\"/></additem>");
	ClickObject("go");
	const std::vector<sISpyGroup>& groups = form->GetActiveISpyGroups();
	ASSERT_EQ(groups.size(), 2u) << "cup and mug make one group";
	EXPECT_EQ(groups[0].text, L"Pen");
	EXPECT_EQ(groups[1].objects.size(), 2u);
	EXPECT_EQ(Occurrences(log, "Object 'ghost' not found"), 1) << log;

	// Zero lists nothing, 2 takes both groups there are, and 5 is cut down to those same two, as
	// min(5, 2) = 2.
	for (int count : {0, 2, 5})
	{
		SCOPED_TRACE(count);
		BuildOnGo("<additem><item name=\"random\"/><item name=\"" + std::to_string(count) + "\"/></additem>");
		ClickObject("go");
		const size_t expected = std::min(count, 2);
		EXPECT_EQ(form->GetActiveISpyGroups().size(), expected) << "two groups of text exist";
		for (const sISpyGroup& group : form->GetActiveISpyGroups())
			for (cSceneObject* object : group.objects)
				EXPECT_TRUE(object->IsEnabled()) << "a listed object can be clicked";
	}
}

// Every row puts a hint inside the faulty command. The hint still has to play, so the test also
// shows that the scenario runs on after the logged error.
TEST_F(cCommandTest, CommandsLackingTheItemsTheyReadAreLoggedAndChangeNothing)
{
	const struct
	{
		const char* command;
		const char* line;
	} rows[] = {
		{"<additem/>", "\"additem\" names no items to find"},
		{"<additem><item name=\"random\"/></additem>", "\"additem\" \"random\" gives no number"},
		{"<changedialog/>", "\"changedialog\" names no dialogue parts"},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.command);
		// The hint afterwards shows whether the greeting was renamed.
		BuildOnGo(std::string(row.command) + "<hint><item name=\"greet\"/></hint>");
		ClickObject("go");
		EXPECT_TRUE(form->GetActiveISpyGroups().empty());
		EXPECT_EQ(Occurrences(log, row.line), 1) << log;
		// The bare message and the message with its error prefix are both counted once, so the
		// single line logged is the one carrying the prefix.
		EXPECT_EQ(Occurrences(log, "): Error: Location '" + form->GetName() + "' error. " + row.line), 1) << "level 2";
		ASSERT_NE(dialogue->FindPart(form->GetName(), "greet"), nullptr);
		EXPECT_EQ(dialogue->GetSkipButton()->IsVisible(), false) << "the one-line greeting plays, not the two-line part";
		// The greeting is put away and a frame is run before the next row builds its location, so
		// that one row's dialogue does not carry over into the next.
		dialogue->HideClouds();
		Update();
	}
}

// An aim that is given without an arg gets state 1, and removeaim sets state 2 whether or not the
// aim was given before. The text of find_key, the one aim with an arg, is stored with "2#" in
// front.
TEST_F(cCommandTest, AimsAreGivenWithTheirTextsAndSolved)
{
	BuildOnGo("<addaim><item name=\"find_key\" arg=\"2\"/><item name=\"open_door\"/><item name=\"no_text\"/>"
			  "<removeaim><item name=\"find_key\"/><item name=\"never_given\"/></removeaim></addaim>");
	ClickObject("go");
	// Reading a missing key with [] inserts 0, which matches none of the expected states. For the
	// text of no_text, count is used instead, because [] would create the entry whose absence is
	// being tested.
	std::map<std::string, int>& states = world->progress.aimStates;
	EXPECT_EQ(states["find_key"], 2);
	EXPECT_EQ(states["open_door"], 1);
	EXPECT_EQ(states["never_given"], 2) << "solved before it was given";
	EXPECT_EQ(world->progress.aimTexts["find_key"], L"2#Find the key");
	EXPECT_EQ(world->progress.aimTexts["open_door"], L"Open the door");
	EXPECT_EQ(world->progress.aimTexts.count("no_text"), 0u) << "an aim without a text is given and logged";
	EXPECT_EQ(states["no_text"], 1);
}

TEST_F(cCommandTest, AHintPlaysItsPartWithTheLocationDisabledUntilTheDialogueEnds)
{
	BuildOnGo("<changedialog><item name=\"greet\"/><item name=\"later\"/>"
			  "<hint><item name=\"greet\"/><step><item name=\"after\"/></step></hint></changedialog>");
	// A tooltip is set beforehand so that the empty text after the click proves that starting the
	// hint cleared it.
	panel->SetTooltipText(L"Door");
	Trace().clear();
	ClickObject("go");
	EXPECT_TRUE(dialogue->IsActive());
	EXPECT_TRUE(dialogue->GetSkipButton()->IsVisible()) << "the renamed greeting plays the two lines of \"later\"";
	EXPECT_FALSE(form->IsEnabled());
	EXPECT_EQ(panel->GetTooltipText(), L"");
	EXPECT_EQ(form->GetRunningCommand()->GetName(), "hint");
	// Time alone must not end the hint: after five frames without a click it is still the running
	// command and its child has not run.
	for (int frame = 0; frame < 5; ++frame)
		Update();
	EXPECT_EQ(TakeTrace(), "") << "the hint waits for the dialogue";
	EXPECT_EQ(form->GetRunningCommand()->GetName(), "hint");

	// Real clicks take the dialogue through its lines.
	PlaceCursor(600, 400);
	// The limit of 40 clicks keeps a dialogue that never ends from hanging the test; the assertion
	// after the loop reports it instead.
	for (int click = 0; click < 40 && dialogue->IsActive(); ++click)
	{
		ClickButtons({cInputManager::kLeftButton});
		scene->DispatchInput();
		for (int frame = 0; frame < 6; ++frame)
			Update();
	}
	ASSERT_FALSE(dialogue->IsActive());
	// One more frame gives the hint a chance to notice the end of the dialogue and run its child,
	// even if the dialogue ended in the last frame of the loop.
	Update();
	EXPECT_EQ(TakeTrace(), "after! after?");
	EXPECT_TRUE(form->IsEnabled());
}

// With no lines to play there is nothing to wait for, so the child runs within the click itself
// and the location is not left disabled.
TEST_F(cCommandTest, AHintOfAPartWithoutLinesIsLoggedAndEndsAtOnce)
{
	BuildOnGo("<hint><item name=\"nobody_said_this\"/><step><item name=\"after\"/></step></hint>");
	Trace().clear();
	ClickObject("go");
	EXPECT_EQ(TakeTrace(), "after! after?");
	EXPECT_TRUE(form->IsEnabled());
	EXPECT_EQ(Occurrences(log, "Dialogue part 'nobody_said_this' has no lines"), 1) << log;
}
