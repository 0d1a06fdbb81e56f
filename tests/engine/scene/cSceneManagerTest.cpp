// The scene manager: object types, posted re-parenting from the main and
// from other threads, and the sorted draw order.

#include "SceneTestSupport.h"

#include "engine/foundation/cAutoLock.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
// Completions are plain functions with no captured state, so they report through this global. It
// outlives a test, and each test that reads it clears it first.
std::vector<cSceneObject*> g_completed;

void OnAttached(cSceneObject* object)
{
	g_completed.push_back(object);
}

class cCustomObject : public cSceneObject
{
public:
	using cSceneObject::cSceneObject;
	std::string GetTypeName() const override { return "custom"; }
	// Has the signature RegisterObjectType expects of a factory. A null parent gives a detached
	// object that the caller has to delete.
	static cSceneObject* Create(const std::string& name, cSceneObject* parent) { return new cCustomObject(name, parent); }
};

cSceneManager::tCompletion Completion()
{
	return cSceneManager::tCompletion(MakeFunctionDelegate(&OnAttached));
}
}

TEST_F(SceneTest, ObjectTypesByNameAndId)
{
	EXPECT_EQ(scene->GetObjectTypeId("object"), 0);
	EXPECT_EQ(scene->GetObjectTypeName(0), "object");
	// A failed lookup is reported by value: -1 for a name, an empty string for an id below or
	// above the registered range.
	EXPECT_EQ(scene->GetObjectTypeId("no such type"), -1);
	EXPECT_EQ(scene->GetObjectTypeName(-1), "");
	EXPECT_EQ(scene->GetObjectTypeName(100000), "");
	// Scene files store types by these ids.
	const char* const engineTypes[] = { "object", "geometry", "camera", "button", "text", "flash", "slider",
		"checkbox", "render_target", "psystem", "editbox", "button_text", "menu_item", "emitter", "radio",
		"scene_light", "water2d" };
	// The array index is the expected id, so the order of the names is part of the check: a type
	// inserted in the middle would shift all ids after it.
	for (int id = 0; id < int(std::size(engineTypes)); ++id)
	{
		EXPECT_EQ(scene->GetObjectTypeId(engineTypes[id]), id) << engineTypes[id];
		cSceneObject* made = scene->CreateObject(id, "made", nullptr);
		EXPECT_EQ(made->GetTypeName(), engineTypes[id]);
		// Made without a parent, the object belongs to no tree and has to be deleted here.
		delete made;
	}

	scene->RegisterObjectType("custom", &cCustomObject::Create);
	const int id = scene->GetObjectTypeId("custom");
	EXPECT_GT(id, 0);
	// Had this null factory replaced the first one, creating a "custom" object below could not
	// give a cCustomObject.
	scene->RegisterObjectType("custom", nullptr); // the first registration stays
	// The repeat takes no id: the next type's id follows at once.
	scene->RegisterObjectType("custom_next", &cCustomObject::Create);
	EXPECT_EQ(scene->GetObjectTypeId("custom_next"), id + 1);
	EXPECT_EQ(scene->GetObjectTypeName(id + 1), "custom_next");
	// The overload by name attaches the object to the given parent, whose tree then owns it,
	// unlike the detached one made by id.
	cSceneObject* custom = scene->CreateObject("custom", "made", root());
	EXPECT_EQ(custom->GetTypeName(), "custom");
	EXPECT_EQ(custom->GetParent(), root());
	cSceneObject* detached = scene->CreateObject(id, "by id", nullptr);
	EXPECT_EQ(detached->GetTypeName(), "custom");
	delete detached;

	// Unknown names and ids, -1 among them, give plain objects.
	for (cSceneObject* plain : { scene->CreateObject("unknown", "a", root()), scene->CreateObject(-1, "b", root()),
			 scene->CreateObject(id + 1000, "c", root()) })
	{
		// The fallback changes only the type: the object is still attached to the requested
		// parent.
		EXPECT_EQ(plain->GetTypeName(), "object");
		EXPECT_EQ(plain->GetParent(), root());
	}
}

TEST_F(SceneTest, PostedRequestsApplyAtTheNextUpdateInOrder)
{
	g_completed.clear();
	auto* window = new cSceneObject("window", nullptr);
	window->GetTransform().SetLocalMatrix(Translation(3, 4, 0));
	auto* holder = new cSceneObject("holder", root());
	holder->GetTransform().SetLocalMatrix(Translation(100, 0, 0));
	auto* second = new cSceneObject("second", nullptr);
	// Posting only queues the move, so the window still has no parent until the update.
	scene->PostReparent(window, holder, Completion());
	// A default-constructed completion means that nobody is told.
	scene->PostReparent(second, holder, cSceneManager::tCompletion());
	EXPECT_EQ(window->GetParent(), nullptr);

	scene->Update(0);
	// Children appear in the order their requests were posted.
	EXPECT_EQ(holder->GetChildList().GetChildren(), (std::vector<cSceneObject*> { window, second }));
	// Only the window is recorded, since the second request had no callback.
	EXPECT_EQ(g_completed, (std::vector<cSceneObject*> { window }));
	// The local matrix stays and the world one is derived from the new parent: 100 + 3 = 103.
	// Keeping the world position would have given 3.
	EXPECT_FLOAT_EQ(window->GetTransform().GetWorldMatrix()._41, 103); // local placement kept

	// A request to the current parent changes nothing but still completes.
	scene->PostReparent(window, holder, Completion());
	scene->Update(0);
	// The window is not added a second time, yet its callback runs again, so a caller waiting for
	// it is not left hanging.
	EXPECT_EQ(holder->GetChildList().GetChildren().size(), 2u);
	EXPECT_EQ(g_completed.size(), 2u);
}

namespace
{
// Posts a request during its own update.
class cPoster : public cSceneObject
{
public:
	using cSceneObject::cSceneObject;
	void Update(float dt) override
	{
		if (pending)
			Singletone<cSceneManager>::GetInstance()->PostReparent(pending, this, cSceneManager::tCompletion());
		// Cleared so that the request is posted once and not again in every later update.
		pending = nullptr;
		cSceneObject::Update(dt);
	}
	cSceneObject* pending = nullptr;
};
}

TEST_F(SceneTest, ARequestPostedDuringAnUpdateWaitsForTheNext)
{
	auto* poster = new cPoster("poster", root());
	poster->pending = new cSceneObject("late", nullptr);
	scene->Update(0);
	// The child list does not change under the running update; the new child appears only when the
	// next one takes the request.
	EXPECT_EQ(poster->GetChildList().FindChild("late"), nullptr);
	scene->Update(0);
	EXPECT_NE(poster->GetChildList().FindChild("late"), nullptr);
}

TEST_F(SceneTest, WorkerThreadsPostAndMarkUnderTheSceneLock)
{
	g_completed.clear();
	auto* doomed = new cSceneObject("doomed", root());
	auto* target = new cSceneObject("target", root());
	// The only variable the main loop shares directly with the worker, so it is atomic. The worker
	// sets it last, after both the post and the mark.
	std::atomic<bool> posted { false };
	// A plain pointer is enough: the worker writes it and the main thread reads it only after
	// join.
	cSceneObject* built = nullptr;
	std::thread loader([&] {
		// A detached subtree built off the main thread, then handed over.
		built = new cSceneObject("built", nullptr);
		// No lock is needed here, because the subtree is not yet attached to anything the main
		// thread walks.
		for (int i = 1; i <= 3; ++i)
			new cSceneObject("part" + std::to_string(i), built);
		{
			// The completion's shared count is not atomic: the post, and the
			// release of the caller's copy, happen under the lock, as the
			// game's loaders do.
			cAutoLock lock(scene->GetLock());
			// The temporary completion dies at the end of this statement, still inside the lock's
			// scope.
			scene->PostReparent(built, target, Completion());
		}
		// The main thread may delete the object in any frame after this, so the worker does not
		// touch it again.
		doomed->MarkForDelete();
		posted = true;
	});
	// The main thread keeps running frames meanwhile.
	while (!posted)
	{
		scene->DispatchInput();
		scene->Update(0.01f);
		scene->Render();
	}
	loader.join();
	// The loop can end before an update has run after the post, so one more is needed to be sure
	// that both the move and the deletion were done.
	scene->Update(0.01f);
	// Finding a part by its path under the target shows that the subtree moved as a whole.
	EXPECT_EQ(target->GetChildList().FindByPath("built/part3")->GetParent(), built);
	EXPECT_EQ(root()->GetChildList().FindChild("doomed"), nullptr);
	EXPECT_EQ(g_completed, (std::vector<cSceneObject*> { built }));
}

TEST_F(SceneTest, DrawOrderIsBySortKeyThenFarthestFirst)
{
	std::vector<std::string> drawn;
	const struct
	{
		const char* name;
		int sort;
		float z;
	} objects[] = {
		{ "key1 near", 1, -50 },
		{ "key0 z2", 0, 2 },
		{ "key0 z5", 0, 5 },
		{ "dialog", 100, 900 },
		{ "key-1", -1, -900 },
		{ "key0 nan", 0, std::numeric_limits<float>::quiet_NaN() },
		{ "key0 -inf", 0, -std::numeric_limits<float>::infinity() },
	};
	auto* group = new cSceneObject("group", root());
	for (const auto& entry : objects)
	{
		// The probe appends its name to `drawn` when it is drawn, so the vector ends up holding
		// the draw order.
		cSceneObject* object = ProbeObject(entry.name, group, &drawn);
		object->GetTransform().SetLocalMatrix(Translation(0, 0, entry.z));
		object->GetProperties().SetProperty("sort", std::to_string(entry.sort));
	}
	scene->Update(0);
	scene->Render();
	// Keys go up from -1 to 100, and depth counts only among equal keys: "dialog" has the largest
	// z yet comes last. Within key 0 a larger z is drawn earlier, 5 before 2 before minus
	// infinity, and NaN goes ahead of them all.
	EXPECT_EQ(drawn, (std::vector<std::string> { "key-1", "key0 nan", "key0 z5", "key0 z2", "key0 -inf", "key1 near",
						 "dialog" }));

	// Many objects with NaN depths still sort (the order must stay a strict weak order).
	drawn.clear();
	for (int i = 0; i < 200; ++i)
	{
		cSceneObject* object = ProbeObject("n" + std::to_string(i), group, &drawn);
		// Every third depth is NaN, 67 of the 200. With a bare comparison NaN would be equivalent
		// to both 1 and 2 although those two differ, which std::sort does not allow.
		object->GetTransform().SetLocalMatrix(Translation(0, 0, i % 3 ? float(i) : std::nanf("")));
	}
	scene->Update(0);
	scene->Render();
	// The 7 objects from above are still in the group: 7 + 200 = 207, each drawn once.
	EXPECT_EQ(drawn.size(), 207u);
}

TEST_F(SceneTest, ForceUpdateTransformsRecomputesAtOnce)
{
	auto* object = new cSceneObject("object", root());
	object->GetTransform().SetLocalMatrix(Translation(7, 0, 0));
	object->GetTransform().SetColor(1, 1, 1, 0.5f);
	// The ordinary update passes over invisible subtrees, so a hidden object shows that the forced
	// pass reaches those as well.
	object->SetVisible(false);
	scene->ForceUpdateTransforms(root());
	// Matrix, colour and visibility are all current here without any scene update having run.
	EXPECT_FLOAT_EQ(object->GetTransform().GetWorldMatrix()._41, 7);
	EXPECT_FLOAT_EQ(object->GetTransform().GetEffectiveColor().a, 0.5f);
	EXPECT_FALSE(object->GetProperties().IsEffectiveVisible());
}
