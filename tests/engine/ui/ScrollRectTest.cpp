/*
 * Drives a ScrollRect with scripted touches, wheel turns and direct calls, and checks where its
 * content ends up. Touch and wheel input is followed by at least one frame before the result is
 * read, while a position set by call shows in the content at once. ScrollFixture builds a fixed
 * scene whose scroll distances are known in advance, and its Drag helper plays a finger gesture
 * frame by frame. The last test builds its own scene, because it needs content whose height comes
 * from layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
namespace et = engine::testing;

namespace {

// A 400 x 300 view in the middle of the screen over a 1200 x 1000 content pinned by its
// top-left corner: 800 units to scroll across, 700 down.
struct ScrollFixture : ::testing::Test {
    // Must stay ahead of the transforms: members are initialized in declaration order, and the
    // transforms are created inside this world. They must keep their order too, since canvas is
    // the parent of view and view of content.
    et::World world;
    RectTransform& canvas = RectTransform::Create("Canvas");
    RectTransform& view = RectTransform::Create("Scroll", &canvas.transform());
    RectTransform& content = RectTransform::Create("Content", &view.transform());
    ScrollRect* scroll = nullptr;
    const Vector2 centre{960, 540};

    ScrollFixture() {
        canvas.gameObject().AddComponent<Canvas>();
        view.SetSizeDelta({400, 300});
        view.gameObject().AddComponent<Image>();
        // With anchors and pivot at the top-left corner, anchoredPosition is {0, 0} at the start
        // of the scroll. Scrolling right takes x down to -800 and scrolling down takes y up to
        // 700; the expected numbers in the tests follow from these signs.
        content.anchorMin = content.anchorMax = content.pivot = {0, 1};
        content.SetSizeDelta({1200, 1000});
        content.gameObject().AddComponent<Image>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->content = &content;
        world.RunFrames(1);
    }

    // A finger pressed at the centre, moved by `steps` (one per frame), then lifted.
    void Drag(const std::vector<Vector2>& steps, bool lift = true) {
        Vector2 p = centre;
        et::TouchBeginAt(0, p);
        world.RunFrames(1);
        // Steps are relative and add up: {0, 20} then {0, 15} puts the finger 35 units above the
        // centre. With one step per frame, the step size is also the finger's speed.
        for (Vector2 s : steps) {
            p = p + s;
            et::TouchMoveTo(0, p);
            world.RunFrames(1);
        }
        // With lift false, finger 0 stays down and the caller has to end the touch itself.
        if (lift) {
            et::TouchEnd(0);
            world.RunFrames(1);
        }
    }
};

TEST_F(ScrollFixture, DragMovesContentWithTheFingerAndClampsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f) << "and at the left";

    // The first step passes the drag threshold; the content follows from there on.
    Drag({{0, 20}}, false);
    const Vector2 atBegin = content.anchoredPosition();
    // The finger goes from 20 to 160 above the centre, so the content is expected to move 140 in y
    // from atBegin, not 160.
    et::TouchMoveTo(0, centre + Vector2{-50, 160});
    world.RunFrames(1);
    EXPECT_NEAR(content.anchoredPosition().x - atBegin.x, -50, 0.01f);
    EXPECT_NEAR(content.anchoredPosition().y - atBegin.y, 140, 0.01f);
    et::TouchEnd(0);
    world.RunFrames(1);

    // Far past the bottom-right end: held at normalized (1, 0), however far the finger goes.
    Drag({{0, 20}, {-3000, 3000}, {-500, 500}});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(content.anchoredPosition().x, -800, 0.01f);
    EXPECT_NEAR(content.anchoredPosition().y, 700, 0.01f);
}

TEST_F(ScrollFixture, ElasticOvershootsLessThanTheFingerAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->inertia = false;
    Drag({{0, -20}, {0, -200}}, false);  // pulling down past the top
    // Content pulled below its top position has a negative y, so the sign is flipped to get the
    // overshoot. It must be noticeable, yet smaller than the finger's 200-unit step.
    const float over = -content.anchoredPosition().y;
    EXPECT_GT(over, 1.0f);
    EXPECT_LT(over, 200.0f);
    et::TouchEnd(0);
    // Inertia is off, so the way back comes from the elastic limit and not from leftover speed.
    world.RunSeconds(1.0);
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollFixture, DisabledAxisDoesNotMove) {
    scroll->horizontal = false;
    Drag({{20, 0}, {-300, 0}});
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, 0.0f);
}

TEST_F(ScrollFixture, FlickGlidesWithDecayingSpeedUntilItStops) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The finger travels 80 units in all, which leaves over 600 units of the range free for the
    // glide.
    Drag({{0, 20}, {0, 15}, {0, 15}, {0, 15}, {0, 15}});
    float speed = scroll->velocity().y;
    ASSERT_GT(speed, 100.0f) << "upward flick at 15 px per frame";
    float y = content.anchoredPosition().y;
    for (int i = 0; i < 10; ++i) {
        world.RunFrames(1);
        EXPECT_GT(content.anchoredPosition().y, y) << "still gliding at frame " << i;
        EXPECT_LT(scroll->velocity().y, speed);
        y = content.anchoredPosition().y;
        speed = scroll->velocity().y;
    }
    ASSERT_TRUE(world.RunUntil([&] { return scroll->velocity().y == 0.0f; }, 10.0));
    const float rest = content.anchoredPosition().y;
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, rest);

    // A slower decay glides further from the same flick.
    auto glide = [&](float rate) {
        scroll->decelerationRate = rate;
        // The glide before this one leaves the content further down, so each run goes back to the
        // top and starts at the same speed. If both runs reached the end at 700, the strict
        // comparison below would fail.
        scroll->SetVerticalNormalizedPosition(1.0f);
        scroll->SetVelocity({0, 300});
        world.RunSeconds(5.0);
        return content.anchoredPosition().y;
    };
    EXPECT_LT(glide(0.05f), glide(0.3f));
}

TEST_F(ScrollFixture, WithoutInertiaReleaseStops) {
    scroll->inertia = false;
    Drag({{0, 20}, {0, 30}, {0, 30}});
    const float y = content.anchoredPosition().y;
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, y);
}

// A normalized position and the anchoredPosition it stands for: x = -800 * nx and y = 700 * (1 -
// ny), since vertical 1 is the top. {0.25, 0.5} gives {-200, 350}.
struct NormCase {
    Vector2 normalized;
    Vector2 anchored;
};

class ScrollNormalized : public ScrollFixture, public ::testing::WithParamInterface<NormCase> {};

TEST_P(ScrollNormalized, RoundTripsAndReports) {
    std::vector<Vector2> reported;
    // Subscribed after the fixture's own frame, so nothing reported during setup is counted.
    scroll->onValueChanged += [&](Vector2 v) { reported.push_back(v); };
    scroll->SetNormalizedPosition(GetParam().normalized);
    EXPECT_NEAR(content.anchoredPosition().x, GetParam().anchored.x, 0.01f);
    EXPECT_NEAR(content.anchoredPosition().y, GetParam().anchored.y, 0.01f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), GetParam().normalized.x, 1e-4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), GetParam().normalized.y, 1e-4f);
    world.RunFrames(2);
    // The content already lies at {0, 1}, so setting that position changes nothing and must not be
    // reported.
    const bool moved = GetParam().normalized != Vector2{0, 1};
    ASSERT_EQ(reported.size(), moved ? 1u : 0u);
    if (moved) {
        EXPECT_NEAR(reported[0].x, GetParam().normalized.x, 1e-4f);
        EXPECT_NEAR(reported[0].y, GetParam().normalized.y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, ScrollNormalized,
                         ::testing::Values(NormCase{{0, 1}, {0, 0}}, NormCase{{1, 0}, {-800, 700}},
                                           NormCase{{0.25f, 0.5f}, {-200, 350}},
                                           NormCase{{0.5f, 0.9f}, {-400, 70}}));

// A position past the ends (a computed -0.5, say) is taken as set; the view's own limits
// then bring it back: at once when clamped, by springing when elastic.
TEST_F(ScrollFixture, PositionsPastTheEndsComeBackWithinLimits) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->SetHorizontalNormalizedPosition(-0.5f);
    // No frame has run yet, so the raw value shows: -800 * -0.5 = 400. The clamp acts in the next
    // frame.
    EXPECT_NEAR(content.anchoredPosition().x, 400.0f, 0.01f);
    world.RunFrames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

    scroll->movementType = ScrollRect::MovementType::Elastic;
    // 1.25 puts the content at -800 * 1.25 = -1000, 200 units past the end. After one frame it
    // must lie between there and the limit, which tells springing apart from clamping and from
    // standing still.
    scroll->SetHorizontalNormalizedPosition(1.25f);
    world.RunFrames(1);
    EXPECT_LT(content.anchoredPosition().x, -800.5f) << "still on its way back";
    EXPECT_GT(content.anchoredPosition().x, -1000.0f);
    world.RunSeconds(1.0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollFixture, WheelScrollsOnlyWhenOverTheView) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    et::Script().PointerMove({100, 100});  // outside
    et::Script().Scroll({0, -2});
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.0f);

    et::Script().PointerMove(centre);
    et::Script().Scroll({0, -2});  // wheel towards the user: further down the content
    world.RunFrames(1);
    // Two units of wheel and not four: the turn made outside the view was dropped, not kept until
    // the pointer came over it.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 2 * scroll->scrollSensitivity);

    et::Script().Scroll({0, 5});  // back up, held at the top
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.0f);
}

// A list of buttons laid out by a vertical group that grows the content: dragging across
// the buttons scrolls and clicks nothing, a tap still clicks, and rows added later extend
// the range the normalized position covers.
TEST(ScrollList, DragScrollsButtonsAndTapClicks) {
    et::World world;
    auto& canvas = RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<Canvas>();
    auto& view = RectTransform::Create("List", &canvas.transform());
    view.SetSizeDelta({300, 400});
    view.gameObject().AddComponent<Image>();
    auto& content = RectTransform::Create("Content", &view.transform());
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.SetSizeDelta({0, 0});
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    // Rows keep their preferred height of 100 instead of sharing out spare height, so the content
    // height is 100 times the row count.
    group.childForceExpandHeight = false;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    scroll.inertia = false;

    int clicks = 0;
    auto addRow = [&](int i) {
        auto& row = RectTransform::Create("Row" + std::to_string(i), &content.transform());
        row.gameObject().AddComponent<Image>();
        row.gameObject().AddComponent<LayoutElement>().preferredHeight = 100;
        row.gameObject().AddComponent<Button>().onClick += [&clicks] { ++clicks; };
    };
    for (int i = 0; i < 8; ++i) addRow(i);
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(content.rect().height, 800.0f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    const Vector2 centre{960, 540};
    et::TouchBeginAt(0, centre);
    world.RunFrames(1);
    // These are offsets from the centre, not steps as in Drag. The first one, 20, passes the drag
    // threshold and the content follows from there, so it ends at 200 - 20 = 180.
    for (float dy : {20.0f, 100.0f, 200.0f}) {
        et::TouchMoveTo(0, centre + Vector2{0, dy});
        world.RunFrames(1);
    }
    et::TouchEnd(0);
    world.RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content.anchoredPosition().y, 180.0f, 0.01f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 180.0f / 400.0f, 1e-4f);

    // At an offset of 180, Row3 spans 120 to 220 units below the view's top edge, so it is in
    // sight and can be hit.
    ASSERT_TRUE(et::Tap("Canvas/List/Content/Row3"));
    world.RunFrames(3);
    EXPECT_EQ(clicks, 1);

    for (int i = 8; i < 12; ++i) addRow(i);
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(content.rect().height, 1200.0f);
    // The offset stays at 180 while the range grows from 400 to 1200 - 400 = 800, so the
    // normalized position rises from 0.55 to 0.775 without any scrolling.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 180.0f / 800.0f, 1e-4f);
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content.anchoredPosition().y, 800.0f, 0.01f);
}

}  // namespace
