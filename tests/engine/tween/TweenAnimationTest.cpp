/*
 * Drives the tween component both ways it can start: by a tag played from code, and by itself
 * through autoplay. Fields are filled in after the component is added, so the tagged test holds
 * back Awake with a batch until the setup is complete. Frames are then stepped by the world and
 * the transforms are compared with the values expected at those times.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/tween/TweenAnimation.h"

using namespace engine;

namespace {

// The caller gets the component back to set further fields. Because the fields are set after
// `AddComponent`, anything read in Awake needs the surrounding awake batch.
TweenAnimation& Grow(GameObject& go, const char* tag) {
    auto& a = go.AddComponent<TweenAnimation>();
    a.tag = tag;
    a.kind = TweenAnimation::Kind::Scale;
    a.from = Vector3::zero();
    a.to = Vector3(2, 2, 2);
    a.duration = 0.5f;
    a.ease = Ease::OutQuad;
    return a;
}

}  // namespace

TEST(TweenAnimationTest, PlayByTagPlaysOnlyTaggedComponentsOfActiveObjects) {
    engine::testing::World world;
    world.runtime().BeginAwakeBatch();  // as a scene build: fields are set before Awake
    auto& hud = GameObject::Create("hud");
    auto& hidden = GameObject::Create("hidden");
    auto& other = GameObject::Create("other");
    auto& off = GameObject::Create("off");
    auto& intro = Grow(hud, "on_race_begin");
    // Puts the zero scale in place when the batch ends, before anything plays. The other objects
    // leave it unset and so keep a scale of one.
    intro.applyFromOnAwake = true;
    Grow(hidden, "on_race_begin");
    hidden.SetActive(false);
    Grow(other, "show_controll_tutorial");
    // Here the object stays active and only the component is disabled, a separate case from the
    // inactive object above.
    Grow(off, "on_race_begin").SetEnabled(false);
    world.runtime().EndAwakeBatch();
    int completed = 0;
    intro.completed += [&] { ++completed; };
    world.RunFrames(1);
    EXPECT_EQ(hud.transform().localScale(), Vector3::zero()) << "start value shown until played";
    world.RunSeconds(1.0);
    EXPECT_EQ(hud.transform().localScale(), Vector3::zero()) << "tagged tweens wait for their tag";

    // Three components carry this tag, but one sits on an inactive object and one is disabled, so
    // the count of started tweens is 1.
    EXPECT_EQ(Tween::PlayByTag("on_race_begin"), 1);
    EXPECT_TRUE(intro.IsPlaying());
    world.RunSeconds(0.5);
    EXPECT_EQ(hud.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completed, 1);
    for (GameObject* go : {&hidden, &other, &off})
        EXPECT_EQ(go->transform().localScale(), Vector3::one()) << go->name;

    // A replay starts over from `from`; killing by tag freezes it where it is.
    EXPECT_EQ(Tween::PlayByTag("on_race_begin"), 1);
    // Half of the 0.5 s duration. OutQuad gives 1 - 0.5^2 = 0.75 there, so the scale is about 1.5,
    // clearly between both ends.
    world.RunSeconds(0.25);
    const Vector3 midway = hud.transform().localScale();
    EXPECT_LT(midway.x, 2.0f);
    EXPECT_GT(midway.x, 0.0f);
    EXPECT_EQ(Tween::KillByTag("on_race_begin"), 1);
    world.RunSeconds(0.5);
    EXPECT_EQ(hud.transform().localScale(), midway);
    // Still 1 from the first run: killing the replay does not raise `completed`.
    EXPECT_EQ(completed, 1);
}

TEST(TweenAnimationTest, AutoplayHonoursDelayLoopsAndRealTime) {
    engine::testing::World world;
    Time::SetTimeScale(0.0f);  // a paused game: only real-time animations move
    auto& arrow = GameObject::Create("arrow");
    auto& bounce = arrow.AddComponent<TweenAnimation>();
    bounce.kind = TweenAnimation::Kind::Move;
    bounce.fromCurrent = true;
    bounce.to = Vector3(0, 10, 0);
    bounce.duration = 0.25f;
    bounce.delay = 0.5f;
    bounce.loops = -1;
    bounce.loopType = LoopType::Yoyo;
    bounce.ignoreTimeScale = true;
    bounce.autoplay = true;
    // Moved after the component is set up but before the first frame. Since `fromCurrent` is on,
    // the animation must start from y = 4.
    arrow.transform().SetLocalPosition(Vector3(0, 4, 0));
    world.RunSeconds(0.45);
    EXPECT_EQ(arrow.transform().localPosition(), Vector3(0, 4, 0)) << "still in its delay";
    // The first 0.05 s uses up the rest of the 0.5 s delay, and the next 0.25 s is one full leg up
    // to 10.
    world.RunSeconds(0.05 + 0.25);
    EXPECT_NEAR(arrow.transform().localPosition().y, 10.0f, 1e-3f);
    // The return leg starts at once; the delay applies before the first leg and is not repeated
    // between loops.
    world.RunSeconds(0.25);
    EXPECT_NEAR(arrow.transform().localPosition().y, 4.0f, 1e-3f) << "back from where it began";
    EXPECT_TRUE(bounce.IsPlaying());
    // With -1 loops the animation would never end by itself, so it has to be stopped explicitly.
    EXPECT_TRUE(bounce.Stop());
    EXPECT_FALSE(bounce.IsPlaying());
}
