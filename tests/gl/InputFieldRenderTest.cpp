// The field's caret drawn by the GL backend where the glyphs end, measured with the UI's fonts.
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/render/gl/FontCaretMeasure.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInputHook.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

using InputFieldRenderTest = GlTest;

// Columns of a band of rows that hold a pixel near `c`.
std::vector<int> ColumnsOf(const Picture& p, Color c, int y0, int y1) {
    // Collects the matching columns in rising order, so front() is the leftmost and back() the
    // rightmost. An empty result means that nothing in the rows y0 to y1 - 1 came close to the
    // colour, which is why the test asserts on emptiness before using either end.
    std::vector<int> xs;
    for (int x = 0; x < p.width; ++x)
        for (int y = y0; y < y1; ++y)
            if (p.At(x, y).Near(c, 60)) {
                xs.push_back(x);
                // Leaves only the inner loop, so a column enters the list once however many of its
                // rows match.
                break;
            }
    return xs;
}

TEST_F(InputFieldRenderTest, CaretIsDrawnRightAfterTheText) {
    engine::gl::UseFontCaretMeasure();
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<Canvas>();
    RectTransform& rt = RectTransform::Create("Field", &canvas.transform());
    // With anchors and pivot at the lower left, the position below is the field's corner: it
    // covers x 20..300 and y 100..140. The rows 105..135 scanned later lie inside that.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.SetAnchoredPosition({20, 100});
    rt.SetSizeDelta({280, 40});
    Text& label = RectTransform::Create("Text", &rt.transform()).gameObject().AddComponent<Text>();
    RectTransform& lrt = label.rectTransform();
    lrt.anchorMin = {0, 0};
    lrt.anchorMax = {1, 1};
    // Anchors stretched to the corners plus a zero size delta give the label the field's whole
    // rectangle, so the text starts near x = 20.
    lrt.SetSizeDelta({0, 0});
    label.fontSize = 24;
    label.alignment = TextAnchor::MiddleLeft;
    auto& field = rt.gameObject().AddComponent<InputField>();
    field.caretBlinkInterval = 0;  // always on, so any frame shows it
    world().RunFrames(1);
    ASSERT_TRUE(field.caret);
    // Red sets the bar apart from the white glyphs, so one picture can be searched for both.
    field.caret->color = Color::red();

    field.ActivateInputField();
    engine::testing::Script().TypeText("W\xC5\xBC");  // "Wż"
    Picture end = Render(2);
    const std::vector<int> white = ColumnsOf(end, Color::white(), 105, 135);
    const std::vector<int> red = ColumnsOf(end, Color::red(), 105, 135);
    ASSERT_FALSE(white.empty()) << "no glyphs drawn";
    ASSERT_FALSE(red.empty()) << "no caret drawn";
    EXPECT_GE(white.front(), 18);
    EXPECT_GE(red.front(), white.back() - 1) << "the caret is after the last glyph";
    EXPECT_LE(red.front(), white.back() + 6) << "and right beside it";
    EXPECT_LE(red.back() - red.front(), 3) << "a thin bar";

    // One character back: the bar stands between "W" and "ż".
    engine::testing::TapKey(KeyCode::LeftArrow);
    Picture inside = Render(3);
    const std::vector<int> red2 = ColumnsOf(inside, Color::red(), 105, 135);
    ASSERT_FALSE(red2.empty());
    // The bounds come from the first picture, where the whole text was measured. With white
    // columns 20..60, for example, the bar would have to lie between 29 and 53.
    EXPECT_GT(red2.front(), white.front() + 8) << "past the W";
    EXPECT_LT(red2.back(), white.back() - 6) << "before the end of ż";
}

}  // namespace
}  // namespace gltest
