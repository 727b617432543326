/*
 * Checks how a bike moves step by step and how it is set up for the player or a computer rider.
 * The movement tests turn on one chain: top speed times a slide factor gives the cap target, the
 * cap creeps towards that target at a fixed rate, and the speed is held under the cap. Expected
 * values are worked out by hand from a fixed step of 0.02 s. The set-up tests write the statistics
 * files and skills first, because initialising the bike is what turns them into its statistics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"
#include "game/services/UserPreferences.h"
#include "game/opponents/BikeAI.h"
#include "game/bike/BikeController.h"
#include "game/stats/NamedModifier.h"
#include "game/core/StadiumEquation.h"
#include "game/bike/TrackWatch.h"
#include "tests/game/race/BikeFixture.h"
#include "tests/game/race/RaceTestFiles.h"

using engine::Vector3;
using racetest::MakeBike;
using racetest::RunSteps;

namespace {

// Records what the bike tells its rider's animation.
class RecordingAnimations : public engine::Behaviour, public IBikerAnimations {
public:
    // Values are kept in call order, so the first entry is the one sent on waking and back() is
    // the latest step's.
    std::vector<float> blends;
    int flames = 0;
    void SetBlendValue(float b) override { blends.push_back(b); }
    void PlayFlamesParticles() override { ++flames; }
};

// Unit vector on the ground plane for a yaw angle: 0 is +z and 90 is +x, the same turning sense as
// the bike's own y angle.
Vector3 Heading(float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    return {std::sin(a), 0.0f, std::cos(a)};
}

TEST(BikeControllerTest, EngineOffCoastsToAHalt) {
    engine::testing::World world;
    BikeController& bike = MakeBike();
    bike.leftSteer = true;  // ignored with the engine off
    bike.SetVelocity({0, 0, 10});
    RunSteps(world, 1);
    // Each step keeps 97 percent of the speed: 10 * 0.97 = 9.7. With the 99 steps that follow, the
    // factor has been applied 100 times.
    EXPECT_NEAR(bike.Velocity().z, 9.7f, 1e-4f);
    RunSteps(world, 99);
    EXPECT_NEAR(bike.Velocity().magnitude(), 10.0f * std::pow(0.97f, 100.0f), 1e-3f);  // 0.4755
    EXPECT_NEAR(bike.transform().eulerAngles().y, 0.0f, 1e-3f);
}

TEST(BikeControllerTest, SlideFactorFallsLinearlyBeyondTenDegreesAndFoldsBackAboveOne) {
    engine::testing::World world;
    BikeController& bike = MakeBike();  // TurningResistance 1, MaxVelocityDampeningAngle 40
    struct Case {
        float slideDegrees;
        float factor;
    };
    // The factor is 1 - (slide - 10) / 40 beyond ten degrees: 30 gives 0.5 and 50 gives 0. At 70
    // the formula reaches -0.5 and its absolute value is taken, so a wider slide raises the factor
    // again. The -30 row shows that the side of the slide does not matter.
    const Case cases[] = {{0, 1}, {10, 1}, {30, 0.5f}, {50, 0}, {70, 0.5f}, {-30, 0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(bike.GetLimitTarget(Heading(c.slideDegrees) * 12.0f, Heading(0)), c.factor,
                    1e-4f)
            << c.slideDegrees;
    // Riding straight off any road: the cap target is the top speed.
    EXPECT_FLOAT_EQ(bike.LimitMaxVelocity({0, 0, 5}, bike.transform()), 30.0f);
}

TEST(BikeControllerTest, CapSmoothingRisesSlowerThanItFalls) {
    // The cap climbs at 6 units/s per second, so one step adds 0.12.
    EXPECT_FLOAT_EQ(BikeController::SmoothLimitedVelocity(10, 20, 0.02f), 10.12f);
    // Falling runs at 10 units/s per second, so one step takes off 0.2.
    EXPECT_FLOAT_EQ(BikeController::SmoothLimitedVelocity(20, 10, 0.02f), 19.8f);
    EXPECT_FLOAT_EQ(BikeController::SmoothLimitedVelocity(15, 15, 0.02f), 15.0f);
    // No clamping at the target: one step may pass it.
    EXPECT_FLOAT_EQ(BikeController::SmoothLimitedVelocity(14.95f, 15, 0.02f), 15.07f);
}

TEST(BikeControllerTest, AcceleratesAlongItsHeadingUpToTheCap) {
    engine::testing::World world;
    BikeController& bike = MakeBike();
    bike.engineRunning = true;
    world.RunSeconds(1.0);
    EXPECT_NEAR(bike.Velocity().z, 10.0f, 0.25f);  // 10 units/s²
    EXPECT_NEAR(bike.transform().position().z, 5.0f, 0.3f);
    // At 10 units/s² the top speed of 30 is reached after about 3 s, so by 5 s in all the bike has
    // been at the cap for a while.
    world.RunSeconds(4.0);
    EXPECT_NEAR(bike.Velocity().magnitude(), 30.0f, 1e-3f);
    EXPECT_NEAR(bike.Velocity().x, 0.0f, 1e-4f);
}

TEST(BikeControllerTest, SteeringTurnsTheHeadingNotTheVelocityAndRightWins) {
    engine::testing::World world;
    BikeController& bike = MakeBike();
    bike.engineRunning = true;
    bike.SetVelocity({0, 0, 20});
    bike.leftSteer = true;
    bike.rightSteer = true;
    // With both flags set the turn is to the right: 90 * 0.2 = 18 degrees, where cancelling inputs
    // would give 0.
    RunSteps(world, 10);  // 90 degrees per second for 0.2 s
    EXPECT_NEAR(bike.transform().eulerAngles().y, 18.0f, 1e-2f);
    // Only the push bends the velocity towards the heading, so it lags behind it.
    const float travel = Vector3::SignedAngle(Vector3::forward(), bike.Velocity(), Vector3::up());
    EXPECT_GT(travel, 0.5f);
    EXPECT_LT(travel, 9.0f);

    bike.rightSteer = false;
    // Left alone now turns at the same rate for the same time, which takes the 18 degrees back to
    // 0.
    RunSteps(world, 10);
    EXPECT_NEAR(bike.transform().eulerAngles().y, 0.0f, 1e-2f);
}

TEST(BikeControllerTest, BoostIsKeptBelowTheCapAndLostWhenTheCapIsReached) {
    engine::testing::World world;
    BikeController& bike = MakeBike();
    PlayerStatistics slow = racetest::TestStatistics();
    slow.Acceleration.SetBaseValue(1.0f);
    slow.BoostAcceleration.SetBaseValue(1.0f);  // 2 units/s² in all: 15 s to the cap
    bike.ApplyStatistics(std::move(slow));
    // The boost takes its strength from the current statistics, so the slow set has to be applied
    // before it.
    bike.ApplyBoost();
    EXPECT_FLOAT_EQ(bike.optionalBoost, 1.0f);
    bike.engineRunning = true;
    // 2 units/s² for 10 s gives 20 units/s, still 10 short of the cap, so the boost must be
    // untouched.
    world.RunSeconds(10.0);
    EXPECT_FLOAT_EQ(bike.optionalBoost, 1.0f);
    EXPECT_NEAR(bike.Velocity().magnitude(), 20.0f, 0.1f);

    // Comparing with exactly zero is deliberate: the boost is dropped in one go when the cap is
    // reached and does not fade out.
    ASSERT_TRUE(world.RunUntil([&] { return bike.optionalBoost == 0.0f; }, 10.0));
    EXPECT_NEAR(bike.Velocity().magnitude(), bike.velocityLimit, 1e-3f);
    // Fixed time counts from the start of the world, so this is the whole ride: 30 / 2 = 15 s.
    EXPECT_NEAR(engine::Time::fixedTime(), 15.0f, 0.05f);
}

TEST(BikeControllerTest, HalvedTopSpeedLowersTheCapAtTenPerSecondAndTheSpeedFollows) {
    engine::testing::World world;
    BikeController& bike = MakeBike();
    bike.engineRunning = true;
    bike.SetVelocity({0, 0, 30});
    auto penalty = std::make_shared<NamedModifier>(0.5f, 1);
    bike.GetPlayerStatistics().MaximalVelocity.AddModifier(penalty);
    EXPECT_FLOAT_EQ(bike.MaximumVel(), 15.0f);

    RunSteps(world, 25);  // 0.5 s
    // 25 steps of 0.2 lower the cap from 30 to 25, and the bike, which was riding at the cap, is
    // pulled down with it.
    EXPECT_NEAR(bike.velocityLimit, 25.0f, 1e-3f);
    EXPECT_NEAR(bike.Velocity().magnitude(), 25.0f, 1e-3f);
    RunSteps(world, 50);  // 1.5 s in all: at the target, within one step's change
    // 75 steps of 0.2 cover the full 15 units, but the smoothing does not clamp, so the cap may
    // hover around the target by up to one step. That is why the tolerance is 0.2.
    EXPECT_NEAR(bike.velocityLimit, 15.0f, 0.2f);
    EXPECT_LE(bike.Velocity().magnitude(), bike.velocityLimit + 1e-3f);
    EXPECT_FLOAT_EQ(bike.velocityLimitTarget, 15.0f);
}

TEST(BikeControllerTest, WideSlideLowersTheCapTarget) {
    engine::testing::World world;
    BikeController& bike = MakeBike();
    bike.engineRunning = true;
    bike.SetVelocity({0, 0, 30});
    bike.transform().SetEulerAngles({0, 40, 0});  // 40 degrees of slide: factor 0.25
    RunSteps(world, 1);
    // The push during the step has already bent the velocity a little towards the heading, so the
    // slide is measured again instead of being assumed to be 40 degrees.
    const float slide = Vector3::Angle(bike.Velocity(), bike.transform().forward());
    EXPECT_NEAR(bike.velocityLimitTarget, 30.0f * (1.0f - (slide - 10.0f) / 40.0f), 0.05f);
    // The target drops to roughly a quarter of the top speed at once, yet the cap itself moves by
    // a single falling step, 10 * 0.02 = 0.2.
    EXPECT_NEAR(bike.velocityLimit, 30.0f - 0.2f, 1e-4f);
}

TEST(BikeControllerTest, TellsTheRiderAnimationItsSlideAndBoost) {
    engine::testing::World world;
    BikeController& bike = MakeBike();
    // The animation wakes before the bike on a real bike; add it to a fresh one.
    engine::GameObject& go = engine::GameObject::Create("Animated");
    // Kept inactive while it is put together, so that the bike wakes with the body and the
    // animation already in place and can find them.
    go.SetActive(false);
    go.AddComponent<engine::Rigidbody>().useGravity = false;
    auto& animations = go.AddComponent<RecordingAnimations>();
    BikeController& animated = go.AddComponent<BikeController>();
    go.SetActive(true);
    // Waking alone sends one neutral blend value, before any step has run.
    ASSERT_EQ(animations.blends, std::vector<float>{0.0f});

    animated.ApplyStatistics(racetest::TestStatistics());
    animated.engineRunning = true;
    animated.SetVelocity({0, 0, 20});
    animated.transform().SetEulerAngles({0, 20, 0});  // heading right of the velocity
    RunSteps(world, 1);
    ASSERT_EQ(animations.blends.size(), 2u);
    EXPECT_NEAR(
        animations.blends.back(),
        Vector3::SignedAngle(animated.Velocity(), animated.transform().forward(), Vector3::up()) /
            40.0f,
        1e-4f);
    // The blend is the signed slide divided by 40, positive when the heading is to the right of
    // the velocity: 20 degrees would give 0.5, and the push during the step brings it slightly
    // lower.
    EXPECT_GT(animations.blends.back(), 0.4f);
    // 300 degrees is 60 to the left, so the blend would be about -1.5 before it is limited to -1.
    animated.transform().SetEulerAngles({0, 300, 0});  // far left: clamped
    RunSteps(world, 1);
    EXPECT_FLOAT_EQ(animations.blends.back(), -1.0f);

    animated.ApplyBoost();
    EXPECT_EQ(animations.flames, 1);
    EXPECT_FLOAT_EQ(animated.optionalBoost, 5.0f);
    (void)bike;
}

TEST(BikeControllerTest, InputsAndSpeedCut) {
    engine::testing::World world;
    BikeController& bike = MakeBike();
    IInputReceiver& receiver = bike;
    // The two directions are held as separate flags, so pressing or releasing one must leave the
    // other as it was.
    receiver.SetInput(ControllDirection::Left, true);
    receiver.SetInput(ControllDirection::Right, true);
    EXPECT_TRUE(bike.leftSteer);
    EXPECT_TRUE(bike.rightSteer);
    receiver.SetInput(ControllDirection::Left, false);
    EXPECT_FALSE(bike.leftSteer);
    EXPECT_TRUE(bike.rightSteer);
    bike.ToggleEngine();
    EXPECT_TRUE(bike.EngineRunning());
    bike.SetVelocity({3, 0, 4});
    // The velocity (3, 0, 4) has length 5, and the cut to half leaves 2.5.
    bike.InstantlyReduceSpeed(0.5f);
    EXPECT_NEAR(bike.Velocity().magnitude(), 2.5f, 1e-5f);
}

TEST(BikeControllerTest, PlayerBikeTakesBaseStatisticsPlusSavedSkillsAndSetsTheCamera) {
    engine::testing::World world;
    racetest::ResourcesFolder files(world);
    files.Write(
        "BasePlayerStatistics",
        "[MaximalVelocity]\nvalue = 20\n[ViewRange]\nvalue = 55\n[Acceleration]\nvalue = 6\n");
    // Two prices mean two levels above level 0, with the bonus spread evenly from 0 to 4: level 1
    // adds 2 and level 2 adds 4.
    files.Write(
        "Skills/Engine",
        "[info]\nprice_1=100\nprice_2=200\n[MaximalVelocity]\nstart_value=0\nend_value=4\n");
    UserPreferences::instance()->playerData.finishedDriveTutorial = true;
    UserPreferences::instance()->playerData.playerSkills.CreateSkill(SkillTypes::Engine, 1);
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();

    BikeController& bike = MakeBike();
    // The files, the saved skill and the camera must exist before this call, which reads them to
    // build the statistics and set the view.
    bike.InitializeAsPlayer(2);
    EXPECT_TRUE(bike.IsLocalPlayer());
    EXPECT_EQ(bike.ParticipantID(), 2);
    // Base 20 plus 2 for Engine level 1. The cap and its target below take the new value at once,
    // without smoothing.
    EXPECT_FLOAT_EQ(bike.MaximumVel(), 22.0f);
    EXPECT_FLOAT_EQ(bike.velocityLimit, 22.0f);
    EXPECT_FLOAT_EQ(bike.velocityLimitTarget, 22.0f);
    EXPECT_FLOAT_EQ(bike.GetPlayerStatistics().Acceleration.Value(), 6.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 55.0f);
    // The player's skill list was completed with every other type at level 0.
    EXPECT_EQ(UserPreferences::instance()->playerData.playerSkills.GetAllSkills().size(),
              kAllSkillTypes.size());

    // A computer rider's skills leave the camera alone.
    camera.fieldOfView = 70.0f;
    PlayerSkills botSkills;
    botSkills.CreateSkill(SkillTypes::Engine, 2);
    // The ID has to change before the statistics are set, because it is what stops the bike
    // counting as the local player, whose view range would be applied to the camera.
    bike.motorID = -1;
    bike.SetPlayerStatistics(botSkills);
    // 20 + 4 = 24: the new skills are added to the base values again, not on top of the 22 from
    // before.
    EXPECT_FLOAT_EQ(bike.MaximumVel(), 24.0f);
    EXPECT_FALSE(bike.IsLocalPlayer());
    EXPECT_FLOAT_EQ(camera.fieldOfView, 70.0f);
}

TEST(BikeControllerTest, ComputerRiderTakesItsBotsSkillsAndSteeringSetUp) {
    engine::testing::World world;
    racetest::ResourcesFolder files(world);
    files.Write("BasePlayerStatistics", "[MaximalVelocity]\nvalue = 20\n");
    files.Write("Skills/Engine",
                "[info]\nprice_1=1\nprice_2=1\n[MaximalVelocity]\nstart_value=0\nend_value=2\n");
    UserPreferences::instance()->playerData.finishedDriveTutorial = true;
    engine::RoadMeshCreator& road = racetest::OvalTrack{}.Build();
    auto& inside = engine::GameObject::Create("INSIDE_EQUATION").AddComponent<StadiumEquation>();
    auto& outside = engine::GameObject::Create("OUSTIDE_EQUATION").AddComponent<StadiumEquation>();
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // A marker value: if the computer rider's set-up touched the camera, the last check on it
    // would no longer find 70.
    camera.fieldOfView = 70.0f;

    engine::GameObject& go = engine::GameObject::Create("AI bike");
    go.SetActive(false);  // assembled like a template, then woken
    go.AddComponent<engine::Rigidbody>().useGravity = false;
    auto& watch = go.AddComponent<TrackWatch>();
    auto& ai = go.AddComponent<BikeAI>();
    BikeController& bike = go.AddComponent<BikeController>();
    go.SetActive(true);
    EXPECT_EQ(bike.GetTrackWatch(), &watch);
    // Gives the path to the watch found on the bike and returns that same watch, so callers can
    // use the result directly.
    EXPECT_EQ(bike.InitializeTrackWatch(*road.pathCreator()), &watch);
    EXPECT_EQ(watch.pathData.get(), road.pathCreator());

    AIGameplayData bot;
    bot.aiData.aiID = 3;
    // Engine level 1 of 2 on a bonus running from 0 to 2 adds 1, hence the top speed of 21 below.
    bot.aiData.aiSkills.playerSkills = {{SkillTypes::Engine, 1}};
    BikeAI::InitializeAsAI(bike, &inside, &outside, road.pathCreator(), bot, 2);
    // The participant number 2 passed in is kept apart from motorID, which is -1 for a computer
    // rider.
    EXPECT_EQ(bike.motorID, -1);
    EXPECT_FALSE(bike.IsLocalPlayer());
    EXPECT_EQ(bike.ParticipantID(), 2);
    EXPECT_FLOAT_EQ(bike.MaximumVel(), 21.0f);
    EXPECT_FLOAT_EQ(bike.velocityLimit, 21.0f);
    EXPECT_EQ(ai.insideStadiumEquation.get(), &inside);
    EXPECT_EQ(ai.outsideStadiumEquation.get(), &outside);
    EXPECT_EQ(ai.GetPathCreator(), road.pathCreator());  // no racing lines in this scene
    EXPECT_EQ(ai.GetAIGameplayData().aiData.aiID, 3);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 70.0f);

    BikeController& plain = racetest::MakeBike({5, 0, 0}, "No watch");
    // A bike without a TrackWatch yields null and is not given one, so callers must be ready for
    // that.
    EXPECT_EQ(plain.InitializeTrackWatch(*road.pathCreator()), nullptr);
}

}  // namespace
