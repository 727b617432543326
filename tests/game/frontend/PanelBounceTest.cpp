/*
 * Checks a looping scale animation: it swings between the starting scale and a target, stops where
 * it is when told to, and can run on real time while the game is paused. Both tests start the
 * bounce explicitly, advance the world and read the object's x scale.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/frontend/PanelBounce.h"

namespace {

TEST(PanelBounceTest, YoyoPulsesBetweenStartAndTargetUntilStopped) {
    engine::testing::World world;
    engine::GameObject& go = engine::GameObject::Create("Badge");
    PanelBounce& bounce = go.AddComponent<PanelBounce>();
    bounce.targetScale = {1.2f, 1.2f, 1.0f};
    bounce.animationTime = 0.5f;
    bounce.loopType = engine::LoopType::Yoyo;
    bounce.Bounce();

    // One leg takes 0.5 s, so the target is reached at 0.5 s and the start again at 1 s. The 0.03
    // margin allows for frame steps.
    world.RunSeconds(0.5);
    EXPECT_NEAR(go.transform().localScale().x, 1.2f, 0.03f);
    world.RunSeconds(0.5);
    EXPECT_NEAR(go.transform().localScale().x, 1.0f, 0.03f) << "yoyo comes back";
    // Halfway through the third leg; linear motion would be at 1.1, and the lower bound of 1.02
    // leaves room for easing.
    world.RunSeconds(0.25);
    const float midway = go.transform().localScale().x;
    EXPECT_GT(midway, 1.02f) << "and keeps looping";

    bounce.StopBouncing();
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(go.transform().localScale().x, midway);
    // A full cycle lasts 1 s and would end near the same scale, so the test also checks that no
    // tween is left.
    EXPECT_FALSE(engine::Tween::IsTweening(go.transform()));
}

TEST(PanelBounceTest, RealTimeBounceRunsWhileTimeScaleIsZero) {
    for (bool realTime : {true, false}) {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        engine::testing::World world;
        engine::GameObject& go = engine::GameObject::Create("Badge");
        PanelBounce& bounce = go.AddComponent<PanelBounce>();
        bounce.targetScale = {2.0f, 2.0f, 2.0f};
        bounce.ignoreTimeScale = realTime;
        engine::Time::SetTimeScale(0.0f);
        bounce.Bounce();
        // RunSeconds advances real time even at scale 0, so only the bounce that ignores the time
        // scale may leave 1.0.
        world.RunSeconds(0.25);
        if (realTime)
            EXPECT_GT(go.transform().localScale().x, 1.3f);
        else
            EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.0f);
        engine::Time::SetTimeScale(1.0f);
    }
}

}  // namespace
