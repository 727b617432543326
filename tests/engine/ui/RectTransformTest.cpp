/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle in screen
 * pixels, and how the canvas scale enters that result. Elements are built under a scaled canvas,
 * then the screen size, the parent or the element is changed and the rectangle is read again, in
 * most tests without running a frame or an update. World rectangles start at the bottom-left with
 * y up, while positions and sizes set on elements are in canvas units. Tests that set no
 * resolution expect a 1920 x 1080 screen, where the canvas scale is 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Compares within a thousandth because the values pass through scaling. The text in what tells
// apart several checks made in one test.
void ExpectRect(const Rect& got, const Rect& want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// A match of 0 makes the scale follow the screen width and 1 the height, both relative to 1920 x
// 1080. The scale mode is left at its default, which scales with the screen.
RectTransform& MakeCanvas(float match = 0.0f) {
    auto& rt = RectTransform::Create("Canvas");
    rt.gameObject().AddComponent<Canvas>();
    rt.gameObject().AddComponent<CanvasScaler>().matchWidthOrHeight = match;
    return rt;
}

// The size is added to the span between the anchors. When both anchors coincide it is the plain
// size; when they are apart, a negative value insets the element.
RectTransform& MakeChild(Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 pos, Vector2 size) {
    auto& rt = RectTransform::Create("Element", &parent);
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return rt;
}

// One element on one screen. The rows are filled by position, and the five vectors share a type,
// so swapping two of them would still compile.
struct RectCase {
    // Used as the test name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int screenW, screenH;
    float match;
    // The position runs from the anchor point to the pivot. With anchors and pivot at 1, 1 and
    // position -10, -20, the pivot lies at 1910, 1060 on a 1920 x 1080 screen, and a 100 x 50
    // element starts at 1810, 1010.
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // screen pixels
};

// Lets GoogleTest print the case name on failure; it is looked up through the namespace of
// RectCase, so the two must stay together.
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayout, PlacesTheElementOnScreen) {
    const RectCase& c = GetParam();
    engine::testing::World world;
    // Set after the World exists and before the canvas is created, so the canvas is first measured
    // at the case's resolution.
    Screen::SetResolution(c.screenW, c.screenH);
    auto& canvas = MakeCanvas(c.match);
    auto& el = MakeChild(canvas.transform(), c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    // No frame has run: the rectangle has to be right as soon as the fields are set.
    ExpectRect(el.GetWorldRect(), c.expected);
    // The stored values must come back in canvas units, untouched by the scale, even where the
    // canvas is drawn at 1.25 pixels per unit.
    EXPECT_EQ(el.anchoredPosition(), c.pos);
    EXPECT_EQ(el.sizeDelta(), c.size);
}

// Stretched rows add the size to the parent's: -40, -100 gives 1880 x 980, centred at 20, 50. The
// bottom bar stretches only across, so its width is 1920 - 100 = 1820 and its height is the plain
// 80. On the phone at scale 1.25, the right edge is 2400 - 12.5 = 2387.5, and subtracting the 125
// px width gives 2262.5.
INSTANTIATE_TEST_SUITE_P(
    Ui, RectLayout,
    ::testing::Values(RectCase{"Centred",
                               1920,
                               1080,
                               0,
                               {.5f, .5f},
                               {.5f, .5f},
                               {.5f, .5f},
                               {0, 0},
                               {200, 100},
                               {860, 490, 200, 100}},
                      RectCase{"BottomLeftCorner",
                               1920,
                               1080,
                               0,
                               {0, 0},
                               {0, 0},
                               {0, 0},
                               {10, 20},
                               {100, 50},
                               {10, 20, 100, 50}},
                      RectCase{"TopRightCorner",
                               1920,
                               1080,
                               0,
                               {1, 1},
                               {1, 1},
                               {1, 1},
                               {-10, -20},
                               {100, 50},
                               {1810, 1010, 100, 50}},
                      RectCase{"PivotAtTopLeftOfCentre",
                               1920,
                               1080,
                               0,
                               {.5f, .5f},
                               {.5f, .5f},
                               {0, 1},
                               {0, 0},
                               {100, 100},
                               {960, 440, 100, 100}},
                      RectCase{"StretchedFull",
                               1920,
                               1080,
                               0,
                               {0, 0},
                               {1, 1},
                               {.5f, .5f},
                               {0, 0},
                               {0, 0},
                               {0, 0, 1920, 1080}},
                      RectCase{"StretchedWithInsets",
                               1920,
                               1080,
                               0,
                               {0, 0},
                               {1, 1},
                               {.5f, .5f},
                               {0, 0},
                               {-40, -100},
                               {20, 50, 1880, 980}},
                      RectCase{"BottomBarStretchedAcross",
                               1920,
                               1080,
                               0,
                               {0, 0},
                               {1, 0},
                               {.5f, 0},
                               {0, 30},
                               {-100, 80},
                               {50, 30, 1820, 80}},
                      // 2400 x 1080 following the width: 1.25 pixels per unit, a 1920 x 864 canvas.
                      RectCase{"PhoneMatchWidthTopRight",
                               2400,
                               1080,
                               0,
                               {1, 1},
                               {1, 1},
                               {1, 1},
                               {-10, -20},
                               {100, 50},
                               {2262.5f, 992.5f, 125, 62.5f}},
                      // Following the height: scale 1, a 2400 x 1080 canvas.
                      RectCase{"PhoneMatchHeightTopRight",
                               2400,
                               1080,
                               1,
                               {1, 1},
                               {1, 1},
                               {1, 1},
                               {-10, -20},
                               {100, 50},
                               {2290, 1010, 100, 50}},
                      RectCase{"PhoneMatchHeightStretched",
                               2400,
                               1080,
                               1,
                               {0, 0},
                               {1, 1},
                               {.5f, .5f},
                               {0, 0},
                               {-200, 0},
                               {100, 0, 2200, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

// A screen size with scaler settings and the scale they should give. The Expand and Shrink rows
// leave match at 0, as their results come from the mode alone.
struct ScalerCase {
    int w, h;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};

TEST(CanvasScalerTest, ScaleFactorForScreenShapes) {
    using M = CanvasScaler::ScreenMatchMode;
    // The candidates are width / 1920 and height / 1080. At 2400 x 1080 they are 1.25 and 1, and a
    // match of 0.5 yields their geometric mean, the root of 1.25, not the average 1.125. At 1440 x
    // 1080 they are 0.75 and 1: Expand takes the smaller, Shrink the larger.
    const ScalerCase cases[] = {
        {1920, 1080, M::MatchWidthOrHeight, 0, 1},
        {3840, 2160, M::MatchWidthOrHeight, 0.5f, 2},
        {2400, 1080, M::MatchWidthOrHeight, 0, 1.25f},
        {2400, 1080, M::MatchWidthOrHeight, 1, 1},
        {2400, 1080, M::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
        {1440, 1080, M::Expand, 0, 0.75f},
        {1440, 1080, M::Shrink, 0, 1},
    };
    engine::testing::World world;
    // One scaler serves the whole table, and it needs no Canvas because the screen size is passed
    // in as an argument.
    auto& scaler = GameObject::Create("s").AddComponent<CanvasScaler>();
    for (const auto& c : cases) {
        // Both settings are written on every pass, so nothing carries over from the previous row.
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor({float(c.w), float(c.h)}), c.expected, 1e-5f)
            << c.w << "x" << c.h << " match " << c.match;
    }
    // In this mode the screen size plays no part and the configured factor comes back unchanged,
    // hence the exact comparison.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_EQ(scaler.ComputeScaleFactor({2400, 1080}), 1.5f);
}

TEST(RectTransformTest, ScaledParentScalesAndMovesItsChildren) {
    engine::testing::World world;
    auto& canvas = MakeCanvas();
    auto& panel =
        MakeChild(canvas.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 400});
    // Scaling happens around the pivot in the panel's centre: 400 units become 800 px around 960,
    // 540, so the left edge is 960 - 400 = 560 and the bottom 540 - 400 = 140.
    panel.transform().SetLocalScale({2, 2, 1});
    // Its offset is scaled along with its size: 10 units are 20 px, which puts it at 560 + 20 =
    // 580 and 140 + 20 = 160.
    auto& corner = MakeChild(panel.transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    auto& fill = MakeChild(panel.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20});

    ExpectRect(panel.GetWorldRect(), {560, 140, 800, 800}, "panel");
    ExpectRect(corner.GetWorldRect(), {580, 160, 100, 100}, "corner");
    // The local rectangle is measured from the pivot and ignores the parent's scale: 400 - 20 =
    // 380 units, starting at -190. On screen that becomes 760 px.
    ExpectRect(fill.rect(), {-190, -190, 380, 380}, "fill, local");
    ExpectRect(fill.GetWorldRect(), {580, 160, 760, 760}, "fill");

    // Resizing the parent moves anchored children with it.
    panel.SetSizeDelta({200, 400});
    ExpectRect(corner.GetWorldRect(), {780, 160, 100, 100}, "corner after resize");
    ExpectRect(fill.GetWorldRect(), {780, 160, 360, 760}, "fill after resize");
}

TEST(RectTransformTest, ElementsKeepTheirAnchoredPlaceWhenTheScreenChanges) {
    engine::testing::World world;
    // Following the height keeps the scale at 1 when only the width grows, so the next step shows
    // the anchor's effect alone.
    auto& canvas = MakeCanvas(1.0f);
    auto& pause = MakeChild(canvas.transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50});
    ExpectRect(pause.GetWorldRect(), {1810, 1010, 100, 50}, "16:9");

    Screen::SetResolution(2400, 1080);
    // Read straight after the resolution change, without an update: 2400 - 10 - 100 = 2290.
    ExpectRect(pause.GetWorldRect(), {2290, 1010, 100, 50}, "phone");
    EXPECT_EQ(pause.anchoredPosition(), Vector2(-10, -20));

    // The Transform follows too once the canvases are brought up to date.
    Screen::SetResolution(1200, 540);  // scale 0.5
    // Needed before reading the Transform: its position and scale are brought up to date here,
    // whereas the rectangle above was correct without this call.
    Canvas::ForceUpdateCanvases();
    // The Transform's position is the pivot, here the top-right corner, so only the anchored
    // offset is subtracted: 10 units at scale 0.5 are 5 px.
    EXPECT_NEAR(pause.transform().position().x, 1200 - 5, 1e-3f);
    EXPECT_NEAR(pause.transform().position().y, 540 - 10, 1e-3f);
    EXPECT_NEAR(pause.transform().lossyScale().x, 0.5f, 1e-6f);
}

TEST(RectTransformTest, PositionSetThroughTheTransformBecomesTheAnchoredPosition) {
    engine::testing::World world;
    auto& canvas = MakeCanvas();
    auto& el = MakeChild(canvas.transform(), {1, 0}, {1, 0}, {.5f, .5f}, {0, 0}, {100, 100});
    // Writing the Transform has to flow back into the anchored position. The anchor is at 1920, 0,
    // so x becomes 1700 - 1920 = -220 and y stays 300.
    el.transform().SetPosition({1700, 300, 0});  // screen pixels
    EXPECT_EQ(el.anchoredPosition(), Vector2(1700 - 1920, 300));
    ExpectRect(el.GetWorldRect(), {1650, 250, 100, 100});

    // It now stays relative to its bottom-right anchor.
    Screen::SetResolution(2400, 1350);  // scale 1.25, still a 1920 x 1080 canvas
    // The offset scales to -275, 375 px, which puts the centre at 2125, 375; half of the 125 px
    // size is then taken off to reach the lower-left corner.
    ExpectRect(el.GetWorldRect(), {2062.5f, 312.5f, 125, 125});
}

TEST(RectTransformTest, OffsetsMoveSingleEdges) {
    engine::testing::World world;
    auto& canvas = MakeCanvas();
    auto& el = MakeChild(canvas.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    // Offsets run from an anchor corner to the matching corner of the element, so insets at the
    // right and top are negative. Each setter must leave the opposite edges where they are: the
    // element ends up spanning 100 to 1900 and 50 to 1070.
    el.SetOffsetMin({100, 50});   // left and bottom insets
    el.SetOffsetMax({-20, -10});  // right and top
    ExpectRect(el.GetWorldRect(), {100, 50, 1800, 1020});
    EXPECT_EQ(el.offsetMin(), Vector2(100, 50));
    EXPECT_EQ(el.offsetMax(), Vector2(-20, -10));
    // Takes the final width, not a delta. As the anchors span 1920 units, the size delta behind a
    // width of 1000 is -920.
    el.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 1000);
    EXPECT_NEAR(el.rect().width, 1000, 1e-3f);
}

TEST(RectTransformTest, HitTestHonoursRotationAndZeroScale) {
    engine::testing::World world;
    auto& canvas = MakeCanvas();
    auto& el =
        MakeChild(canvas.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200});
    // The half size is 100 px, so an offset of 95 on both axes is just inside and 101 on one axis
    // just outside.
    const Vector2 centre{960, 540}, nearCorner{960 + 95, 540 + 95}, outside{960 + 101, 540};
    EXPECT_TRUE(el.ContainsScreenPoint(centre));
    EXPECT_TRUE(el.ContainsScreenPoint(nearCorner));
    EXPECT_FALSE(el.ContainsScreenPoint(outside));

    // After the turn, the point at 95, 95 lies about 134 px along one of the element's own axes,
    // beyond the half size of 100. The point 135 px to the side lies only about 95 px along both
    // axes, so it is now a hit.
    el.transform().SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(el.ContainsScreenPoint(centre));
    EXPECT_FALSE(el.ContainsScreenPoint(nearCorner)) << "the corner turned away";
    EXPECT_TRUE(el.ContainsScreenPoint({960 + 135, 540})) << "a diamond reaches ~141 px sideways";

    // A zero scale leaves no area to hit and cannot be inverted to map the point back, so even the
    // centre must be reported as a miss.
    el.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(el.ContainsScreenPoint(centre));
}

}  // namespace
