// The loading indicator turns one way and its wheel the other, by the game's frame time.
#include "game/frontend/LoadingIndicatorController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

namespace {

float Z(const engine::Transform& t) {
    return std::remainder(t.localEulerAngles().z, 360.0f);
}

TEST(LoadingIndicatorControllerTest, RingAndWheelTurnApartAndStandWhileTheGameIsPaused) {
    engine::testing::World world;
    auto& ring = engine::GameObject::Create("Indicator");
    auto& wheel = engine::GameObject::Create("Wheel", &ring.transform());
    auto& spinner = ring.AddComponent<LoadingIndicatorController>();
    spinner.snowflake = &wheel.transform();
    world.RunFrames(1);
    const float ring0 = Z(ring.transform()), wheel0 = Z(wheel.transform());
    world.RunSeconds(0.25);
    EXPECT_NEAR(std::remainder(Z(ring.transform()) - ring0, 360.0f), 45.0f, 1.0f);
    // The wheel turns back against its ring: -45 of its own, so -90 on screen.
    EXPECT_NEAR(std::remainder(Z(wheel.transform()) - wheel0, 360.0f), -45.0f, 1.0f);

    engine::Time::SetTimeScale(0.0f);
    const float held = Z(ring.transform());
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Z(ring.transform()), held);
}

}  // namespace
