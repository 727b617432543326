/*
 * Checks tweens that write UI properties: anchored position, canvas group alpha and image alpha.
 * The first test runs three helpers side by side and looks for values leaking from one property to
 * another. The second starts alpha animations by tag and shows which component receives the value,
 * and what happens when there is none to receive it.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

TEST(TweenUITest, HelpersWriteOnlyTheirProperty) {
    engine::testing::World world;
    auto& rect = RectTransform::Create("panel");
    rect.SetAnchoredPosition({-400, 0});
    auto& group = rect.gameObject().AddComponent<CanvasGroup>();
    // The arrow's image is a child of the panel that holds the canvas group, so fading the group
    // must leave the image's own alpha field alone.
    auto& arrow = RectTransform::Create("arrow", &rect.gameObject().transform());
    auto& image = arrow.gameObject().AddComponent<Image>();
    image.color = Color(0.2f, 0.4f, 0.6f, 0.5f);

    Tween::AnchoredPosition(rect, {0, 0}, 0.4f).SetEase(Ease::OutQuint);
    Tween::Alpha(group, 0.25f, 0.3f).From(0.0f);
    Tween::Alpha(image, 1.0f, 0.2f).SetIgnoreTimeScale(true);
    world.RunFrames(6);  // 0.1 s: the group starts from its given 0, the image from its 0.5
    // 0.1 s is a third of the group's 0.3 s, giving 0.25 / 3. It is half of the image's 0.2 s,
    // giving 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(group.alpha, 0.25f / 3.0f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-4f);
    // The total of 0.5 s covers the longest tween, 0.4 s, so all three are at their ends.
    world.RunSeconds(0.4);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(image.color, Color(0.2f, 0.4f, 0.6f, 1.0f)) << "alpha changes, the colour stays";
}

TEST(TweenUITest, AlphaAnimationPrefersTheCanvasGroupAndNeedsOne) {
    engine::testing::World world;
    auto& panel = RectTransform::Create("panel").gameObject();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& image = panel.AddComponent<Image>();
    auto& fade = panel.AddComponent<TweenAnimation>();
    fade.tag = "match_players_found";
    fade.kind = TweenAnimation::Kind::Alpha;
    fade.from = Vector3(1, 0, 0);
    fade.to = Vector3(0, 0, 0);
    fade.duration = 0.2f;
    EXPECT_EQ(Tween::PlayByTag("match_players_found"), 1);
    world.RunSeconds(0.2);
    EXPECT_EQ(group.alpha, 0.0f);
    // The panel has both components, but the canvas group takes the fade and the image keeps its
    // alpha of 1.
    EXPECT_EQ(image.color.a, 1.0f);

    auto& bare = GameObject::Create("bare");
    auto& lost = bare.AddComponent<TweenAnimation>();
    lost.tag = "fade_spinner_1";
    lost.kind = TweenAnimation::Kind::Alpha;
    // The object has neither a canvas group nor an image, so nothing starts: the tween is not
    // counted and one error is logged.
    EXPECT_EQ(Tween::PlayByTag("fade_spinner_1"), 0);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1);
}
