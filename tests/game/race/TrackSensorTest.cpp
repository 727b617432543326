#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/bike/AnimationCurve.h"
#include "game/bike/TrackSensor.h"
#include "tests/game/race/BikeFixture.h"

using engine::Vector3;

namespace {

TEST(AnimationCurveTest, LinearBetweenKeysAndFlatOutside) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve::Constant(0.8f).Evaluate(5.0f), 0.8f);
    const AnimationCurve curve{{1.0f, 0.5f}, {0.0f, 1.0f}, {0.5f, 1.0f}};  // sorted by time
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.5f);
}

// Oval of bend radius 30 with straights along x = +-30, a road 10 wide: on the straight at
// x = 30 the inside edge (where the normals point) is x = 25 and the outside edge x = 35.
TEST(TrackSensorTest, SpeedFactorAcrossTheRoadFromTheInsideEdge) {
    engine::testing::World world;
    racetest::OvalTrack{}.Build();
    engine::GameObject::Create("Other road").AddComponent<engine::RoadMeshCreator>();
    BikeController& bike = racetest::MakeBike({30, 0, 0});
    TrackSensor& sensor = *bike.trackSensor;
    ASSERT_TRUE(sensor.roadCreator);
    EXPECT_EQ(sensor.roadCreator->gameObject().name, "MainTrack");
    sensor.speedModifier = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);

    struct Case {
        Vector3 p;
        float factor;
    };
    const Case cases[] = {
        {{25, 0, 0}, 1.0f},           {{30, 0, 10}, 0.75f},
        {{35, 0, -20}, 0.5f},         {{40, 0, 0}, 0.5f},  // beyond the outer edge: clamped
        {{22.5f, 0, 0}, 0.875f},       // in the infield, measured from the inside edge
        {{-32.5f, 0, 0}, 0.625f},      // the other straight
        {{0, 0, 40 + 27.5f}, 0.875f},  // a bend
    };
    for (const Case& c : cases)
        EXPECT_NEAR(sensor.GetTrackProgress(c.p), c.factor, 0.01f) << c.p.x << ", " << c.p.z;

    // The bike's cap target follows the factor at its position.
    EXPECT_NEAR(bike.LimitMaxVelocity({0, 0, 5}, bike.transform()), 30.0f * 0.75f, 0.3f);
}

TEST(TrackSensorTest, WithoutARoadNothingSlowsTheBike) {
    engine::testing::World world;
    BikeController& bike = racetest::MakeBike();
    EXPECT_FALSE(bike.trackSensor->roadCreator);
    EXPECT_EQ(bike.trackSensor->GetTrackProgress({3, 0, 3}), 1.0f);
}

}  // namespace
