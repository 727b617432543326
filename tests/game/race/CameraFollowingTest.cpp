/*
 * Checks where a race camera sits while it follows a target and how a bike contact shakes it. The
 * fixture builds both in a fresh World; the tests then move the target or raise OnBikeCollision
 * with a bike and an impact. The event sets shakeStrength and shakePercent at once, but a physics
 * step must run before the camera's position shows the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeController.h"
#include "game/race/CameraFollowing.h"
#include "tests/game/race/BikeFixture.h"

namespace {

class CameraFollowingTest : public ::testing::Test {
protected:
    engine::testing::World world;
    engine::Transform* target = nullptr;
    CameraFollowing* camera = nullptr;
    const engine::Vector3 offset{0.0f, 12.0f, -8.0f};

    void SetUp() override {
        target = &engine::GameObject::Create("Target").transform();
        camera = &engine::GameObject::Create("RaceCamera").AddComponent<CameraFollowing>();
        camera->toFollow = target;
        camera->offset = offset;
        // With multiplier and exponent at 1 the amplitude starts equal to the strength, and a
        // length of 0.5 s makes shakePercent fall by 0.02 / 0.5 = 0.04 per step.
        camera->shakeStengthMultiplier = 1.0f;
        camera->exponent = 1.0f;
        camera->frequency = 7.0f;
        camera->shakeLength = 0.5f;
    }

    // The camera's displacement from where it would sit without a shake.
    engine::Vector3 Shake() const { return camera->transform().position() - (target->position() + offset); }
    static float MaxAxis(engine::Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
};

TEST_F(CameraFollowingTest, SitsAtTheOffsetOfAMovingTargetWithoutTurning) {
    const engine::Quaternion rotation = camera->transform().rotation();
    for (int i = 0; i < 20; ++i) {
        target->SetPosition({3.0f * static_cast<float>(i), 0.0f, -1.5f * static_cast<float>(i)});
        // At i = 10 the yaw is 90 degrees, so an offset taken in the target's own frame would
        // swing from z to x and fail the checks below.
        target->SetEulerAngles({0.0f, 9.0f * static_cast<float>(i), 0.0f});  // the bike turns, the camera does not
        racetest::RunSteps(world, 1);
        const engine::Vector3 at = camera->transform().position();
        const engine::Vector3 want = target->position() + offset;
        ASSERT_NEAR(at.x, want.x, 1e-4f) << i;
        ASSERT_NEAR(at.y, want.y, 1e-4f) << i;
        ASSERT_NEAR(at.z, want.z, 1e-4f) << i;
    }
    EXPECT_LT(engine::Quaternion::Angle(rotation, camera->transform().rotation()), 1e-3f);
}

TEST_F(CameraFollowingTest, PlayerContactShakesThenSettlesLinearlyOverShakeLength) {
    BikeController& player = racetest::MakeBike({50.0f, 0.0f, 0.0f});
    player.motorID = 1;
    GameObservers::OnBikeCollision().Invoke(player, 20.0f);
    EXPECT_FLOAT_EQ(camera->shakeStrength, 1.0f);  // 1 × 20 × 0.05
    EXPECT_FLOAT_EQ(camera->ShakeAmplitude(), 1.0f);

    float largest = 0.0f;
    for (int step = 1; step <= 25; ++step) {  // 0.5 s of 0.02 s steps
        racetest::RunSteps(world, 1);
        const float shake = MaxAxis(Shake());
        // The position is set before this step's fall: amplitude of the previous step.
        ASSERT_LE(shake, 1.0f - 0.04f * static_cast<float>(step - 1) + 1e-4f) << step;
        ASSERT_NEAR(camera->shakePercent, std::max(0.0f, 1.0f - 0.04f * static_cast<float>(step)), 1e-4f) << step;
        largest = std::max(largest, shake);
    }
    // The loop's checks on the shake itself are upper bounds, which a camera that never moved
    // would pass too.
    EXPECT_GT(largest, 0.05f);
    // Step 25 still placed the camera with the 0.04 left after step 24, so it comes to rest one
    // step later.
    racetest::RunSteps(world, 2);
    EXPECT_FLOAT_EQ(camera->shakePercent, 0.0f);
    EXPECT_LT(MaxAxis(Shake()), 1e-5f);
}

TEST_F(CameraFollowingTest, ANewContactRestartsAtItsOwnStrength) {
    BikeController& player = racetest::MakeBike();
    GameObservers::OnBikeCollision().Invoke(player, 40.0f);
    racetest::RunSteps(world, 10);
    // Ten steps have brought shakePercent down to 0.6. The weaker contact sets it back to 1 and
    // replaces strength 2 with 10 × 0.05 = 0.5, neither adding to it nor keeping the larger.
    GameObservers::OnBikeCollision().Invoke(player, 10.0f);
    EXPECT_FLOAT_EQ(camera->shakePercent, 1.0f);
    EXPECT_FLOAT_EQ(camera->shakeStrength, 0.5f);
}

TEST_F(CameraFollowingTest, ExponentShapesTheAmplitude) {
    BikeController& player = racetest::MakeBike();
    // Strength 2 makes the exponent visible, as 1 stays 1 under any power; shakePercent is still
    // 1, so the result is 2² = 4.
    camera->exponent = 2.0f;
    GameObservers::OnBikeCollision().Invoke(player, 40.0f);  // strength 2
    EXPECT_FLOAT_EQ(camera->ShakeAmplitude(), 4.0f);
}

TEST_F(CameraFollowingTest, ComputerRidersAndADisabledCameraDoNotShake) {
    BikeController& bot = racetest::MakeBike({}, "Bot");
    bot.motorID = -1;
    GameObservers::OnBikeCollision().Invoke(bot, 50.0f);
    EXPECT_FLOAT_EQ(camera->shakePercent, 0.0f);

    BikeController& player = racetest::MakeBike({5.0f, 0.0f, 0.0f});
    camera->SetEnabled(false);
    GameObservers::OnBikeCollision().Invoke(player, 50.0f);
    EXPECT_FLOAT_EQ(camera->shakePercent, 0.0f);
    // The same bike and impact now shake, so the silence before came from the disabled camera.
    camera->SetEnabled(true);
    GameObservers::OnBikeCollision().Invoke(player, 50.0f);
    EXPECT_FLOAT_EQ(camera->shakePercent, 1.0f);
}

}  // namespace
