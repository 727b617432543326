// The UI pass over the world: images at their rectangles, fills, canvas groups, sorting,
// the canvas scaler, and text through the glyph atlas.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

using UiRenderTest = GlTest;

// The canvas is a root object, since no parent is passed. The caller gets its RectTransform rather
// than the Canvas, because that is what Place and MakeImage take as a parent.
RectTransform& MakeCanvas(int sortingOrder = 0) {
    RectTransform& rt = RectTransform::Create("Canvas");
    rt.gameObject().AddComponent<Canvas>().sortingOrder = sortingOrder;
    return rt;
}

// An element with its lower-left corner at `corner` (screen pixels on an unscaled canvas).
RectTransform& Place(const char* name, RectTransform& parent, Vector2 corner, Vector2 size) {
    // With both anchors and the pivot on the lower-left corner, the anchored position is the
    // element's own lower-left corner and the size delta is its full size. A corner of (20, 30)
    // with a size of (60, 60) covers x 20..80, y 30..90. Anchors set apart would add the parent's
    // size to it.
    RectTransform& rt = RectTransform::Create(name, &parent.transform());
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.SetAnchoredPosition(corner);
    rt.SetSizeDelta(size);
    return rt;
}

Image& MakeImage(RectTransform& parent, Vector2 corner, Vector2 size, Color c) {
    Image& img = Place("Image", parent, corner, size).gameObject().AddComponent<Image>();
    img.color = c;
    return img;
}

// Left half red, right half green; or bottom half red, top half green.
std::shared_ptr<Sprite> SplitSprite(bool vertical, int w = 40, int h = 40) {
    auto t = Texture2D::Create(w, h);
    // Point filtering keeps the border between the halves hard when the sprite is stretched, as
    // when 40 texels are spread over 60 pixels.
    t->filterMode = FilterMode::Point;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, (vertical ? y < h / 2 : x < w / 2) ? Color::red() : Color::green());
    t->Apply();
    return Sprite::Create(t);
}

TEST_F(UiRenderTest, ImagesShowAtTheirRectangles) {
    // Yellow also works as a tint for the sprite cases: multiplied by (1, 1, 0), pure red stays
    // red and pure green stays green, so the probes can expect the sprite's own colours.
    const Color yellow{1, 1, 0, 1};
    struct Probe {
        Vector2 at;
        Color expected;
    };
    struct Case {
        const char* name;
        std::function<void(Image&)> setUp;  // on an image covering x 20..80, y 30..90
        std::vector<Probe> probes;
    };
    // A group alpha of 0.5 over the cleared background should give the midpoint of the two
    // colours.
    const Color half = Color::Lerp(kBackground, yellow, 0.5f);
    const Case cases[] = {
        {"plain colour, y up from the bottom",
         [](Image&) {},
         {{{50, 60}, yellow},
          {{22, 32}, yellow},
          {{10, 60}, kBackground},
          {{50, 95}, kBackground},
          {{50, 25}, kBackground},
          {{85, 60}, kBackground}}},
        {"canvas group alpha",
         [](Image& img) { img.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f; },
         {{{50, 60}, half}}},
        {"sprite across",
         [](Image& img) { img.sprite = SplitSprite(false); },
         {{{30, 60}, Color::red()}, {{70, 60}, Color::green()}}},
        {"sprite upwards",
         [](Image& img) { img.sprite = SplitSprite(true); },
         {{{50, 40}, Color::red()}, {{50, 80}, Color::green()}}},
        {"preserve aspect: a wide sprite keeps to the bottom band (pivot at the bottom)",
         [](Image& img) {
             // A 60x30 sprite has an aspect of 2, so in the 60x60 rectangle it keeps the full
             // width and only 30 pixels of height. The pivot at the bottom holds it to y 30..60:
             // the probes at y 45 hit it and the one at y 75 sees background.
             img.sprite = SplitSprite(false, 60, 30);
             img.preserveAspect = true;
         },
         {{{30, 45}, Color::red()}, {{70, 45}, Color::green()}, {{50, 75}, kBackground}}},
        {"radial 360 from the bottom, clockwise, a quarter: the lower-left quarter",
         [](Image& img) {
             // The fill method is left unset here, so this case also pins the default. Clockwise
             // from the bottom goes to the left first: a quarter covers x 20..50, y 30..60 around
             // the centre (50, 60). The other three probes sit in one quarter each.
             img.type = Image::Type::Filled;
             img.fillAmount = 0.25f;
         },
         {{{30, 40}, yellow},
          {{70, 40}, kBackground},
          {{30, 80}, kBackground},
          {{70, 80}, kBackground}}},
        {"radial 360 anticlockwise: the lower-right quarter",
         [](Image& img) {
             img.type = Image::Type::Filled;
             img.fillAmount = 0.25f;
             // Only the direction differs from the case before, which moves the filled quarter to
             // x 50..80, y 30..60.
             img.fillClockwise = false;
         },
         {{{70, 40}, yellow}, {{30, 40}, kBackground}}},
        {"horizontal fill from the left, half",
         [](Image& img) {
             img.type = Image::Type::Filled;
             img.fillMethod = Image::FillMethod::Horizontal;
             // Half of 60 pixels fills x 20..50, so the probes at 40 and 60 stand 10 pixels either
             // side of the edge.
             img.fillAmount = 0.5f;
         },
         {{{40, 60}, yellow}, {{60, 60}, kBackground}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh fixture, so the image of the case before cannot show
        // through. The calls stay paired: this TearDown closes the SetUp before it, and the
        // framework's own TearDown closes the last one.
        TearDown();
        SetUp();
        MakeCamera();
        Image& img = MakeImage(MakeCanvas(), {20, 30}, {60, 60}, yellow);
        c.setUp(img);
        const Picture p = Render();
        for (const Probe& pr : c.probes) {
            const Rgb got = p.At(static_cast<int>(pr.at.x), static_cast<int>(pr.at.y));
            EXPECT_TRUE(got.Near(pr.expected, 4))
                << "at " << pr.at.x << "," << pr.at.y << ": " << got;
        }
    }
}

TEST_F(UiRenderTest, HigherSortingOrderAndLaterSiblingsDrawOnTop) {
    MakeCamera();
    // The canvas that must win is created first, so creation order alone would give the wrong
    // picture and only the sorting order can put red on top.
    RectTransform& front = MakeCanvas(5);
    RectTransform& back = MakeCanvas(1);  // made later, sorted lower
    MakeImage(front, {0, 0}, {100, 100}, Color::red());
    MakeImage(back, {0, 0}, {200, 200}, Color::green());
    MakeImage(back, {150, 150}, {100, 50}, Color::blue());  // later sibling over the green
    const Picture p = Render();
    // Red and green overlap at (50, 50), which tests the canvas order. Green and blue overlap at
    // (170, 170), which tests sibling order within one canvas. The other two points lie under
    // green alone and under nothing.
    EXPECT_TRUE(p.At(50, 50).Near(Color::red())) << p.At(50, 50);
    EXPECT_TRUE(p.At(120, 120).Near(Color::green())) << p.At(120, 120);
    EXPECT_TRUE(p.At(170, 170).Near(Color::blue())) << p.At(170, 170);
    EXPECT_TRUE(p.At(300, 220).Near(kBackground));
}

TEST_F(UiRenderTest, CanvasScalerScalesToTheScreen) {
    MakeCamera();
    RectTransform& canvas = MakeCanvas();
    // Twice the window's size: everything draws at half size.
    canvas.gameObject().AddComponent<CanvasScaler>().referenceResolution = {kWidth * 2.0f,
                                                                            kHeight * 2.0f};
    // Width and height both ask for a scale of 0.5, so the result does not depend on which one the
    // scaler matches. The image's 100..200 becomes 50..100 on screen: 75 is inside, 45 and 105 are
    // 5 pixels outside.
    MakeImage(canvas, {100, 100}, {100, 100}, Color::red());
    const Picture p = Render();
    EXPECT_TRUE(p.At(75, 75).Near(Color::red())) << p.At(75, 75);
    EXPECT_TRUE(p.At(45, 75).Near(kBackground));
    EXPECT_TRUE(p.At(105, 75).Near(kBackground));
}

// The bounds are inclusive pixel indices, so a height is yMax - yMin + 1. They start inverted so
// that the first inked pixel sets both ends.
struct Ink {
    int count = 0;
    int xMin = 1 << 20, xMax = -1, yMin = 1 << 20, yMax = -1;
    double cx = 0, cy = 0;  // centroid
};

// Measures what was drawn as the pixels that differ from the background by more than a tolerance
// of 40, which leaves out the faintest anti-aliased edges.
Ink InkOf(const Picture& p, Color background) {
    Ink ink;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!p.At(x, y).Near(background, 40)) {
                ++ink.count;
                ink.xMin = std::min(ink.xMin, x), ink.xMax = std::max(ink.xMax, x);
                ink.yMin = std::min(ink.yMin, y), ink.yMax = std::max(ink.yMax, y);
                ink.cx += x, ink.cy += y;
            }
    // Until here cx and cy hold sums. With no ink they stay 0 and the bounds stay inverted, so
    // tests check the count as well.
    if (ink.count) ink.cx /= ink.count, ink.cy /= ink.count;
    return ink;
}

class TextRenderTest : public GlTest {
protected:
    // A text in the rectangle x 40..280, y 60..180.
    Text& MakeText(const std::string& s, int size,
                   TextAnchor alignment = TextAnchor::MiddleCenter) {
        // The camera and canvas are made here too, so a test calls this once per fixture and
        // restarts the fixture before the next call. The returned text can still be changed until
        // Render.
        MakeCamera();
        Text& t =
            Place("Label", MakeCanvas(), {40, 60}, {240, 120}).gameObject().AddComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.alignment = alignment;
        t.color = Color::white();
        return t;
    }
    Ink RenderInk() { return InkOf(Render(), kBackground); }
};

TEST_F(TextRenderTest, TextInksInsideItsRectangle) {
    MakeText("Speedway", 40);
    const Ink ink = RenderInk();
    EXPECT_GT(ink.count, 300);
    EXPECT_GE(ink.xMin, 40);
    EXPECT_LE(ink.xMax, 280);
    EXPECT_GE(ink.yMin, 60);
    EXPECT_LE(ink.yMax, 180);
    // Centred: the ink's middle is near the rectangle's (160, 120).
    EXPECT_NEAR((ink.xMin + ink.xMax) / 2.0, 160, 4);
    // The vertical tolerance is wider because the letters' ink need not sit in the middle of the
    // line's height.
    EXPECT_NEAR((ink.yMin + ink.yMax) / 2.0, 120, 8);
}

// A text drawn later in the frame that makes the glyph atlas grow leaves the text batched
// before it as it was: same ink, same place.
TEST_F(TextRenderTest, TextBatchedBeforeTheAtlasGrowsKeepsItsInk) {
    MakeText("Speedway", 40);
    // The reference picture: the same text with nothing else in the frame. The fixture is then
    // rebuilt, so the big text is the only difference between the two frames.
    const Picture alone = Render();
    TearDown();
    SetUp();
    Text& first = MakeText("Speedway", 40);
    // Big bold capitals off the screen: laid out (and rasterised into the atlas) after the
    // first text, in the same batch.
    Text& big = Place("Big", first.rectTransform(), {2000, 2000}, {240, 120}).gameObject().AddComponent<Text>();
    big.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ QWERTYUIOPASDFGHJKLZXCVBNM";
    big.fontSize = 240;
    big.fontStyle = FontStyle::Bold;
    big.color = Color::white();
    const Picture both = Render();
    ASSERT_EQ(alone.rgb.size(), both.rgb.size());
    EXPECT_EQ(both.CountNot(kBackground, 0, 0, kWidth, kHeight, 40),
              alone.CountNot(kBackground, 0, 0, kWidth, kHeight, 40));
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb a = alone.At(x, y), b = both.At(x, y);
            // The three channel differences are added before the comparison: 20 + 15 + 10 = 45
            // counts as one differing pixel. The equal ink count above would not notice text that
            // had moved; this does.
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40 ? 1 : 0;
        }
    EXPECT_LT(differing, 10);
}

TEST_F(TextRenderTest, AlignmentPlacesTheText) {
    struct Case {
        TextAnchor alignment;
        int column, row;  // 0 left/upper, 1 centre, 2 right/lower
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::UpperRight, 2, 0},
                          Case{TextAnchor::MiddleCenter, 1, 1}, Case{TextAnchor::LowerLeft, 0, 2},
                          Case{TextAnchor::LowerRight, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TearDown();
        SetUp();
        MakeText("Tor", 30, c.alignment);
        const Ink ink = RenderInk();
        ASSERT_GT(ink.count, 50);
        const double x = (ink.xMin + ink.xMax) / 2.0, y = (ink.yMin + ink.yMax) / 2.0;
        const double wantX = c.column == 0 ? 40 : c.column == 1 ? 160 : 280;
        // Side columns compare the ink's outer edge with the rectangle's edge, the centre column
        // compares the middle. The 6 pixels allow for the blank margin beside a letter.
        EXPECT_NEAR(c.column == 0 ? ink.xMin : c.column == 2 ? ink.xMax : x, wantX, 6);
        // Pixel rows count upwards, so an upper alignment means a large y: the top edge is 180 and
        // the bottom edge 60.
        if (c.row == 0) {
            EXPECT_GT(y, 150);
        } else if (c.row == 1) {
            EXPECT_NEAR(y, 120, 8);
        } else {
            EXPECT_LT(y, 90);
        }
        EXPECT_GE(ink.yMin, 60);
        EXPECT_LE(ink.yMax, 180);
    }
}

TEST_F(TextRenderTest, FontSizeScalesTheGlyphs) {
    MakeText("H", 20);
    const Ink small = RenderInk();
    TearDown();
    SetUp();
    MakeText("H", 60);
    const Ink large = RenderInk();
    // An H has flat ends and no descender, so its ink height follows the font size, and 60 / 20
    // gives 3. The tolerance absorbs whole-pixel rounding: heights of 44 and 14 rows would give
    // 3.14.
    const double ratio =
        static_cast<double>(large.yMax - large.yMin + 1) / (small.yMax - small.yMin + 1);
    EXPECT_NEAR(ratio, 3.0, 0.35);
}

TEST_F(TextRenderTest, PolishDiacriticsHaveTheirOwnGlyphs) {
    // Every string gets a fresh fixture and the same size and centring, so two pictures differ
    // only by their glyphs.
    auto inkOf = [this](const std::string& s) {
        TearDown();
        SetUp();
        MakeText(s, 80);
        return Render();
    };
    // A code point DejaVu has no glyph for draws the missing-glyph box.
    const Picture missing = inkOf("\xEE\x80\x80");  // U+E000
    auto differing = [](const Picture& a, const Picture& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const Rgb p = a.At(x, y), q = b.At(x, y);
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 120 ? 1 : 0;
            }
        return n;
    };
    struct Pair {
        const char* plain;
        const char* marked;
    };
    for (const Pair& pr : {Pair{"z", "ż"}, Pair{"a", "ą"}, Pair{"l", "ł"}, Pair{"o", "ó"},
                           Pair{"c", "ć"}, Pair{"Z", "Ź"}, Pair{"S", "Ś"}}) {
        SCOPED_TRACE(pr.marked);
        const Picture plain = inkOf(pr.plain), marked = inkOf(pr.marked);
        EXPECT_GT(InkOf(marked, kBackground).count, 50);
        // Both comparisons are needed: a missing-glyph box would also differ from the plain
        // letter, and a letter drawn without its mark would also differ from the box.
        EXPECT_GT(differing(plain, marked), 20) << "the mark is drawn";
        EXPECT_GT(differing(missing, marked), 20) << "not the missing-glyph box";
    }
}

TEST_F(TextRenderTest, RichTextColourTag) {
    // MakeText sets the colour to white, so red can come only from the tag. If the tag were
    // ignored or shown as text, the white pixels would count as other.
    Text& t = MakeText("<color=#ff0000>RRR</color>", 60);
    (void)t;
    const Picture p = Render();
    int red = 0, other = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.At(x, y);
            if (c.Near(kBackground, 40)) continue;
            (c.r > 200 && c.g < 60 ? red : other)++;
        }
    EXPECT_GT(red, 200);
    EXPECT_LT(other, red / 2);  // anti-aliased edges only
}

TEST_F(TextRenderTest, BestFitShrinksLongTextIntoTheRectangle) {
    const std::string longText = "Speedway riders race four laps on an oval dirt track";
    Text& fitted = MakeText(longText, 60);
    fitted.resizeTextForBestFit = true;
    fitted.resizeTextMinSize = 8;
    fitted.resizeTextMaxSize = 60;
    // The limits below are the rectangle's 60..180 with 2 pixels of slack at each end.
    const Ink in = RenderInk();
    EXPECT_GT(in.count, 200);
    EXPECT_GE(in.yMin, 58);
    EXPECT_LE(in.yMax, 182);

    TearDown();
    SetUp();
    // The control: the same text at size 60 without best fit must leave those limits, which shows
    // that the shrinking kept it inside above.
    MakeText(longText, 60);  // wraps to more lines than fit: overflows above and below
    const Ink over = RenderInk();
    EXPECT_TRUE(over.yMin < 58 || over.yMax > 182) << over.yMin << ".." << over.yMax;
}

}  // namespace
}  // namespace gltest
