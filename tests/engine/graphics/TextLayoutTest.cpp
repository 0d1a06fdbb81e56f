/*
 * Checks the text layout code against a small made-up font, so that expected positions can be
 * worked out by hand. The fixture builds the font, lays a string out into its own vertex memory
 * and reads the quads back as left edges, lower edges or lines of characters. Most tests follow
 * that path and compare the quads and the measured bounds, which need not agree: bounds follow the
 * pen, quads the ink. Y grows upwards, so the last line has the lowest y. Tokenizing and the
 * offset of a finished block are tested without the font.
 */
#include "engine/graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A font whose printable glyphs are 5 texels wide with half a unit of
// offset on each side (advance 6), 10 units high, space 3, on a 256 by 64
// texture. Glyph 0 (the stand-in for codes beyond the table) advances 4.
class TextLayoutTest : public ::testing::Test
{
protected:
	TextLayoutTest() : m_glyphs(128)
	{
		// The left texel equals the character code, which lets DrawnLines turn a texture
		// coordinate back into a character. The rectangles overlap on the texture, but these tests
		// only compare coordinates.
		for (int code = 33; code < 127; ++code)
			m_glyphs[code] = sGlyph{code, 10, code + 5, 20, 0.5f, 0.5f};
		m_glyphs[0] = sGlyph{0, 0, 4, 10, 0.0f, 0.0f};
		// The tab's own glyph is 7 wide without offsets and starts at texel 200, away from the
		// left texels of the printable glyphs, so its quad can be recognised.
		m_glyphs[9] = sGlyph{200, 30, 207, 40, 0.0f, 0.0f};
		// The face holds a pointer to the fixture's vector, so a test that resizes the vector
		// changes the table the layout sees.
		m_face.glyphs = &m_glyphs;
		m_face.lineHeight = 10;
		m_face.spaceWidth = 3;
		m_face.scale = 1.0f;
		m_face.textureWidth = 256.0f;
		m_face.textureHeight = 64.0f;
	}

	// Lays the text out into fresh vertex memory.
	const sTextLayout& Layout(const std::wstring& text, int options, int boxWidth = 1000, int alignment = 0)
	{
		// Room for 100 quads. Refilling with -1 on each call keeps an earlier layout's quads from
		// passing as new ones.
		m_vertices.assign(400, sTextVertex{-1, -1, -1, -1, -1});
		m_layout = sTextLayout();
		m_layout.vertices = m_vertices.data();
		m_layout.vertexCapacity = static_cast<uint32_t>(m_vertices.size());
		m_layout.alignment = alignment;
		RECT box{0, 0, boxWidth, 50};
		LayoutTextWithFace(m_face, box, m_layout, text.c_str(), options);
		// The reference is to the fixture's one layout, so the next call changes what an earlier
		// result shows.
		return m_layout;
	}

	// The left x of the quads in order.
	std::vector<float> QuadLefts() const
	{
		std::vector<float> lefts;
		// Each quad is four vertices, and the first is its lower left corner.
		for (int i = 0; i < m_layout.vertexCount; i += 4)
			lefts.push_back(m_vertices[i].x);
		return lefts;
	}

	// The lower edge y of the quads in order.
	std::vector<float> QuadBottoms() const
	{
		std::vector<float> bottoms;
		for (int i = 0; i < m_layout.vertexCount; i += 4)
			bottoms.push_back(m_vertices[i].y);
		return bottoms;
	}

	// The characters drawn on each line, top line first, read back from the
	// quads' texture coordinates; a gap wider than the glyphs' offsets
	// reads as one blank.
	std::vector<std::wstring> DrawnLines() const
	{
		std::vector<std::wstring> lines;
		float lineBottom = 0.0f;
		float previousRight = 0.0f;
		for (int i = 0; i < m_layout.vertexCount; i += 4)
		{
			const sTextVertex* quad = &m_vertices[size_t(i)];
			// Quads come in text order, so a changed lower edge means a new line. An empty line
			// has no quads and does not appear in the result.
			if (lines.empty() || quad[0].y != lineBottom)
			{
				lines.emplace_back();
				lineBottom = quad[0].y;
			}
			else if (quad[0].x > previousRight + 1.0f)
				lines.back() += L' ';
			// Undoes the division by the texture width: 'A' has u = 65/256, which gives 65 again.
			// The added half guards against rounding down.
			lines.back() += wchar_t(quad[0].u * m_face.textureWidth + 0.5f);
			// Vertex 2 is on the right edge. Neighbouring glyphs are exactly 1 apart (5.5 to 6.5),
			// which is not over the limit; with a blank between them the gap is 4 (5.5 to 9.5).
			previousRight = quad[2].x;
		}
		return lines;
	}

	std::vector<sGlyph> m_glyphs;
	sFontFace m_face;
	std::vector<sTextVertex> m_vertices;
	sTextLayout m_layout;
};

TEST(TextTokenTest, SplitsWordsBlanksAndEachNewlineCharacter)
{
	std::wstring text = L"ab \t c\r\nd\t";
	std::vector<sTextToken> tokens;
	Tokenize(text.c_str(), tokens);
	struct
	{
		bool newline;
		bool blank;
		size_t start;
		uint32_t length;
	} expected[] = {{false, false, 0, 2}, {false, true, 2, 3}, {false, false, 5, 1}, {true, false, 6, 1},
		{true, false, 7, 1}, {false, false, 8, 1}, {false, true, 9, 1}};
	// Stops here on a wrong count, because the loop below indexes both lists with the same i.
	ASSERT_EQ(std::size(expected), tokens.size());
	for (size_t i = 0; i < tokens.size(); ++i)
	{
		EXPECT_EQ(expected[i].newline, tokens[i].newline) << i;
		EXPECT_EQ(expected[i].blank, tokens[i].blank) << i;
		// Compares addresses, not text: a token points into the caller's string, which must
		// therefore outlive it.
		EXPECT_EQ(text.c_str() + expected[i].start, tokens[i].start) << i;
		EXPECT_EQ(expected[i].length, tokens[i].length) << i;
	}
	sTextToken token;
	EXPECT_FALSE(NextToken(L"", token));
	EXPECT_FALSE(NextToken(nullptr, token));
}

TEST_F(TextLayoutTest, SingleLineQuadsCoordinatesAndBounds)
{
	const sTextLayout& layout = Layout(L"A B", TextSingleLine);
	ASSERT_EQ(8, layout.vertexCount);
	// 'A' from 0.5 to 5.5, pen 6, space to 9, 'B' from 9.5 to 14.5, pen 15.
	const sTextVertex* v = m_vertices.data();
	// 'A' is code 65, so its texels run from 65 to 70 across and from 10 to 20 down.
	float u0 = 65.0f / 256.0f, u1 = 70.0f / 256.0f, vTop = 10.0f / 64.0f, vBottom = 20.0f / 64.0f;
	// The corners run lower left, upper left, upper right, lower right. Texture rows count
	// downwards while y counts upwards, so the lower corners take the larger v.
	EXPECT_FLOAT_EQ(0.5f, v[0].x);
	EXPECT_FLOAT_EQ(0.0f, v[0].y);
	EXPECT_FLOAT_EQ(u0, v[0].u);
	EXPECT_FLOAT_EQ(vBottom, v[0].v);
	EXPECT_FLOAT_EQ(0.5f, v[1].x);
	EXPECT_FLOAT_EQ(10.0f, v[1].y);
	EXPECT_FLOAT_EQ(vTop, v[1].v);
	EXPECT_FLOAT_EQ(5.5f, v[2].x);
	EXPECT_FLOAT_EQ(10.0f, v[2].y);
	EXPECT_FLOAT_EQ(u1, v[2].u);
	EXPECT_FLOAT_EQ(5.5f, v[3].x);
	EXPECT_FLOAT_EQ(0.0f, v[3].y);
	EXPECT_FLOAT_EQ(vBottom, v[3].v);
	EXPECT_FLOAT_EQ(9.5f, v[4].x);
	// The bounds end at the pen, 15, and not at the ink of 'B', 14.5; likewise they begin at 0 and
	// not at 0.5.
	EXPECT_FLOAT_EQ(15.0f, layout.bounds.max.x);
	EXPECT_FLOAT_EQ(10.0f, layout.bounds.max.y);
	EXPECT_FLOAT_EQ(0.0f, layout.bounds.min.x);
	EXPECT_FLOAT_EQ(0.0f, layout.lineHeight) << "single-line layouts leave the line height alone";
}

TEST_F(TextLayoutTest, SingleLineDrawsTabGlyphAndSkipsCodesBeyondTheTable)
{
	Layout(std::wstring(L"A\t") + wchar_t(300) + L"B", TextSingleLine);
	// 'A' to 6, tab glyph 9 (7 wide) from 6 to 13, code 300 nothing, 'B' at 13.5.
	EXPECT_EQ((std::vector<float>{0.5f, 6.0f, 13.5f}), QuadLefts());
	EXPECT_FLOAT_EQ(200.0f / 256.0f, m_vertices[4].u);
}

TEST_F(TextLayoutTest, LineBreaksStackLinesFromTheTop)
{
	// Carriage return and line feed each end a line, so the text takes three lines of 10, with
	// lower edges at 20, 10 and 0.
	const sTextLayout& layout = Layout(L"A\r\nB", 0);
	EXPECT_EQ((std::vector<float>{20.0f, 0.0f}), QuadBottoms()) << "three lines: A, an empty one, B";
	EXPECT_FLOAT_EQ(30.0f, layout.bounds.max.y);
	EXPECT_FLOAT_EQ(10.0f, layout.lineHeight);
	EXPECT_FLOAT_EQ(21.0f / 64.0f, m_vertices[0].v) << "multi-line quads end one texel row lower";
	EXPECT_FLOAT_EQ(6.0f, layout.bounds.max.x);
	EXPECT_FLOAT_EQ(0.0f, layout.bounds.min.x);
}

TEST_F(TextLayoutTest, WordWrapIsStrict)
{
	// "AA" 12, blank 3, "BB" 12: the whole text is 27 wide.
	struct
	{
		int boxWidth;
		std::vector<float> bottoms;
	} cases[] = {
		{28, {0, 0, 0, 0}},
		{27, {10, 10, 0, 0}},
		{14, {10, 10, 0, 0}},
	};
	// The 27 wide text wraps in a box of 27 and stays on one line only in 28: a word joins a line
	// that already has text only if the result is narrower than the box.
	for (const auto& c : cases)
	{
		Layout(L"AA BB", 0, c.boxWidth);
		EXPECT_EQ(c.bottoms, QuadBottoms()) << "box " << c.boxWidth;
	}
	Layout(L"AA BB", 0, 13);
	EXPECT_EQ((std::vector<float>{10, 10, 0, 0}), QuadBottoms()) << "the blank is dropped at the break";
	// Vertex 8 begins the third quad, the first 'B'. At 0.5 it shows that the blank's 3 units were
	// not carried over.
	EXPECT_FLOAT_EQ(0.5f, m_vertices[8].x) << "the second line starts at the left edge";
}

TEST_F(TextLayoutTest, AlignmentOfEachLineInTheBox)
{
	struct
	{
		int alignment;
		float firstX;
	} cases[] = {{TextAlignLeft, 0.5f}, {TextAlignRight, 100 - 12 + 0.5f}, {TextAlignCentre, 44 + 0.5f}};
	for (const auto& c : cases)
	{
		const sTextLayout& layout = Layout(L"AA", 0, 100, c.alignment);
		EXPECT_FLOAT_EQ(c.firstX, m_vertices[0].x) << c.alignment;
		// The bounds begin where the line begins, without the glyph's half unit of offset: 0, 88
		// or 44.
		EXPECT_FLOAT_EQ(c.firstX - 0.5f, layout.bounds.min.x) << c.alignment;
	}
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxIsBrokenInsideItAndNoLinePassesTheBox)
{
	// Every glyph advances 6 (ink from 0.5 to 5.5); a blank is 3 wide.
	std::wstring smile = std::wstring(L"AA") + wchar_t(0xD83D) + wchar_t(0xDE00) + L"AA";
	struct
	{
		const char* what;
		std::wstring text;
		int boxWidth;
		std::vector<std::wstring> lines;
	} cases[] = {
		{"a path after its last '/' that fits", L"Saved in /home/ann/games", 57, {L"Saved in", L"/home/", L"ann/games"}},
		{"a path piece by piece", L"/usr/share/games/zv2 ok", 50, {L"/usr/", L"share/", L"games/", L"zv2 ok"}},
		{"other punctuation", L"one,two-three.four", 60, {L"one,two-", L"three.four"}},
		{"between letters without punctuation", L"Wolfgangsen", 40, {L"Wolfga", L"ngsen"}},
		{"between letters when the punctuation comes too late", L"abcdefgh/ij", 40, {L"abcdef", L"gh/ij"}},
		{"a surrogate pair kept whole (measured, not drawn)", smile, 18, {L"AA", L"A", L"A"}},
		{"a word as wide as the box, whole", L"Wolfgangsen", 66, {L"Wolfgangsen"}},
		{"text that fits as ever", L"AA BB", 27, {L"AA", L"BB"}},
	};
	// The longest piece that fits is cut back to just after its last punctuation mark. In a box of
	// 50, eight characters (48) fit, so "/usr/sha" becomes "/usr/". Without a mark the cut falls
	// after the last letter that fits: six letters (36) in 40. Each half of the surrogate pair
	// measures 4 as glyph 0, so "AA" and the pair need 20, more than 18, and the pair moves down
	// whole.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The alignment moves lines but must not change where they break, so the expected lines
		// are the same for all three.
		for (int alignment : {TextAlignLeft, TextAlignRight, TextAlignCentre})
		{
			const sTextLayout& layout = Layout(c.text, 0, c.boxWidth, alignment);
			EXPECT_EQ(c.lines, DrawnLines()) << alignment;
			EXPECT_GE(layout.bounds.min.x, 0.0f) << alignment;
			EXPECT_LE(layout.bounds.max.x, float(c.boxWidth)) << alignment;
			// Looks only at the vertices in use; the unused ones still hold -1 and would fail the
			// check.
			auto [left, right] = std::minmax_element(m_vertices.begin(), m_vertices.begin() + layout.vertexCount,
				[](const sTextVertex& a, const sTextVertex& b) { return a.x < b.x; });
			EXPECT_TRUE(left->x >= 0.0f && right->x <= float(c.boxWidth))
				<< alignment << ": glyphs from " << left->x << " to " << right->x;
		}
	}
}

TEST_F(TextLayoutTest, LinesAroundABrokenWordKeepTheirAlignment)
{
	// "AB " 15, "/home/" 36, "ann/games" 54, "CD" 12 in a box 57 wide.
	struct
	{
		int alignment;
		std::vector<float> lineStarts;
	} cases[] = {
		{TextAlignLeft, {0, 0, 0, 0}},
		{TextAlignRight, {42, 21, 3, 45}},
		{TextAlignCentre, {21, 10.5f, 1.5f, 22.5f}},
	};
	// Must equal the box that Layout builds for a width of 57, since the offset below is computed
	// from it.
	RECT box{0, 0, 57, 50};
	// The first line keeps its blank and measures 15, so right-aligned it starts at 57 - 15 = 42
	// and centred at 21.
	for (const auto& c : cases)
	{
		const sTextLayout& layout = Layout(L"AB /home/ann/games CD", 0, 57, c.alignment);
		ASSERT_EQ((std::vector<std::wstring>{L"AB", L"/home/", L"ann/games", L"CD"}), DrawnLines());
		std::vector<float> starts;
		// Indexes of the first glyph on each line: blanks have no quad, so "AB" takes 0 and 1,
		// "/home/" 2 to 7, "ann/games" 8 to 16, and "CD" starts at 17.
		for (size_t glyph : {0u, 2u, 8u, 17u})
			starts.push_back(m_vertices[glyph * 4].x - 0.5f);
		EXPECT_EQ(c.lineStarts, starts) << c.alignment;
		EXPECT_FLOAT_EQ(0.0f, GetAlignmentOffset(layout, box).x) << "the block stands where it was laid out";
	}
}

TEST_F(TextLayoutTest, BoxNarrowerThanAGlyphTakesOneCharacterALine)
{
	// At least one character goes on each line even when none fits, so the layout still advances
	// through the text. Centred lines then overhang both sides: (4 - 6) / 2 = -1, and -8 for the
	// width of -10.
	for (int boxWidth : {4, 0, -10})
	{
		const sTextLayout& layout = Layout(L"AB CD", 0, boxWidth, TextAlignCentre);
		EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"C", L"D"}), DrawnLines()) << boxWidth;
		EXPECT_FLOAT_EQ((float(boxWidth) - 6) * 0.5f, layout.bounds.min.x) << "each glyph centred: " << boxWidth;
	}
	const sTextLayout& cut = Layout(L"ABC", TextEllipsis, 4);
	EXPECT_EQ((std::vector<float>{0.5f, 6.5f, 12.5f, 18.5f}), QuadLefts()) << "one letter, then the cut";
	EXPECT_FLOAT_EQ(10.0f, cut.bounds.max.y);
}

TEST_F(TextLayoutTest, EllipsisCutsAtTheFirstBreak)
{
	const sTextLayout& layout = Layout(L"AA BB", TextEllipsis, 27);
	// "AA", the blank (to 15), then three dots.
	EXPECT_EQ((std::vector<float>{0.5f, 6.5f, 15.5f, 21.5f, 27.5f}), QuadLefts());
	EXPECT_EQ((std::vector<float>{0, 0, 0, 0, 0}), QuadBottoms());
	// Vertex 8 begins the third quad, the first dot, code 46.
	EXPECT_FLOAT_EQ(46.0f / 256.0f, m_vertices[8].u);
	EXPECT_FLOAT_EQ(10.0f, layout.bounds.max.y);
	// The three dots add 18 to the 15 before them and reach past the box of 27; they are not
	// fitted into it.
	EXPECT_FLOAT_EQ(33.0f, layout.bounds.max.x);

	Layout(L"A\nB", TextEllipsis, 100);
	EXPECT_EQ((std::vector<float>{0.5f, 6.5f, 12.5f, 18.5f}), QuadLefts()) << "a newline cuts too";

	Layout(L"AA", TextEllipsis, 100);
	EXPECT_EQ(8, m_layout.vertexCount) << "a text that fits is not cut";
}

TEST_F(TextLayoutTest, EllipsisDoesNotWidenTheLineForAlignment)
{
	Layout(L"AA BB", TextEllipsis, 27, TextAlignRight);
	// Line width 15 ("AA" and the blank): starts at 12.
	EXPECT_FLOAT_EQ(12.5f, m_vertices[0].x);
}

TEST_F(TextLayoutTest, CodeBeyondTheTableIsMeasuredAsGlyphZeroButNotDrawn)
{
	std::wstring text = std::wstring(L"A") + wchar_t(300) + L"B";
	Layout(text, 0, 100, TextAlignRight);
	// Measured 6 + 4 + 6 = 16, so the line starts at 84; drawn without the 4.
	EXPECT_EQ((std::vector<float>{84.5f, 90.5f}), QuadLefts());
	// The bounds follow the drawn pen, 84 + 6 + 6 = 96, and so end 4 short of the box.
	EXPECT_FLOAT_EQ(96.0f, m_layout.bounds.max.x);
}

TEST_F(TextLayoutTest, ScaleWidensGlyphsAndLinesButNotOffsetsOrSpaces)
{
	m_face.scale = 2.0f;
	const sTextLayout& layout = Layout(L"A A", TextSingleLine);
	// 'A' from 0.5 to 10.5, pen 11, space to 14, 'A' at 14.5.
	EXPECT_EQ((std::vector<float>{0.5f, 14.5f}), QuadLefts());
	EXPECT_FLOAT_EQ(10.5f, m_vertices[2].x);
	EXPECT_FLOAT_EQ(20.0f, layout.bounds.max.y);
}

TEST_F(TextLayoutTest, ShortOrEmptyGlyphTablesReadAsEmptyGlyphs)
{
	std::wstring text = L"AA BB\nCC";
	for (size_t size : {size_t(0), size_t(10)})
	{
		// The size of 0 comes first, so growing to 10 adds fresh empty entries; the constructor's
		// glyph 0 does not come back.
		m_glyphs.resize(size);
		for (int options : {0, int(TextEllipsis), int(TextSingleLine)})
		{
			const sTextLayout& layout = Layout(text, options, 5);
			EXPECT_EQ(0, layout.vertexCount) << size << " " << options;
			EXPECT_FLOAT_EQ(0.0f, layout.bounds.min.y);
		}
	}
	m_face.glyphs = nullptr;
	EXPECT_EQ(0, Layout(text, 0).vertexCount);
}

TEST_F(TextLayoutTest, VerticesBeyondTheCapacityAreNotWritten)
{
	// One vertex more than the stated capacity, as a marker. Layout() is bypassed because it
	// always offers all its vertices.
	m_vertices.assign(9, sTextVertex{-1, -1, -1, -1, -1});
	m_layout = sTextLayout();
	m_layout.vertices = m_vertices.data();
	m_layout.vertexCapacity = 8;
	RECT box{0, 0, 100, 50};
	LayoutTextWithFace(m_face, box, m_layout, L"ABC", 0);
	// "ABC" needs 12 vertices; the count reports the 8 written.
	EXPECT_EQ(8, m_layout.vertexCount);
	EXPECT_FLOAT_EQ(-1.0f, m_vertices[8].x);
	EXPECT_FLOAT_EQ(18.0f, m_layout.bounds.max.x) << "the bounds still measure the whole text";
}

TEST(TextAlignmentTest, OffsetsByFlags)
{
	sTextLayout layout;
	// A left edge other than 0 tells the rules apart: right alignment uses the edge at 42,
	// centring uses the width of 40 and then takes off the 2.
	layout.bounds.min = cVector3d(2.0f, 0.0f, 0.0f);
	layout.bounds.max = cVector3d(42.0f, 30.0f, 0.0f);
	// The odd height shows that the middle is rounded down to 384 before half the block is taken
	// off, giving 369 and not 369.5.
	RECT rectangle{0, 0, 1024, 769};
	struct
	{
		int alignment;
		float x;
		float y;
	} cases[] = {
		{0, 0, 0},
		{TextAlignRight, 1024 - 42, 0},
		{TextAlignCentre, (1024 - 40) * 0.5f - 2, 0},
		{3, 0, 0},
		{TextAlignTop, 0, 769 - 30},
		{TextAlignMiddle, 0, 384 - 15},
		{8, 0, 0},
		{TextAlignRight | TextAlignTop, 1024 - 42, 769 - 30},
	};
	// The values 3 and 8 match no rule and move nothing. Horizontal and vertical flags work
	// independently, as the last case shows.
	for (const auto& c : cases)
	{
		layout.alignment = c.alignment;
		cVector3d offset = GetAlignmentOffset(layout, rectangle);
		EXPECT_FLOAT_EQ(c.x, offset.x) << c.alignment;
		EXPECT_FLOAT_EQ(c.y, offset.y) << c.alignment;
		EXPECT_FLOAT_EQ(0.0f, offset.z);
	}
}
}
