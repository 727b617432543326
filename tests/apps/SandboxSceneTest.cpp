/*
 * Loads the Sandbox scene into a test world and runs it for two laps of the orbiter, checking its
 * lap count, log lines, position and heading. The steps depend on their order, as each continues
 * from where the one before left the orbiter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/CircleMover.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

TEST(SandboxSceneTest, HasACameraAndTheOrbiterLogsEachLap) {
    content::RegisterScenes();
    engine::testing::World world;
    ASSERT_TRUE(world.runtime().LoadSceneImmediate("Sandbox"));
    ASSERT_NE(GameObject::FindWithTag("MainCamera"), nullptr);
    ASSERT_NE(GameObject::Find("Ground"), nullptr);

    GameObject* orbiter = GameObject::Find("Orbiter");
    ASSERT_NE(orbiter, nullptr);
    auto* mover = orbiter->GetComponent<content::CircleMover>();
    ASSERT_NE(mover, nullptr);

    ASSERT_TRUE(world.RunUntil([&] { return mover->lapsCompleted == 1; }, 10.0));
    // A lap is noticed only on a frame, so the time may be off by up to two frames.
    EXPECT_NEAR(Time::time(), mover->lapSeconds, 2 * world.frameSeconds());
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Orbiter completed lap 1"), 1);

    world.RunSeconds(mover->lapSeconds * 0.25);  // a quarter lap on: +x of the centre
    const Vector3 offset = orbiter->transform().position() - mover->center;
    EXPECT_NEAR(offset.x, mover->radius, 0.05f * mover->radius);
    EXPECT_NEAR(std::hypot(offset.x, offset.z), mover->radius, 1e-3f);
    // Facing along the way: clockwise seen from above, so -z at +x.
    EXPECT_NEAR(orbiter->transform().forward().z, -1.0f, 0.02f);

    // One more lap from the quarter mark ends near 2.25 laps, well clear of the points where the
    // count changes.
    world.RunSeconds(mover->lapSeconds);
    EXPECT_EQ(mover->lapsCompleted, 2);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Orbiter completed lap 2"), 1);
}

}  // namespace
