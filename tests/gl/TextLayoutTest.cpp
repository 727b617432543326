// Text layout on the CPU (SDL_ttf rasterises, no GL or display needed): UTF-8, wrapping,
// alignment, tags and best fit.
#include "engine/render/gl/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace engine;
using namespace engine::gl;

namespace {

// Each row decodes a whole string, so the expected list also fixes how many bytes a bad sequence
// swallows: the overlong pair C0 AF yields one replacement character, not two, while a lead byte
// followed by 'z' yields a replacement and keeps the 'z'.
TEST(TextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        const char* bytes;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"a", {'a'}},
        {"\xC5\xBC\xC3\xB3\xC5\x82", {0x17C, 0xF3, 0x142}},  // żół
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC5", {0xFFFD}},              // cut short
        {"\xC5z", {0xFFFD, 'z'}},        // continuation missing
        {"\x80z", {0xFFFD, 'z'}},        // stray continuation
        {"\xC0\xAF", {0xFFFD}},          // overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},      // surrogate
        {"\xF4\x90\x80\x80", {0xFFFD}},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string_view s = c.bytes;
        std::vector<char32_t> got;
        // The loop header has no increment because NextCodepoint moves i past what it read. For
        // the three bytes E2 82 AC it pushes one code point and i goes from 0 to 3, which ends the
        // loop.
        for (size_t i = 0; i < s.size();) got.push_back(NextCodepoint(s, i));
        EXPECT_EQ(got, c.expected);
    }
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The atlas is a member, so it is already constructed when SetUp asks whether its font
        // loaded. Without the font the case skips instead of failing.
        if (!atlas.ok()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    // Lays text out with the fixture's atlas. Request fields not set here keep their defaults, so
    // tests that need best fit or plain text build their own request.
    TextLayoutResult Lay(std::string_view text, Rect rect, TextAnchor a = TextAnchor::UpperLeft,
                         int size = 20) {
        TextLayoutRequest r;
        r.text = text;
        r.fontSize = size;
        r.alignment = a;
        r.rect = rect;
        return LayoutText(atlas, r);
    }
    GlyphAtlas atlas;
};

// The union of the glyph quads. The starting values are inverted so that the first glyph replaces
// all four; with no glyphs the result is a meaningless rectangle of negative size, so pass text
// that has visible characters.
Rect Ink(const TextLayoutResult& r) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const LaidGlyph& g : r.glyphs) {
        x0 = std::min(x0, g.quad.xMin()), y0 = std::min(y0, g.quad.yMin());
        x1 = std::max(x1, g.quad.xMax()), y1 = std::max(y1, g.quad.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(LayoutTest, WrapsAtSpacesAndKeepsExplicitBreaks) {
    // The word's own width serves as the unit for the limits below, so the test holds whatever the
    // font's metrics are. A line of 1.5 words takes one word but not two.
    const float oneWord = Lay("speedway", {0, 0, 1000, 100}).width;
    // Room for one word a line: three lines.
    const TextLayoutResult wrapped = Lay("speedway speedway speedway", {0, 0, oneWord * 1.5f, 300});
    EXPECT_EQ(wrapped.lines, 3);
    EXPECT_LE(wrapped.width, oneWord * 1.5f);
    EXPECT_EQ(wrapped.glyphs.size(), 24u);  // spaces have no ink
    // Three breaks make four lines: "a", "b", an empty one and "c". The empty line counts although
    // it has no glyphs.
    EXPECT_EQ(Lay("a\nb\n\nc", {0, 0, 1000, 300}).lines, 4);
    // A word longer than the line breaks between letters rather than overflowing.
    const TextLayoutResult split = Lay("speedwayspeedway", {0, 0, oneWord * 0.6f, 300});
    // Sixteen letters are about two word widths, and 2 / 0.6 is about 3.3 lines, so three is a
    // cautious lower bound.
    EXPECT_GE(split.lines, 3);
    EXPECT_LE(Ink(split).xMax(), oneWord * 0.6f + 1.0f);
    // No width: one line however long.
    EXPECT_EQ(Lay("speedway speedway speedway", {0, 0, 0, 0}).lines, 1);
}

TEST_F(LayoutTest, AlignmentPutsTheBlockAtTheRectangle) {
    // Centred on the origin, so the expected values are easy to read: edges at -100 and 100
    // across, -50 and 50 up, and 0 for the middle.
    const Rect rect{-100, -50, 200, 100};
    struct Case {
        TextAnchor a;
        float x;  // expected ink edge or centre
        int col;
        int row;
    };
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, -100, 0, 0}, Case{TextAnchor::MiddleCenter, 0, 1, 1},
          Case{TextAnchor::LowerRight, 100, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.a));
        const Rect ink = Ink(Lay("Tor", rect, c.a));
        // Compares the edge or centre that the alignment pins down. Rows count from the top while
        // y grows upwards, so row 0 uses yMax.
        const float x = c.col == 0 ? ink.xMin() : c.col == 1 ? ink.center().x : ink.xMax();
        EXPECT_NEAR(x, c.x, 3.0f);
        const float y = c.row == 0 ? ink.yMax() : c.row == 1 ? ink.center().y : ink.yMin();
        const float want = c.row == 0 ? rect.yMax() : c.row == 1 ? 0.0f : rect.yMin();
        EXPECT_NEAR(y, want, 6.0f);
    }
}

TEST_F(LayoutTest, RichTextTagsStyleAndVanishUnknownTagsStay) {
    const TextLayoutResult tagged =
        Lay("<b>A</b><color=#00ff00>B</color><size=40>C</size>", {0, 0, 500, 100});
    // One glyph for each letter shows that the tags themselves produce none. It must be an
    // assertion that stops the test, since the lines below index the glyphs.
    ASSERT_EQ(tagged.glyphs.size(), 3u);
    EXPECT_FALSE(tagged.glyphs[0].hasColor);
    EXPECT_TRUE(tagged.glyphs[1].hasColor);
    EXPECT_EQ(tagged.glyphs[1].color.g, 1.0f);
    EXPECT_EQ(tagged.glyphs[1].color.r, 0.0f);
    // C is laid out at 40 against the default 20 passed by Lay, so it should be about twice as
    // tall as B. The factor 1.5 leaves room for rounding and for the letters' different shapes.
    EXPECT_GT(tagged.glyphs[2].quad.height, tagged.glyphs[1].quad.height * 1.5f);
    EXPECT_EQ(Lay("<x>", {0, 0, 500, 100}).glyphs.size(), 3u);  // not a tag we know: shown
    TextLayoutRequest plain;
    plain.text = "<b>A</b>";
    plain.richText = false;
    plain.rect = {0, 0, 500, 100};
    // With rich text off every character is shown: three for the opening tag, one for the letter
    // and four for the closing tag.
    EXPECT_EQ(LayoutText(atlas, plain).glyphs.size(), 8u);
}

TEST_F(LayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextLayoutRequest r;
    r.text = "Speedway riders race four laps";
    r.rect = {0, 0, 200, 60};
    r.bestFit = true;
    r.minSize = 6;
    r.maxSize = 80;
    const TextLayoutResult fit = LayoutText(atlas, r);
    EXPECT_LE(fit.height, 60.0f);
    EXPECT_LE(fit.width, 200.0f);
    // Strictly between the limits, so the size was found by fitting and is not just the minimum or
    // maximum handed back.
    EXPECT_GT(fit.fontSize, 6);
    EXPECT_LT(fit.fontSize, 80);
    r.bestFit = false;
    // The other half of "largest": the chosen size plus one, laid out without best fit, must break
    // the height or the width limit.
    r.fontSize = fit.fontSize + 1;
    const TextLayoutResult bigger = LayoutText(atlas, r);
    EXPECT_TRUE(bigger.height > 60.0f || bigger.width > 200.0f) << "one size up no longer fits";
}

// A box tall enough for two lines of a number: best fit shrinks the number onto one line
// rather than splitting its digits, and the words of a sentence still wrap at spaces.
TEST_F(LayoutTest, BestFitKeepsWordsWhole) {
    TextLayoutRequest r;
    r.rect = {0, 0, 120, 76};
    r.bestFit = true;
    r.minSize = 10;
    r.maxSize = 50;
    r.text = "1000259";
    const TextLayoutResult number = LayoutText(atlas, r);
    EXPECT_EQ(number.lines, 1);
    EXPECT_LE(number.width, 120.0f);
    r.text = "four laps";
    EXPECT_EQ(LayoutText(atlas, r).lines, 2) << "a sentence wraps at its space at the larger size";
}

}  // namespace

namespace {

// The atlas starts low and grows upwards as glyphs need room: a glyph keeps its place and
// its ink, and only a full atlas at its greatest height empties (a new generation).
TEST_F(LayoutTest, AtlasGrowsKeepingItsGlyphsInPlace) {
    EXPECT_EQ(atlas.height(), GlyphAtlas::kStartHeight);
    const GlyphInfo first = atlas.Glyph(FaceStyle::Regular, 32, U'A');
    const std::vector<uint8_t> ink = atlas.Bitmap(first);
    ASSERT_FALSE(ink.empty());
    const uint64_t generation = atlas.generation();
    for (int size = 120; size <= 256 && atlas.height() == GlyphAtlas::kStartHeight; size += 8)
        for (char32_t c = U'B'; c <= U'Z'; ++c) atlas.Glyph(FaceStyle::Bold, size, c);
    EXPECT_GT(atlas.height(), GlyphAtlas::kStartHeight);
    EXPECT_LE(atlas.height(), GlyphAtlas::kSize);
    const GlyphInfo again = atlas.Glyph(FaceStyle::Regular, 32, U'A');
    EXPECT_EQ(again.atlasX, first.atlasX);
    EXPECT_EQ(again.atlasY, first.atlasY);
    EXPECT_EQ(atlas.Bitmap(again), ink);
    atlas.BeginFrame();
    EXPECT_EQ(atlas.generation(), generation) << "growing is not emptying";
}

// One font is open per file and slant, set to each size in turn: glyphs, metrics and kerning
// asked for with the sizes interleaved are those of an atlas that only ever saw that size, and
// dozens of sizes open no more fonts than one does.
TEST_F(LayoutTest, SizesTakenInTurnsMatchAFreshFontOfEachSize) {
    struct Ask {
        FaceStyle style;
        int size;
        char32_t cp;
    };
    const Ask asks[] = {{FaceStyle::Regular, 14, U'g'},  {FaceStyle::Regular, 40, U'g'},
                        {FaceStyle::Bold, 22, U'W'},     {FaceStyle::Regular, 14, U'W'},
                        {FaceStyle::Italic, 30, U'f'},   {FaceStyle::BoldItalic, 30, U'f'},
                        {FaceStyle::Regular, 300, U'Q'}, {FaceStyle::Bold, 9, U'ł'}};
    for (int round = 0; round < 2; ++round)
        for (const Ask& a : asks) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(a.style) << " " << a.size << " "
                                              << static_cast<uint32_t>(a.cp) << " round " << round);
            GlyphAtlas fresh;
            const GlyphInfo want = fresh.Glyph(a.style, a.size, a.cp);
            const GlyphInfo got = atlas.Glyph(a.style, a.size, a.cp);
            EXPECT_EQ(got.width, want.width);
            EXPECT_EQ(got.height, want.height);
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.advance, want.advance);
            EXPECT_EQ(atlas.Bitmap(got), fresh.Bitmap(want));
            const FaceMetrics wm = fresh.Metrics(a.style, a.size), gm = atlas.Metrics(a.style, a.size);
            EXPECT_EQ(gm.ascent, wm.ascent);
            EXPECT_EQ(gm.descent, wm.descent);
            EXPECT_EQ(gm.lineSkip, wm.lineSkip);
            EXPECT_EQ(atlas.Kerning(a.style, a.size, U'A', U'V'), fresh.Kerning(a.style, a.size, U'A', U'V'));
        }
    EXPECT_NE(atlas.Kerning(FaceStyle::Regular, 40, U'A', U'V'), 0) << "DejaVu kerns A and V";
    for (int size = 8; size <= 96; size += 4) atlas.Glyph(FaceStyle::Regular, size, U'e');
    EXPECT_LE(atlas.openFonts(), 5) << "regular, bold, their slanted forms and the fallback";
}

// Characters the regular face lacks come from the fallback face: two different CJK
// characters get two different glyphs, where the missing-glyph box would be the same twice.
TEST_F(LayoutTest, PolishMarksAndCjkHaveGlyphsOfTheirOwn) {
    // Returns the rasterised pixels of a character at size 32, so the comparisons below are about
    // what is drawn and not about glyph identifiers.
    auto bitmap = [this](char32_t cp) {
        return atlas.Bitmap(atlas.Glyph(FaceStyle::Regular, 32, cp));
    };
    const auto missing = bitmap(0xE000);  // private use: no font has it
    // An empty reference would make the inequalities below pass for any glyph that has pixels, so
    // it has to hold a real box first.
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(bitmap(0xE001), missing) << "the missing-glyph box";
    for (char32_t cp : {U'ą', U'ć', U'ę', U'ł', U'ń', U'ó', U'ś', U'ź', U'ż', U'Ł', U'Ż'}) {
        SCOPED_TRACE(static_cast<uint32_t>(cp));
        EXPECT_NE(bitmap(cp), missing);
    }
    // Checked only after the Polish letters, so those are still tested on a machine that lacks the
    // fallback font.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"))
        GTEST_SKIP() << "fonts-droid-fallback is not installed";
    EXPECT_NE(bitmap(U'中'), missing);
    EXPECT_NE(bitmap(U'中'), bitmap(U'文'));
}

}  // namespace
