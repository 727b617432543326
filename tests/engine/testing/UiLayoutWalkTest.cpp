// The layout walk finds each kind of fault it names on a small canvas, and nothing on a
// clean one or in what is not drawn.
#include "tests/support/UiLayoutWalk.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

// Builds one canvas per test on a 1280 x 720 screen. The reference resolution has the same 16:9
// shape, so the canvas is 1920 x 1080 units and its edges lie 960 units to either side of the
// middle and 540 above and below. The helpers are public because the fault cases call them from
// plain lambdas outside the class.
class UiLayoutWalkTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        canvas = &RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<engine::Canvas>();
        auto& scaler = canvas->gameObject().AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {1920, 1080};
    }

    // A label of `size` centred at `at` (canvas units from the middle).
    engine::Text& Label(const char* name, std::string text, Vector2 at, Vector2 size, int fontSize = 40) {
        RectTransform& rt = RectTransform::CreatePinned(name, canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        auto& label = rt.gameObject().AddComponent<engine::Text>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        label.alignment = engine::TextAnchor::MiddleCenter;
        return label;
    }
    engine::Image& Box(const char* name, Vector2 at, Vector2 size) { return Box(name, *canvas, at, size); }
    // A box on `parent`, centred at `at` from the parent's middle.
    engine::Image& Box(const char* name, RectTransform& parent, Vector2 at, Vector2 size) {
        RectTransform& rt = RectTransform::CreatePinned(name, parent.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        return rt.gameObject().AddComponent<engine::Image>();
    }
    // At 100 % only unless asked: each fault below is a fault at every size.
    std::vector<uiwalk::Problem> Walk(std::vector<int> textSizes = {100}) {
        // One frame has to run first so that the layout is up to date with what the test has just
        // built.
        world.RunFrames(1);
        return uiwalk::Walk(canvas->gameObject(), {.textSizes = std::move(textSizes)});
    }

    // Built before SetUp runs, so the canvas is created inside this World.
    engine::testing::World world;
    RectTransform* canvas = nullptr;
};

TEST_F(UiLayoutWalkTest, ACleanScreenHasNoProblems) {
    Box("Panel", {0, 0}, {1200, 700});
    Label("Title", "SPEEDWAY", {0, 200}, {800, 80}, 60);
    Label("Body", "Two lines of text\nin a box made for two", {0, 0}, {900, 140});
    const auto problems = Walk();
    EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
}

// One fault to build, with the kind and the path the walk must report for it. The path is the
// object names from the canvas down, joined by slashes.
struct FaultCase {
    const char* name;
    std::function<void(UiLayoutWalkTest&)> build;
    const char* kind;
    const char* path;
};

// The parameter is an index into kFaults. WithParamInterface adds it without a second
// ::testing::Test base, since UiLayoutWalkTest already brings one.
class UiLayoutWalkFaults : public UiLayoutWalkTest, public ::testing::WithParamInterface<int> {};

// Each entry may cause one fault only, as the test demands exactly one problem. "Wide" reaches
// from 300 to 1100 units, past the edge at 960; "Gone" spans -950 to -850, wholly below -540.
const FaultCase kFaults[] = {
    {"image past the right edge", [](UiLayoutWalkTest& t) { t.Box("Wide", {700, 0}, {800, 100}); }, "outside",
     "Canvas/Wide"},
    {"image wholly below the screen", [](UiLayoutWalkTest& t) { t.Box("Gone", {0, -900}, {100, 100}); }, "outside",
     "Canvas/Gone"},
    {"paragraph longer than its two-line box",
     [](UiLayoutWalkTest& t) {
         t.Label("Long", "Race against three rivals over four laps on a random stadium", {0, 0}, {300, 100});
     },
     "cut", "Canvas/Long"},
    {"text taller than its box", [](UiLayoutWalkTest& t) { t.Label("Tall", "A\nB\nC", {0, 0}, {300, 60}); }, "cut",
     "Canvas/Tall"},
    {"one-line label wrapped by best fit",
     [](UiLayoutWalkTest& t) {
         // Best fit may choose any size from 14 to 34, and the box is high enough for the two
         // words to stack. The text then fits its box, so the fault is the broken line, not a cut.
         engine::Text& label = t.Label("Squeezed", "LEGENDARY CHEST", {0, 0}, {200, 70}, 34);
         label.resizeTextForBestFit = true;
         label.resizeTextMinSize = 14;
         label.resizeTextMaxSize = 34;
     },
     "wrapped", "Canvas/Squeezed"},
    {"two texts over each other",
     [](UiLayoutWalkTest& t) {
         // Both boxes are 400 wide and only 40 units apart, so the writing collides. The pair
         // counts as one problem, filed under the first label.
         t.Label("First", "LAP 1/2", {0, 0}, {400, 80});
         t.Label("Second", "TIME 0:12", {40, 10}, {400, 80});
     },
     "overlap", "Canvas/First"},
    {"tile running past the bottom of its panel",
     [](UiLayoutWalkTest& t) {
         // The panel's bottom is at -300, while the tile, centred at -260 and 200 high, reaches
         // -360. That is still on the screen, so it is no "outside" fault. The grid between them
         // draws nothing; the panel's picture is what the tile spills from.
         engine::Image& panel = t.Box("Panel", {0, 0}, {800, 600});
         RectTransform& grid = RectTransform::CreatePinned("Grid", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                           {0, 0}, {700, 500});
         t.Box("Tile", grid, {0, -260}, {200, 200});
     },
     "spill", "Canvas/Panel/Grid/Tile"},
    {"label written past its button",
     [](UiLayoutWalkTest& t) {
         engine::Image& button = t.Box("Button", {0, 0}, {300, 100});
         // The label's own box is 600 wide, twice the button, so the text is not cut by it and
         // only runs past the button behind.
         RectTransform& rt = RectTransform::CreatePinned("Label", button.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                         {0, 0}, {600, 80});
         auto& label = rt.gameObject().AddComponent<engine::Text>();
         label.text = "A LABEL FAR TOO LONG";
         label.fontSize = 40;
         label.alignment = engine::TextAnchor::MiddleCenter;
     },
     "spill", "Canvas/Button/Label"},
};

TEST_P(UiLayoutWalkFaults, IsFound) {
    const FaultCase& c = kFaults[GetParam()];
    SCOPED_TRACE(c.name);
    c.build(*this);
    const auto problems = Walk();
    // Exactly one, so a fault reported twice or under a second kind fails as well. The assertion
    // also stops the test before problems[0] is read from an empty list.
    ASSERT_EQ(problems.size(), 1u) << uiwalk::Describe(problems);
    EXPECT_EQ(problems[0].kind, c.kind);
    EXPECT_EQ(problems[0].path, c.path);
}

// The end of Range is exclusive and taken from the table's size, so a new entry in kFaults is run
// without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, UiLayoutWalkFaults, ::testing::Range(0, static_cast<int>(std::size(kFaults))));

TEST_F(UiLayoutWalkTest, EachTextSizeIsWalkedOnTheSameScreenAndTheSizeFoundIsKept) {
    // Room for the line at 125 % of its size, not at 150 %.
    Label("Word", "SPEEDWAY", {0, 0}, {600, 62}, 40);
    // Set to something other than 100 and the last size walked, 150, so the final check can tell a
    // restored scale from one reset or left behind. At 150 % the font size is 60, and its line no
    // longer fits the height of 62.
    engine::TextScale::Set(1.25f);
    const auto problems = Walk({100, 125, 150});
    ASSERT_EQ(problems.size(), 1u) << uiwalk::Describe(problems);
    EXPECT_EQ(problems[0].kind, "cut");
    EXPECT_EQ(problems[0].textSize, 150);
    EXPECT_NE(uiwalk::Describe(problems).find("150 %"), std::string::npos) << "the report names the size";
    EXPECT_FLOAT_EQ(engine::TextScale::Get(), 1.25f);
}

TEST_F(UiLayoutWalkTest, WhatIsNotDrawnIsNotChecked) {
    // Each of these would be outside the screen if it were shown.
    Box("Inactive", {2000, 0}, {100, 100}).gameObject().SetActive(false);
    Box("Disabled", {2000, 0}, {100, 100}).SetEnabled(false);
    Box("Transparent", {2000, 0}, {100, 100}).color = {1, 1, 1, 0};
    engine::Image& faded = Box("Faded", {2000, 0}, {100, 100});
    // The image's own colour stays opaque here; only the group's alpha hides it.
    faded.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    engine::Image& empty = Box("EmptyFill", {2000, 0}, {100, 100});
    empty.type = engine::Image::Type::Filled;
    empty.fillAmount = 0.0f;
    RectTransform& hidden = RectTransform::CreatePinned("Hidden", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                        {2000, 0}, {100, 100});
    // The image added next is itself active and enabled. The disabled canvas on the same object is
    // what keeps it from being drawn.
    hidden.gameObject().AddComponent<engine::Canvas>().SetEnabled(false);
    hidden.gameObject().AddComponent<engine::Image>();
    Label("Blank", "   ", {2000, 0}, {100, 100});
    const auto problems = Walk();
    EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
}

TEST_F(UiLayoutWalkTest, AnOverhangNamedForTheScreenOrScrolledIntoViewIsNoSpill) {
    engine::Image& card = Box("Card", {0, 0}, {400, 400});
    // Centred on the card's top right corner, the badge reaches 260 units where the card ends at
    // 200, so it overhangs by 60 on two sides.
    Box("Badge", static_cast<RectTransform&>(card.rectTransform()), {200, 200}, {120, 120});
    // Rows of a list that scrolls up and down inside its window, the last rows below it.
    engine::Image& window = Box("Window", {0, -100}, {400, 300});
    // Pinned by its top edge to the window's top, the list runs 900 units down in a window 300
    // high. LastRow's centre is 450 + 400 = 850 below that top, which scrolling up and down can
    // bring into view.
    RectTransform& rows = RectTransform::CreatePinned("Rows", window.transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {380, 900});
    auto& scroll = window.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content = &rows;
    scroll.horizontal = false;
    Box("LastRow", rows, {0, -400}, {360, 80});
    uiwalk::WalkOptions options;
    // LastRow lies about 800 units below the canvas middle, past the screen's edge at 540, so the
    // check against the screen would report it.
    options.checkOutside = false;
    options.textSizes = {100};  // no text here: one size shows it all
    options.overhangs = {{"Card*/Badge", "a count on the card's corner"}};
    world.RunFrames(1);
    std::vector<uiwalk::Problem> problems = uiwalk::Walk(canvas->gameObject(), options);
    EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
    // Without the mark the badge spills; a row wider than the window spills sideways, where
    // the list does not scroll.
    options.overhangs.clear();
    // 600 wide in a window of 400, it sticks out by 100 on each side. It also starts below the
    // window, but that direction scrolls and adds no problem, so two are expected with the badge.
    Box("WideRow", rows, {0, 0}, {600, 80});
    world.RunFrames(1);
    problems = uiwalk::Walk(canvas->gameObject(), options);
    ASSERT_EQ(problems.size(), 2u) << uiwalk::Describe(problems);
    EXPECT_EQ(problems[0].path, "Canvas/Card/Badge");
    EXPECT_EQ(problems[1].path, "Canvas/Window/Rows/WideRow");
}

TEST_F(UiLayoutWalkTest, TextsAreMeasuredAtTheSizeTheScreenShowsThem) {
    // 1920 units wide on a 1280-pixel screen: two thirds of a pixel per unit.
    Label("Score", "12345", {0, 0}, {600, 100}, 60);
    world.RunFrames(1);
    const auto texts = uiwalk::VisibleTexts(canvas->gameObject());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].lines, 1);
    // The font size is reported as set on the label, in canvas units, whereas the ink is in screen
    // pixels: 60 * 1280 / 1920 = 40 pixels of font size, with digits about 29 high.
    EXPECT_EQ(texts[0].fontSize, 60);
    // The ink is centred on the screen and about as tall as the digits at 40 pixels.
    EXPECT_NEAR(texts[0].ink.center().x, 640, 3);
    EXPECT_NEAR(texts[0].ink.center().y, 360, 4);
    EXPECT_NEAR(texts[0].ink.height, 29, 5);
}

}  // namespace
