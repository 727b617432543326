/*
 * Checks a panel that fades between hidden and shown, where one progress value from 0 to 1 drives
 * alpha, content position, content scale and whether input is accepted. A helper builds the panel
 * while inactive, applies the options of the test, counts the show and hide events, and then
 * activates it. The tests advance a simulated world by seconds and compare the whole state at
 * either end of the fade, or single values in between.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/CanvasPanelAnimation.h"

namespace {

// Content positions at progress 0 and progress 1.
constexpr engine::Vector2 kHidden{0.0f, -300.0f};
constexpr engine::Vector2 kShown{0.0f, 40.0f};

// A panel as the scenes build it: canvas and group on the root, a moving content with a
// group of its own. Fields are set while the object is inactive, so Awake sees them.
struct Panel {
    // These references turn false once their object is destroyed, which the destroyOnHide test
    // uses to tell whether the panel is still there.
    engine::Ref<engine::GameObject> go;
    engine::Ref<CanvasPanelAnimation> animation;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::CanvasGroup> contentGroup;
    engine::Ref<engine::Canvas> canvas;
    int shown = 0;
    int hidden = 0;
    // Captured inside the hide handler, because a check made after the frame couldn't show whether
    // the event or the destruction came first.
    bool aliveWhenHidden = false;

    // Builds the panel in a fixed order: components, default positions, test options, event
    // handlers, activation. Options set after activation would be too late for playOnStart and
    // visibleOnStart. The handlers capture this, so a Panel must stay where it was constructed and
    // not be copied or moved.
    explicit Panel(const std::function<void(CanvasPanelAnimation&)>& configure) {
        engine::RectTransform& root = engine::RectTransform::Create("Panel");
        engine::GameObject& object = root.gameObject();
        object.SetActive(false);
        go = &object;
        canvas = &object.AddComponent<engine::Canvas>();
        group = &object.AddComponent<engine::CanvasGroup>();
        engine::RectTransform& inner = engine::RectTransform::Create("Content", &root.transform());
        content = &inner;
        contentGroup = &inner.gameObject().AddComponent<engine::CanvasGroup>();
        CanvasPanelAnimation& anim = object.AddComponent<CanvasPanelAnimation>();
        animation = &anim;
        anim.content = &inner;
        anim.hidedAnchoredPosition = kHidden;
        anim.visibleAnchoredPosition = kShown;
        configure(anim);
        anim.OnPanelShow.Register(engine::Delegate<void()>([this] { ++shown; }));
        anim.OnPanelHide.Register(engine::Delegate<void()>([this] {
            ++hidden;
            aliveWhenHidden = static_cast<bool>(go);
        }));
        object.SetActive(true);
    }

    // Scale is 0.7 and not 0 at progress 0, because the content only grows over the last 0.3 of
    // its size. The canvas state isn't checked here; tests that care about it do so themselves.
    void ExpectHidden() const {
        EXPECT_FLOAT_EQ(animation->animationProgress, 0.0f);
        EXPECT_FALSE(animation->Visible());
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        EXPECT_FLOAT_EQ(contentGroup->alpha, 0.0f);
        EXPECT_FALSE(animation->Interactable());
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, kHidden.y);
        EXPECT_FLOAT_EQ(content->transform().localScale().x, 0.7f);
    }
    // Unlike ExpectHidden, this also requires the canvas to be enabled, since nothing would be
    // drawn without it.
    void ExpectShown() const {
        EXPECT_FLOAT_EQ(animation->animationProgress, 1.0f);
        EXPECT_TRUE(animation->Visible());
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_FLOAT_EQ(contentGroup->alpha, 1.0f);
        EXPECT_TRUE(animation->Interactable());
        EXPECT_TRUE(canvas->enabled());
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, kShown.x);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, kShown.y);
        EXPECT_FLOAT_EQ(content->transform().localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(content->transform().localScale().z, 1.0f);
    }
};

TEST(CanvasPanelAnimationTest, PlayOnStartStaysHiddenThenFadesInAndRaisesShowOnce) {
    engine::testing::World world;
    Panel panel([](CanvasPanelAnimation& a) { a.playOnStart = true; });
    panel.ExpectHidden();
    EXPECT_FALSE(panel.canvas->enabled()) << "a hidden panel takes its canvas out";

    world.RunSeconds(0.05);  // inside the 0.1 s delay
    EXPECT_FLOAT_EQ(panel.animation->animationProgress, 0.0f);

    // 0.25 s have now passed in total, so 0.15 s of the fade itself after the 0.1 s delay.
    world.RunSeconds(0.2);  // halfway through the fade
    const float mid = panel.animation->animationProgress;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    EXPECT_TRUE(panel.canvas->enabled());
    EXPECT_FALSE(panel.animation->Interactable()) << "only a fully shown panel takes input";
    EXPECT_FLOAT_EQ(panel.group->alpha, mid);
    // Scale runs linearly from 0.7 to 1 with progress; a progress of 0.5 would give 0.85.
    EXPECT_FLOAT_EQ(panel.content->transform().localScale().y, 0.3f * mid + 0.7f);
    EXPECT_EQ(panel.shown, 0);

    world.RunSeconds(0.3);
    panel.ExpectShown();
    EXPECT_EQ(panel.shown, 1);
    // A further second shows that the event is raised once on completion and not again while the
    // panel stays shown.
    world.RunSeconds(1.0);
    EXPECT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.hidden, 0);
}

TEST(CanvasPanelAnimationTest, VisibleOnStartIsShownAtOnceAndAlphaScaleSaturates) {
    engine::testing::World world;
    Panel panel([](CanvasPanelAnimation& a) {
        a.visibleOnStart = true;
        a.alphaAnimationScale = 2.0f;
    });
    // No frame has run yet, so the shown state must be set during activation.
    panel.ExpectShown();
    // Alpha is progress times the scale of 2: 0.25 gives 0.5, while 0.75 gives 1.5 and is cut to
    // 1. Input follows progress and not alpha, so the panel at 0.75 looks fully opaque but still
    // refuses input.
    panel.animation->SetAnimationProgress(0.25f);
    EXPECT_FLOAT_EQ(panel.group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(panel.contentGroup->alpha, 0.5f);
    panel.animation->SetAnimationProgress(0.75f);
    EXPECT_FLOAT_EQ(panel.group->alpha, 1.0f) << "alpha is clamped to 1";
    EXPECT_FALSE(panel.animation->Interactable());
}

TEST(CanvasPanelAnimationTest, FadeOutRaisesHideAndDestroysOnlyWhenAsked) {
    for (bool destroyOnHide : {false, true}) {
        SCOPED_TRACE(destroyOnHide ? "destroyOnHide" : "kept");
        engine::testing::World world;
        Panel panel([&](CanvasPanelAnimation& a) {
            a.visibleOnStart = true;
            a.destroyOnHide = destroyOnHide;
            a.fadeOutEaseType = engine::Ease::InQuad;
        });
        panel.animation->FadeOut();
        // The fade-out must still be running after 0.3 s. RunUntil then waits for the event with a
        // limit of 2 s, so a fade that never ends fails the test instead of hanging it.
        world.RunSeconds(0.3);
        EXPECT_EQ(panel.hidden, 0);
        ASSERT_TRUE(world.RunUntil([&] { return panel.hidden > 0; }, 2.0));
        EXPECT_TRUE(panel.aliveWhenHidden) << "OnPanelHide comes before the destroy";
        // Two more frames give the destruction time to take effect and would reveal a second hide
        // event.
        world.RunFrames(2);
        EXPECT_EQ(panel.hidden, 1);
        EXPECT_EQ(static_cast<bool>(panel.go), !destroyOnHide);
        if (!destroyOnHide) {
            panel.ExpectHidden();
            EXPECT_FALSE(panel.canvas->enabled());
        }
    }
}

TEST(CanvasPanelAnimationTest, FadeOutStopsARunningFadeIn) {
    engine::testing::World world;
    Panel panel([](CanvasPanelAnimation&) {});
    panel.animation->FadeIn();
    // Stops the fade-in partway, with progress above 0 but not yet complete. The following second
    // would be long enough for it to finish if it kept running beside the fade-out, and the show
    // count would then be 1.
    world.RunSeconds(0.25);
    ASSERT_GT(panel.animation->animationProgress, 0.0f);
    panel.animation->FadeOut();
    world.RunSeconds(1.0);
    panel.ExpectHidden();
    EXPECT_EQ(panel.shown, 0) << "the stopped fade-in must not finish";
    EXPECT_EQ(panel.hidden, 1);
}

TEST(CanvasPanelAnimationTest, OnlyRealTimeFadesRunWhileTheGameIsPaused) {
    for (bool realTime : {true, false}) {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        engine::testing::World world;
        Panel panel([&](CanvasPanelAnimation& a) { a.ignoreTimeScale = realTime; });
        // With a scale of 0 game time stands still, while RunSeconds still advances real time. The
        // real-time panel therefore completes its fade in that second and the other one stays at
        // progress 0.
        engine::Time::SetTimeScale(0.0f);
        panel.animation->FadeIn();
        world.RunSeconds(1.0);
        if (realTime) {
            panel.ExpectShown();
            EXPECT_EQ(panel.shown, 1);
        } else {
            panel.ExpectHidden();
            EXPECT_EQ(panel.shown, 0);
        }
        // Time scale is set through a static call and not on the world object, so it is put back
        // before the next pass.
        engine::Time::SetTimeScale(1.0f);
    }
}

}  // namespace
