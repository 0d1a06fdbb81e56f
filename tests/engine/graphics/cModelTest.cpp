// Model files: writing and reading back every section, files that are
// damaged or inconsistent, and the "model" resource type.

#include "ModelTestSupport.h"

#include "../foundation/ChildProcess.h"
#include "../foundation/TempFolder.h"
#include "../resources/ResourceTestSupport.h"

#include "engine/foundation/StreamSerialization.h"
#include "engine/graphics/GraphicsResourceTypes.h"
#include "engine/graphics/cModelReader.h"

#include <functional>

namespace
{
// A model with something in every section.
void FillEverySection(cModel& model)
{
	model.name = "crate";
	AddQuad(model, 0, 0, 10, 10);
	// Two triangles from index 0 cover all six indices of the quad. The empty middle name must
	// keep its place, so three names are expected back.
	sModelMaterial material = Material(0, 2, { "Textures\\Rock.DDS", "", "moss" });
	material.keySets.resize(1);
	material.keySets[0].keys[2].push_back({ cVector3d(1, 2, 3), 4 });
	material.values = { 7, 8 };
	material.textureMatrices.resize(1);
	model.materials.push_back(material);

	sSkeleton& skeleton = model.skeleton;
	skeleton.boneNames = { "root", "arm" };
	skeleton.bones.resize(2);
	skeleton.bones[1].name = "arm";
	skeleton.bones[1].weights = { { 2, 0.5f }, { 3, 1.0f } };
	// This offset undoes the arm frame's local translation of +1 in x, set below; the frame refers
	// to this bone by its index, 1.
	skeleton.bones[1].offset.MakeTranslation(cVector3d(-1, 0, 0));
	skeleton.frames.resize(1);
	skeleton.frames[0].name = "root";
	skeleton.frames[0].children.resize(1);
	skeleton.frames[0].children[0].name = "arm";
	skeleton.frames[0].children[0].bone = 1;
	skeleton.frames[0].children[0].local.MakeTranslation(cVector3d(1, 0, 0));
	model.animationSets["wave"] = { "wave_set", 0.0f, 1.0f };
	model.boneKeys.keyTimes = { 0, 1 };
	// The three key lists have different lengths (1, 2 and 0), so each needs its own count in the
	// file to read back correctly.
	model.boneKeys.tracks.push_back({ "arm", { cVector3d(1, 1, 1) }, { cQuaternion(), cQuaternion(0, 0, 1, 0) }, {} });

	// Two shapes of four vectors each: one vector for each vertex of the quad, and one shape for
	// each of the two key times.
	model.morph.channels.push_back({ 0, { std::vector<cVector3d>(4), std::vector<cVector3d>(4, cVector3d(1, 1, 1)) } });
	model.morph.keyTimes = { 0, 1 };
	model.morph.animations["grow"] = { 0, 1, 2, true };
	model.textureAnimation = { 0.5f, 0.25f, 8, 2, { { "run", { 0, 7, 1, false } } } };
}

bool IsEmpty(cModel& model)
{
	// Checks both the loaded arrays and the buffers made from them. The name, the bounds and the
	// key times are not looked at, so a rejected load may leave those behind unnoticed.
	return model.vertexBytes.empty() && model.indices.empty() && model.materials.empty() && model.animationSets.empty()
		&& model.skeleton.bones.empty() && model.skeleton.frames.empty() && model.boneKeys.tracks.empty()
		&& model.morph.channels.empty() && model.textureAnimation.frameCount == 0
		&& model.GetVertexBuffer().GetCount() == 0 && model.GetIndexBuffer().GetCount() == 0;
}

size_t CountErrors(const std::string& log)
{
	size_t count = 0;
	// Searching on from at + 1 steps past the match just counted; without it the loop would find
	// the same one for ever.
	for (size_t at = log.find("Error: "); at != std::string::npos; at = log.find("Error: ", at + 1))
		++count;
	return count;
}

// Loads the bytes; the model must come out empty with one error line.
void ExpectRejected(const tBytes& bytes, const std::string& what)
{
	cMemoryStream stream;
	LoadStream(stream, bytes);
	cModel model;
	// The capture spans only this Load, so the count below holds no messages from an earlier case.
	testing::internal::CaptureStderr();
	EXPECT_FALSE(model.Load(stream)) << what;
	const std::string log = testing::internal::GetCapturedStderr();
	EXPECT_TRUE(IsEmpty(model)) << what;
	EXPECT_EQ(1u, CountErrors(log)) << what << ": " << log;
}
}

TEST(cModel, EverySectionReadsBackAsWritten)
{
	cModel model;
	FillEverySection(model);
	const tBytes bytes = ModelBytes(model);
	std::unique_ptr<cModel> loaded = ReadBack(model);
	// Equal bytes cover whatever the writer stores, but a field the writer dropped would be
	// missing from both sides. The checks of single fields below catch that.
	EXPECT_EQ(bytes, ModelBytes(*loaded)) << "written again, the loaded model gives the same bytes";

	EXPECT_EQ("crate", loaded->name);
	EXPECT_EQ(20u, loaded->GetStride());
	EXPECT_EQ(4u, loaded->GetVertexCount());
	EXPECT_EQ(4u, loaded->GetVertexBuffer().GetCount());
	EXPECT_EQ(6u, loaded->GetIndexBuffer().GetCount());
	EXPECT_TRUE(loaded->declaration.empty()) << "an FVF code has no declaration section";
	EXPECT_EQ(10.0f, loaded->GetBoundingBox().max.x);
	ASSERT_EQ(1u, loaded->skeleton.frames[0].children.size());
	// A translation lies in the fourth row. The 0 in m[0][3] shows that the matrix was not
	// transposed on its way through the file.
	EXPECT_EQ(1.0f, loaded->skeleton.frames[0].children[0].local.m[3][0]);
	EXPECT_EQ(0.0f, loaded->skeleton.frames[0].children[0].local.m[0][3]);
	EXPECT_EQ(1.0f, loaded->skeleton.frames[0].children[0].local.m[3][3]);
	EXPECT_EQ("wave_set", loaded->animationSets.at("wave").setName);
	EXPECT_EQ(1.0f, loaded->boneKeys.tracks[0].rotationKeys[1].z);
	EXPECT_TRUE(loaded->morph.animations.at("grow").loop);
	EXPECT_EQ(7.0f, loaded->textureAnimation.animations.at("run").end);
	EXPECT_EQ(3u, loaded->materials[0].textureNames.size());
	EXPECT_EQ(4.0f, loaded->materials[0].keySets[0].keys[2][0].extra);
}

TEST(cModel, DeclarationLayoutReadsBack)
{
	cModel model;
	AddQuad(model, 0, 0, 1, 1);
	// A format of -1 says that the declaration describes the vertices. A FLOAT3 at 0 and a FLOAT2
	// at 12 end at byte 20, so the quad's 80 bytes make 4 vertices; the end element is stored and
	// counted too.
	model.vertexFormat = -1;
	model.declaration = { { 0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0 },
		{ 0, 12, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0 }, D3DDECL_END() };
	std::unique_ptr<cModel> loaded = ReadBack(model);
	EXPECT_EQ(3u, loaded->declaration.size());
	EXPECT_EQ(20u, loaded->GetStride());
	EXPECT_EQ(4u, loaded->GetVertexCount());
}

TEST(cModel, DamagedOrInconsistentFilesLoadEmptyWithOneErrorLine)
{
	// A huge allocation fails in a child whose memory is limited; the limit
	// stays with the child.
	RunInChild([] {
		// The count 0x7FFFFFFF below would need about 2 GiB even at one byte per entry, so a
		// reader that allocates before comparing the count with the bytes left fails under this
		// limit.
		LimitMemory(256u << 20);
		// A case changes the model before it is written, or the bytes afterwards; a null function
		// means that step is skipped.
		struct sCase
		{
			const char* what;
			std::function<void(cModel&)> change;
			// Applied to the written bytes.
			std::function<void(tBytes&)> damage;
		};
		// The index count lies after the bounds, the empty name, the format,
		// the vertex byte count and the 80 vertex bytes of one quad.
		const size_t indexCount = 12 + 12 + 4 + 4 + 4 + 80;
		// The index count is at byte 116 and the vertex byte count at 32, after the bounds (24),
		// the empty name (4) and the format (4). The size 0xFFFFFFF0 also tests the end check for
		// overflow: 36 + 0xFFFFFFF0 wraps to 20 in 32 bits, which would look as if it fitted.
		const sCase cases[] = {
			{ "a count past the end", nullptr, [&](tBytes& bytes) { PutU32LE(&bytes[indexCount], 0x7FFFFFFF); } },
			{ "a vertex byte count past the end", nullptr, [&](tBytes& bytes) { PutU32LE(&bytes[32], 0xFFFFFFF0); } },
			{ "frames nested too deep",
				[](cModel& model) {
					model.skeleton.frames.resize(1);
					sModelFrame* frame = &model.skeleton.frames[0];
					// With the top frame the chain is kMaxFrameDepth + 1 frames long. The pointer
					// stays valid because a children vector is not resized again once it has been
					// entered.
					for (int depth = 1; depth <= cModelReader::kMaxFrameDepth; ++depth)
					{
						frame->children.resize(1);
						frame = &frame->children[0];
					}
				},
				nullptr },
			{ "FVF 0: a zero stride", [](cModel& model) { model.vertexFormat = 0; }, nullptr },
			{ "a declaration of no elements", [](cModel& model) { model.vertexFormat = -1; }, nullptr },
			{ "a declaration without its end element",
				[](cModel& model) {
					model.vertexFormat = -1;
					model.declaration = { { 0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0 } };
				},
				nullptr },
			{ "a declaration with no float element",
				[](cModel& model) {
					model.vertexFormat = -1;
					model.declaration = { { 0, 0, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0 }, D3DDECL_END() };
				},
				nullptr },
			{ "an index beyond the vertices", [](cModel& model) { model.indices[5] = 4; }, nullptr },
			{ "a material past the indices", [](cModel& model) { model.materials.push_back(Material(3, 2)); }, nullptr },
		};
		// The last two cases go just past the end: index 4 where the vertices are 0 to 3, and a
		// material of two triangles from index 3, which needs 3 + 6 = 9 indices where there are 6.
		for (const sCase& c : cases)
		{
			cModel model;
			AddQuad(model, 0, 0, 1, 1);
			// A valid material and a morph channel give the file more sections, so IsEmpty can
			// notice data left over from a load that failed late.
			model.materials.push_back(Material(0, 2));
			model.morph.channels.resize(1);
			if (c.change)
				c.change(model);
			tBytes bytes = ModelBytes(model);
			if (c.damage)
				c.damage(bytes);
			ExpectRejected(bytes, c.what);
		}
	});
}

TEST(cModel, EveryTruncationLoadsEmptyWithOneErrorLine)
{
	cModel model;
	FillEverySection(model);
	const tBytes bytes = ModelBytes(model);
	// The full length is left out because it loads. Every shorter one must fail, the empty file
	// included, so no section at the end of the file may be treated as optional.
	for (size_t length = 0; length < bytes.size(); ++length)
		ExpectRejected(tBytes(bytes.begin(), bytes.begin() + length), "cut at " + std::to_string(length));
}

TEST(cModelResource, ModelFilesLoadOnTheFirstReferenceAndUnloadOnTheLast)
{
	cTempFolder folder;
	cModel model;
	AddQuad(model, 0, 0, 1, 1);
	const tBytes bytes = ModelBytes(model);
	cTempFolder::WriteFile(folder.Work() + "/data/Tree.model", std::string(bytes.begin(), bytes.end()));
	// The cut at 40 bytes keeps the 36 bytes up to the vertex data and only 4 of its 80 bytes. The
	// other file is written as "Tree" and asked for as "tree", so the lookup must ignore case.
	cTempFolder::WriteFile(folder.Work() + "/data/broken.model", std::string(bytes.begin(), bytes.begin() + 40));
	// The mount stays with the child's resource manager.
	RunInChild([] {
		RegisterGraphicsResourceTypes();
		cResourceManager::GetInstance()->AddSource("data");

		// Declared outside the block so that it can be examined once the handle is gone: the last
		// release drops the model, while the resource object itself stays.
		cModelResource* tree = nullptr;
		{
			cModelHandle handle("tree");
			tree = handle.GetResource().Get<cModelResource>();
			ASSERT_NE(nullptr, tree);
			EXPECT_STREQ("model", tree->GetTypeName());
			ASSERT_NE(nullptr, handle.GetModel());
			EXPECT_EQ(handle.GetModel(), tree->GetModel());
			EXPECT_EQ(4u, handle.GetModel()->GetVertexCount());
		}
		EXPECT_EQ(nullptr, tree->GetModel()) << "the last release unloads the model";

		testing::internal::CaptureStderr();
		cModelHandle broken("broken");
		cModelHandle missing("missing");
		const std::string log = testing::internal::GetCapturedStderr();
		// The two failures differ for the caller: a damaged file still gives a model object, with
		// no vertices, while an unknown name gives a null model.
		ASSERT_NE(nullptr, broken.GetModel()) << "a damaged file gives an empty model";
		EXPECT_EQ(0u, broken.GetModel()->GetVertexCount());
		EXPECT_EQ(nullptr, missing.GetModel());
		EXPECT_NE(std::string::npos, log.find("model[missing] not found")) << log;
		// The damaged file accounts for the one error, so the "not found" message must not carry
		// the "Error: " prefix.
		EXPECT_EQ(1u, CountErrors(log)) << log;
	});
}
