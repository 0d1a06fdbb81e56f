/*
 * Checks a registry that maps keywords to creator functions and numbers them in order of
 * registration. Two creators that differ only in the mark they leave show which one a keyword kept
 * after being registered twice.
 */
#include "engine/resources/cKeywordRegistry.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the arguments along with the creator's mark, so a test can see that Create passed them on
// unchanged.
struct sMade
{
	std::string by;
	std::string name;
	int parent;
};

sMade* MakeShow(const std::string& name, int parent)
{
	return new sMade{"show", name, parent};
}

sMade* MakeOtherShow(const std::string& name, int parent)
{
	return new sMade{"other", name, parent};
}

typedef cKeywordRegistry<sMade, const std::string&, int> cRegistry;
}

TEST(KeywordRegistry, ARepeatKeepsTheFirstCreatorAndTakesNoIndex)
{
	cRegistry registry;
	registry.Register("show", MakeShow);
	registry.Register("show", MakeOtherShow);
	registry.Register("hide", MakeOtherShow);
	EXPECT_EQ(registry.GetIndex("show"), 0);
	EXPECT_EQ(registry.GetIndex("hide"), 1) << "the repeated name took an index";
	// Keywords are case-sensitive, and an unknown one gives -1.
	EXPECT_EQ(registry.GetIndex("Show"), -1);
	EXPECT_EQ(registry.GetName(0), "show");
	EXPECT_EQ(registry.GetName(1), "hide");
	EXPECT_EQ(registry.GetName(2), "");
	EXPECT_EQ(registry.GetName(-1), "");
	EXPECT_EQ(registry.GetCreator(0), &MakeShow);
	EXPECT_EQ(registry.GetCreator(1), &MakeOtherShow);
	EXPECT_EQ(registry.GetCreator(2), nullptr) << "the repeat added a creator slot";

	std::unique_ptr<sMade> made(registry.Create("show", "door", 7));
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->by, "show");
	EXPECT_EQ(made->name, "door");
	EXPECT_EQ(made->parent, 7);
	EXPECT_EQ(registry.Create("unknown", "door", 7), nullptr);
}
