// Finding objects by name, path, number and property; re-hanging and
// reordering children; the order in which a list deletes its children.

#include "SceneTestSupport.h"

#include "engine/scene/cChildList.h"

namespace
{
// root: "a" { "b" { "c" }, "" { "d" } }, "a" (a second, later "a"), "" { "e" }
struct sPathTree
{
	// Members are initialised in declaration order, so a parent has to stand above its children
	// here. The root is held by value and the rest are raw pointers it owns: destroying the tree
	// object destroys the root, which deletes its children.
	cSceneObject root { "root", nullptr };
	cSceneObject* a = new cSceneObject("a", &root);
	cSceneObject* b = new cSceneObject("b", a);
	cSceneObject* c = new cSceneObject("c", b);
	cSceneObject* unnamedInA = new cSceneObject("", a);
	cSceneObject* d = new cSceneObject("d", unnamedInA);
	cSceneObject* secondA = new cSceneObject("a", &root);
	cSceneObject* unnamed = new cSceneObject("", &root);
	cSceneObject* e = new cSceneObject("e", unnamed);
};
}

TEST(cChildList, PathLookupFollowsTheFirstMatchAtEachStep)
{
	// The second "a" has no children and comes later in the list, so "a" and "a/b/c" must go
	// through the first one.
	sPathTree tree;
	const struct
	{
		const char* path;
		cSceneObject* expected;
	} cases[] = {
		{ "a", tree.a },
		{ "a/b/c", tree.c },
		{ "a/b/", tree.b },        // a trailing "/" names the object before it
		{ "a/b/c/", tree.c },
		{ "/e", tree.e },          // a leading "/" steps into the child with an empty name
		{ "a//d", tree.d },        // so does a doubled one
		{ "", tree.unnamed },
		{ "a/x", nullptr },
		{ "b", nullptr },          // only direct children at the first step
		{ "a/b/c/d", nullptr },
	};
	// The quotes in the message keep the empty path visible when that case fails.
	for (const auto& entry : cases)
		EXPECT_EQ(tree.root.GetChildList().FindByPath(entry.path), entry.expected) << '"' << entry.path << '"';
	EXPECT_EQ(tree.root.GetChildList().FindChild("a"), tree.a);
	EXPECT_EQ(tree.a->GetChildList().FindChild("B"), nullptr); // names compare exactly
}

TEST(cChildList, LeadingSlashWithoutAnUnnamedChildFindsNothing)
{
	// The leading "/" is a step of its own, into a child with an empty name. Here the root has
	// just "a", so the lookup ends at that step instead of skipping the slash and finding "a".
	cSceneObject root("root", nullptr);
	new cSceneObject("a", &root);
	EXPECT_EQ(root.GetChildList().FindByPath("/a"), nullptr);
}

TEST(cChildList, NumberedChildrenStopAtTheFirstGapAndAppend)
{
	cSceneObject root("root", nullptr);
	// The children are deliberately not created in number order: "item-1" and "item0" come after
	// "item1" and "item2". The second search below therefore shows that results are ordered by
	// number, not by position in the list.
	cSceneObject* item1 = new cSceneObject("item1", &root);
	cSceneObject* item2 = new cSceneObject("item2", &root);
	new cSceneObject("item4", &root);
	cSceneObject* minus1 = new cSceneObject("item-1", &root);
	cSceneObject* item0 = new cSceneObject("item0", &root);
	new cSceneObject("item01", &root); // "%i" has no leading zeros

	// Starting with the root in the vector shows that the search appends and does not clear what
	// the caller passed in.
	std::vector<cSceneObject*> found { &root };
	root.GetChildList().CollectNumberedChildren(found, "item", 1);
	EXPECT_EQ(found, (std::vector<cSceneObject*> { &root, item1, item2 }));

	// Counting up from -1 asks for "item-1", "item0", "item1", "item2" and ends at the missing
	// "item3", so "item4" is not reached.
	found.clear();
	root.GetChildList().CollectNumberedChildren(found, "item", -1);
	EXPECT_EQ(found, (std::vector<cSceneObject*> { minus1, item0, item1, item2 }));

	found.clear();
	root.GetChildList().CollectNumberedChildren(found, "item", 3);
	EXPECT_TRUE(found.empty()); // item4 exists, item3 does not
}

// The time it takes is measured by ChildListBenchmark.
TEST(cChildList, ManyNumberedChildrenAreCollectedInOrder)
{
	constexpr int count = 40000;
	cSceneObject root("root", nullptr);
	std::vector<cSceneObject*> made;
	for (int n = 0; n < count; ++n)
		made.push_back(new cSceneObject("button_" + std::to_string(n), &root));
	new cSceneObject("button_0", &root); // a later namesake is not taken
	std::vector<cSceneObject*> found;
	// Equality with the created list checks three things at once: numeric order ("button_10" after
	// "button_9", not after "button_1"), the first of two namesakes winning, and the end at the
	// missing "button_40000".
	root.GetChildList().CollectNumberedChildren(found, "button_", 0);
	EXPECT_EQ(found, made);
}

TEST(cChildList, ChildrenByProperty)
{
	cSceneObject root("root", nullptr);
	cSceneObject* first = new cSceneObject("first", &root);
	cSceneObject* second = new cSceneObject("second", &root);
	new cSceneObject("third", &root);
	first->GetProperties().SetProperty("group", "x");
	second->GetProperties().SetProperty("group", "x");
	// Set through the object, not as text; the search for "sort" = "7" below still finds it
	// because the bound property reads back as text.
	second->SetSortKey(7);

	EXPECT_EQ(root.GetChildList().FindChildByProperty("group", "x"), first);
	EXPECT_EQ(root.GetChildList().FindChildByProperty("sort", "7"), second);
	EXPECT_EQ(root.GetChildList().FindChildByProperty("group", "y"), nullptr);
	std::vector<cSceneObject*> found;
	// Matches come in child order, which is also why the single search above returns the first of
	// the two.
	root.GetChildList().FindChildrenByProperty(found, "group", "x");
	EXPECT_EQ(found, (std::vector<cSceneObject*> { first, second }));
}

TEST(cChildList, ReHangingKeepsLocalOrWorldPlacement)
{
	cSceneObject root("root", nullptr);
	cSceneObject* left = new cSceneObject("left", &root);
	cSceneObject* right = new cSceneObject("right", &root);
	left->GetTransform().SetLocalMatrix(Translation(10, 0, 0));
	right->GetTransform().SetLocalMatrix(Translation(0, 100, 0));
	cSceneObject* child = new cSceneObject("child", left);
	child->GetTransform().SetLocalMatrix(Translation(1, 2, 3));
	// World matrices are brought up to date by this pass, so it has to run after each change of
	// placement or parent and before the world matrix is read. Here it gives x = 10 + 1 = 11.
	root.UpdateTransforms(false, false);
	// A copy, because the child's own matrix is recomputed after the moves below.
	const cMatrix world = child->GetTransform().GetWorldMatrix();
	EXPECT_EQ(world._41, 11);

	// The same parent: nothing at all changes.
	left->GetChildList().MarkUnchanged();
	child->GetChildList().SetParent(left, true);
	EXPECT_TRUE(left->GetChildList().IsUnchanged());

	// Keeping the world placement means a new local matrix: under a parent at y 100, world y 2
	// becomes local y 2 - 100 = -98.
	child->GetChildList().SetParent(right, true);
	root.UpdateTransforms(false, false);
	EXPECT_EQ(child->GetParent(), right);
	EXPECT_TRUE(left->GetChildList().GetChildren().empty());
	EXPECT_FALSE(left->GetChildList().IsUnchanged());
	// Walks the matrix as sixteen consecutive floats starting at _11, so rotation and scale are
	// compared as well as position.
	for (int i = 0; i < 16; ++i)
		EXPECT_FLOAT_EQ((&child->GetTransform().GetWorldMatrix()._11)[i], (&world._11)[i]);
	EXPECT_FLOAT_EQ(child->GetTransform().GetLocalMatrix()._42, -98);

	// Without keep world the local placement (11, -98, 3) stays and the world follows the parent.
	child->GetChildList().SetParent(left, false);
	// The local x 11 now counts from the parent at x 10, giving 21; y stays -98 because this
	// parent has no y offset.
	root.UpdateTransforms(false, false);
	EXPECT_FLOAT_EQ(child->GetTransform().GetWorldMatrix()._41, 21);
	EXPECT_FLOAT_EQ(child->GetTransform().GetWorldMatrix()._42, -98);

	// Detached: no parent, out of the list, its world is its local matrix.
	child->GetChildList().SetParent(nullptr, false);
	// The detached child is no longer below the root, so it needs a transform pass of its own.
	child->UpdateTransforms(false, false);
	EXPECT_EQ(child->GetParent(), nullptr);
	EXPECT_TRUE(left->GetChildList().GetChildren().empty());
	EXPECT_FLOAT_EQ(child->GetTransform().GetWorldMatrix()._41, 11);
	// Without a parent nothing else deletes the child.
	delete child;
}

TEST(cChildList, MovingChildrenAndSiblings)
{
	cSceneObject root("root", nullptr);
	cSceneObject* a = new cSceneObject("a", &root);
	cSceneObject* b = new cSceneObject("b", &root);
	cSceneObject* c = new cSceneObject("c", &root);
	using tList = std::vector<cSceneObject*>;

	// Sets the flag first, so that finding it cleared afterwards proves the reordering did it.
	root.GetChildList().MarkUnchanged();
	// False moves to the end of the list and true to the front: a b c becomes b c a, then c b a.
	a->MoveInSiblings(false);
	EXPECT_EQ(root.GetChildList().GetChildren(), (tList { b, c, a }));
	EXPECT_FALSE(root.GetChildList().IsUnchanged());
	c->MoveInSiblings(true);
	EXPECT_EQ(root.GetChildList().GetChildren(), (tList { c, b, a }));

	// An object that is not a child of this list: neither call may insert it, reorder the others
	// or clear the unchanged flag.
	cSceneObject stranger("stranger", nullptr);
	root.GetChildList().MarkUnchanged();
	root.GetChildList().MoveChild(&stranger, true);
	stranger.MoveInSiblings(true);
	EXPECT_EQ(root.GetChildList().GetChildren(), (tList { c, b, a }));
	EXPECT_TRUE(root.GetChildList().IsUnchanged());
}

TEST(cChildList, DeletesChildrenLastFirstAndEachFiresOnDelete)
{
	std::vector<std::string> deleted;
	// A member function of a local struct cannot use the enclosing function's automatic variables,
	// so the handler reaches the vector through this static pointer. It is set again on each run
	// because the vector is new each time.
	static std::vector<std::string>* log = nullptr;
	log = &deleted;
	struct sLogger
	{
		static void OnDelete(cSceneObject* object) { log->push_back(object->GetName()); }
	};
	{
		cSceneObject root("root", nullptr);
		for (const char* name : { "first", "second", "third" })
		{
			cSceneObject* child = new cSceneObject(name, &root);
			child->BindEvent("on_delete", cSceneObject::tEvent(MakeFunctionDelegate(&sLogger::OnDelete)));
			// The grandchild has no handler bound, so its deletion leaves no entry in the log.
			if (std::string(name) == "second")
				new cSceneObject("grandchild", child);
		}
		root.BindEvent("on_delete", cSceneObject::tEvent(MakeFunctionDelegate(&sLogger::OnDelete)));
	}
	// The root's event fires before its children are deleted, and they then go from last to first.
	EXPECT_EQ(deleted, (std::vector<std::string> { "root", "third", "second", "first" }));
}
