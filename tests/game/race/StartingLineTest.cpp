/*
 * Checks how a StartingLine spreads its start slots and how it places itself on a road's path,
 * with a fresh World for each test.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/race/StartingLine.h"
#include "tests/game/race/BikeFixture.h"

using engine::Vector3;

namespace {

TEST(StartingLineTest, SlotsRunEvenlyAlongTheLinesRightAxis) {
    engine::testing::World world;
    auto& line = engine::GameObject::Create("StartingLine").AddComponent<StartingLine>();
    line.lineLength = 6.0f;
    line.transform().SetPosition({30, 0, 0});
    // Four slots over a length of 6 leave gaps of 6 / 3 = 2 around the centre, so the outer slots
    // sit on the line's two ends.
    const float offsets[] = {-3, -1, 1, 3};
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = line.GetStartPoint(i);
        EXPECT_NEAR(p.x, 30 + offsets[i], 1e-4f) << i;
        EXPECT_NEAR(p.z, 0, 1e-4f) << i;
    }
    // Turned a quarter to the right, its right-hand axis is -z.
    line.transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(line.GetStartPoint(0).z, 3.0f, 1e-4f);
    EXPECT_NEAR(line.GetStartPoint(3).z, -3.0f, 1e-4f);
    EXPECT_NEAR(line.GetStartPoint(3).x, 30.0f, 1e-4f);
}

TEST(StartingLineTest, MovesOntoTheTrackPathBesideTheCentre) {
    engine::testing::World world;
    engine::RoadMeshCreator& road = racetest::OvalTrack{.r = 25.0f}.Build();
    auto& line = engine::GameObject::Create("StartingLine").AddComponent<StartingLine>();
    line.transform().SetPosition({0, 0, 90});
    // The line begins far off the path, so only this call can bring it to the straight at x = 25.
    line.SetPositionOnPathBeginning(*road.pathCreator(), 25.0f);
    EXPECT_NEAR(line.transform().position().x, 25.0f, 1e-3f);
    EXPECT_NEAR(line.transform().position().z, 0.0f, 1e-3f);
}

}  // namespace
