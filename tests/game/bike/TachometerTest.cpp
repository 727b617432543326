/*
 * Checks the tachometer's needle against hand-worked numbers, in physics steps of 0.02 s. A
 * pressed shifter raises the gain, the gain moves the needle, and the needle's value goes out
 * through an event; without throttle the needle falls, and reaching 3000 starts a cooldown. The
 * tests set the shifter or the needle directly, except for one that touches the button on the
 * canvas. They count steps and not frames, because the expected values hold for an exact number of
 * steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/Shifter.h"
#include "game/bike/Tachometer.h"
#include "tests/game/race/BikeFixture.h"

namespace et = engine::testing;
using racetest::RunSteps;

namespace {

// The race HUD's throttle: a shifter button on a canvas driving the tachometer().
class TachometerTest : public ::testing::Test {
protected:
    et::World world;
    // The initialiser creates a game object, so world has to stay declared above it: members are
    // built in order of declaration.
    engine::GameObject& dial = engine::GameObject::Create("Tachometer");
    Tachometer* tachometerComponent = nullptr;
    Shifter* shifter = nullptr;
    std::vector<float> values;

    Tachometer& tachometer() { return *tachometerComponent; }

    void SetUp() override {
        // Inactive until the listener is attached, so that the value sent on activation is
        // recorded as well.
        dial.SetActive(false);
        tachometerComponent = &dial.AddComponent<Tachometer>();
        tachometer().OnTachometerSpeedValueChanged += [this](float v) { values.push_back(v); };
        dial.SetActive(true);
        auto& canvas = engine::RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        canvas.gameObject().AddComponent<engine::CanvasScaler>();
        auto& button = engine::RectTransform::Create("Shifter", &canvas.transform());
        // The image and its size give the touch an area to hit.
        button.SetSizeDelta({200, 200});
        button.gameObject().AddComponent<engine::Image>();
        shifter = &button.gameObject().AddComponent<Shifter>();
        shifter->tachometer = tachometer();
        world.RunFrames(1);
    }
};

TEST_F(TachometerTest, BandFromThePlayersStatisticsWithBothEdgesIncluded) {
    PlayerStatistics stats;
    stats.BoostRange.SetBaseValue(400.0f);
    stats.EngineRotationLoss.SetBaseValue(1200.0f);
    tachometer().Initialize(stats);
    // The band reaches down from 2500 by the boost range: 2500 - 400 = 2100. Inside it the needle
    // loses 1000 per second more than elsewhere, 1200 + 1000 = 2200.
    EXPECT_FLOAT_EQ(tachometer().MinimalPerfectRotationSpeed(), 2100.0f);
    EXPECT_FLOAT_EQ(tachometer().MaximalPerfectRotationSpeed(), 2500.0f);
    EXPECT_FLOAT_EQ(tachometer().rotationSpeedDecrease, 1200.0f);
    EXPECT_FLOAT_EQ(tachometer().onPerfectRotationSpeedRotationDecrease, 2200.0f);
    struct Case {
        float needle;
        bool perfect;
    };
    for (const Case& c : {Case{2099.9f, false}, Case{2100, true}, Case{2300, true},
                          Case{2500, true}, Case{2500.1f, false}}) {
        tachometer().rotationSpeed = c.needle;
        EXPECT_EQ(tachometer().IsPerfectRotationSpeed(), c.perfect) << c.needle;
    }
}

TEST_F(TachometerTest, NeedleAtRestStaysSilentAndOneStepOfThrottleGivesTheFirstGain) {
    EXPECT_EQ(values, std::vector<float>{0.0f});  // once when it became active
    RunSteps(world, 20);
    EXPECT_EQ(values.size(), 1u);

    shifter->isPressed = true;
    RunSteps(world, 1);
    // One step adds 18 to the gain, and the needle then moves by 18 · 0.02 = 0.36.
    EXPECT_FLOAT_EQ(tachometer().rotationSpeedGain, 18.0f);
    EXPECT_FLOAT_EQ(tachometer().rotationSpeed, 0.36f);
    EXPECT_FLOAT_EQ(values.back(), 0.36f);
    EXPECT_FLOAT_EQ(tachometer().TachometerProgress(), 0.36f / 3000.0f);
}

TEST_F(TachometerTest, HeldThrottleFollowsTheCurveToTheTopAndCoolsDownThere) {
    int presses = 0;
    Shifter::OnShifterPressed() += [&] { ++presses; };
    ASSERT_TRUE(et::TouchBegin(0, "Canvas/Shifter"));
    // A frame need not hold exactly one physics step, so those it took are counted and taken off
    // the 50 below.
    const long long before = racetest::FixedSteps(world);
    world.RunFrames(1);  // the press comes before this frame's physics step
    ASSERT_TRUE(shifter->isPressed);
    EXPECT_EQ(presses, 1);

    // 450 t² while the gain grows (a step-wise sum: 0.18 n (n + 1) after n steps).
    RunSteps(world, 50 - (racetest::FixedSteps(world) - before));
    // The step-wise sum is 459 and the smooth curve gives 450; the 9 between them fit into the 3 %
    // allowed below.
    EXPECT_NEAR(tachometer().rotationSpeed, 0.18f * 50 * 51, 2.0f);
    EXPECT_NEAR(tachometer().rotationSpeed, 450.0f * 1.0f, 0.03f * 450.0f);
    RunSteps(world, 45);
    // 95 steps of 18 would make 1710, so the gain has met its limit of 1700.
    EXPECT_FLOAT_EQ(tachometer().rotationSpeedGain, 1700.0f);

    // The top after about 2.7 s, then a cooldown in which the needle falls.
    long long steps = 95;
    while (tachometer().rotationSpeed < 3000.0f && steps < 200) RunSteps(world, 1), ++steps;
    // After 94 steps the needle is at 1607.4; from there it gains 34 per step and needs 41 more,
    // 135 in all or 2.7 s. The limit of 200 in the loop turns a needle that never arrives into a
    // failure here.
    EXPECT_NEAR(steps * 0.02f, 2.7f, 0.06f);
    EXPECT_TRUE(tachometer().IsCooldown());
    // Held all along, yet for 0.15 s the needle only falls; then it climbs again.
    std::vector<float> after;
    for (int i = 0; i < 12; ++i) RunSteps(world, 1), after.push_back(tachometer().rotationSpeed);
    EXPECT_LT(after[1], 3000.0f);
    for (int i = 2; i < 8; ++i) EXPECT_LT(after[i], after[i - 1]) << i;
    // 0.15 s at 1500 per second takes off 225, down to 2775. As 0.15 s is 7.5 steps, the lowest
    // value can be off by part of a step of 30.
    EXPECT_NEAR(*std::min_element(after.begin(), after.end()), 3000.0f - 0.15f * 1500.0f, 35.0f);
    EXPECT_GT(after[11], after[9]);

    et::TouchEnd(0);
    world.RunFrames(1);
    EXPECT_FALSE(shifter->isPressed);
}

TEST_F(TachometerTest, ReleaseFallsFasterInsideTheBandAndTheGainNeverExceedsTheNeedle) {
    PlayerStatistics stats;
    stats.BoostRange.SetBaseValue(400.0f);
    stats.EngineRotationLoss.SetBaseValue(1500.0f);
    tachometer().Initialize(stats);
    tachometer().rotationSpeed = 2600.0f;
    tachometer().rotationSpeedGain = 1700.0f;
    RunSteps(world, 1);  // above the band: 1500 per second
    EXPECT_NEAR(tachometer().rotationSpeed, 2570.0f, 1e-2f);
    // The last of these steps starts from 2510, still above the band, so it too takes off 30; the
    // rate depends on where a step begins.
    RunSteps(world, 3);
    EXPECT_NEAR(tachometer().rotationSpeed, 2480.0f, 1e-2f);
    RunSteps(world, 1);
    EXPECT_NEAR(tachometer().rotationSpeed, 2430.0f, 1e-2f);  // inside: 1500 + 1000 per second

    tachometer().rotationSpeed = 60.0f;
    // Below the band the loss is 1500 per second again, so 60 drops to 30, and the gain is held
    // down to the same value.
    RunSteps(world, 1);
    EXPECT_NEAR(tachometer().rotationSpeed, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tachometer().rotationSpeedGain, 30.0f);
    // Five steps of 30 would lead to -120 without the floor at 0.
    RunSteps(world, 5);
    EXPECT_EQ(tachometer().rotationSpeed, 0.0f);  // not below 0
    EXPECT_EQ(tachometer().rotationSpeedGain, 0.0f);
}

}  // namespace
