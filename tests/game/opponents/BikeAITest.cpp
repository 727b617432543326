#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/testing/World.h"
#include "game/core/GameObservers.h"
#include "game/services/UserPreferences.h"
#include "game/opponents/AIPathsManager.h"
#include "tests/game/opponents/OvalRide.h"

namespace {

using engine::Vector3;
using opponents_test::LapCounter;
using opponents_test::MakeRider;
using opponents_test::Oval;

// Distance from a to b going forwards along a closed path of that length, 0 .. length.
float Ahead(float a, float b, float length) {
    float d = std::fmod(b - a, length);
    return d < 0.0f ? d + length : d;
}

class BikeAITest : public testing::Test {
protected:
    void SetUp() override { oval.Build(); }

    engine::testing::World world;
    Oval oval;
};

// On a straight (judged one second ahead) the target is one point for the whole straight: the
// line's point nearest to where the straight meets the next bend on the inside equation.
TEST_F(BikeAITest, OnAStraightTheTargetIsTheStraightsEnd) {
    BikeAI& ai = MakeRider(oval, *oval.centre, {oval.radius, 0, -10});
    const engine::VertexPath& line = oval.centre->path();
    const Vector3 lowerEnd =
        line.GetClosestPointOnPath(oval.inside->GetPositionOfRightBendAtDistance(0, 0));
    const Vector3 upperEnd =
        line.GetClosestPointOnPath(oval.inside->GetPositionOfLeftBendAtDistance(0, 0));
    EXPECT_NEAR(lowerEnd.x, oval.radius, 0.05f);
    EXPECT_NEAR(lowerEnd.z, oval.halfStraight, 0.05f);
    EXPECT_NEAR(upperEnd.x, -oval.radius, 0.05f);
    EXPECT_NEAR(upperEnd.z, -oval.halfStraight, 0.05f);
    for (float z : {-21.0f, -5.0f, 6.0f}) {
        for (float x : {oval.radius - 3.0f, oval.radius + 2.0f}) {
            SCOPED_TRACE(testing::Message() << "x " << x << " z " << z);
            const Vector3 lower = ai.TargetPoint({x, 0, z}, {0, 0, 15});
            EXPECT_LT((lower - lowerEnd).magnitude(), 1e-3f);
            const Vector3 upper = ai.TargetPoint({-x, 0, -z}, {0, 0, -15});
            EXPECT_LT((upper - upperEnd).magnitude(), 1e-3f);
        }
    }
}

// In a bend the rider looks 2·sqrt(|v|) along its line ahead of its own closest point; the
// part is that of the position one second ahead, so a fast bike near the end of a straight
// already looks into the bend.
TEST_F(BikeAITest, InABendTheTargetLiesTwiceTheRootOfTheSpeedAhead) {
    BikeAI& ai = MakeRider(oval, *oval.centre, {oval.radius, 0, -10});
    const engine::VertexPath& line = oval.centre->path();
    struct Case {
        Vector3 position;
        Vector3 velocity;
        float ahead;  // expected look-ahead along the line
    };
    const float r = oval.radius, L = oval.halfStraight;
    const Case cases[] = {
        {{0, 0, L + r}, {-25, 0, 0}, 10.0f},  // top of the right bend at 25 units/s
        {{r, 0, L + 1}, {0, 0, 4}, 4.0f},     // entering the right bend slowly
        {{-r - 2, 0, -L - 3}, {2, 0, -8}, 2.0f * std::sqrt(std::sqrt(68.0f))},  // left bend, wide
        {{r, 0, L - 10}, {0, 0, 16}, 8.0f},  // on the straight, one second into the bend
        {{0, 0, -L - r}, {0, 0, 0}, 0.0f},   // standing still: its own closest point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.position.x << ", " << c.position.z);
        const Vector3 target = ai.TargetPoint(c.position, c.velocity);
        const float own = line.GetClosestDistanceAlongPath(c.position);
        const float at = line.GetClosestDistanceAlongPath(target);
        EXPECT_LT((line.GetClosestPointOnPath(target) - target).magnitude(), 1e-3f)
            << "on the line";
        // Ahead in the riding direction is towards smaller distances.
        EXPECT_NEAR(Ahead(at, own, line.length()), c.ahead, 0.05f);
    }
}

TEST_F(BikeAITest, TheAngleIsSignedByTheSideOfTheTargetAndZeroAtRest) {
    BikeAI& ai = MakeRider(oval, *oval.centre, {oval.radius, 0, -10});
    // Heading up the lower straight, the straight's end lies to the right of an inside rider
    // and to the left of an outside one.
    EXPECT_GT(ai.AngleToTarget({oval.radius - 3, 0, -10}, {0, 0, 15}), 0.0f);
    EXPECT_LT(ai.AngleToTarget({oval.radius + 3, 0, -10}, {0, 0, 15}), 0.0f);
    // In the right bend the line curves left.
    EXPECT_LT(ai.AngleToTarget({oval.radius, 0, oval.halfStraight + 2}, {0, 0, 15}), 0.0f);
    EXPECT_EQ(ai.AngleToTarget({0, 0, oval.halfStraight + oval.radius}, {0, 0, 0}), 0.0f);
}

struct StepCase {
    const char* what;
    Vector3 position;
    Vector3 velocity;
    float integral;  // accumulated before the step
    bool left, right;
};

// One physics step of a rider on the oval's centre line: the flags follow the angle's sign
// while the output is above the threshold; a rider at rest has angle 0 and steers (left)
// only on the integral term.
TEST_F(BikeAITest, EachStepHoldsTheSideOfTheTargetOrReleases) {
    const float r = oval.radius, L = oval.halfStraight;
    const StepCase cases[] = {
        {"inside of the line on the straight", {r - 3, 0, -10}, {0, 0, 15}, 0.0f, false, true},
        {"outside of the line on the straight", {r + 3, 0, -10}, {0, 0, 15}, 0.0f, true, false},
        {"in the bend", {r, 0, L + 3}, {0, 0, 15}, 0.0f, true, false},
        {"at rest, no integral", {0, 0, L + r}, {0, 0, 0}, 0.0f, false, false},
        {"at rest, a large integral", {0, 0, L + r}, {0, 0, 0}, 1.0f, true, false},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        BikeAI& ai = MakeRider(oval, *oval.centre, c.position, c.what);
        BikeController& bike = *ai.GetBikeController();
        bike.SetInput(ControllDirection::Left, !c.left);  // the step must set both flags
        bike.SetInput(ControllDirection::Right, !c.right);
        ai.pid.integral = c.integral;
        world.RunFrames(1);  // lets the body take the pose
        bike.SetVelocity(c.velocity);
        ai.pid.lastError = 0.0f;
        world.RunFrames(2);  // at least one physics step; the engine is off, so it coasts
        EXPECT_EQ(bike.leftSteer, c.left);
        EXPECT_EQ(bike.rightSteer, c.right);
        engine::Object::DestroyImmediate(&bike.gameObject());
    }
}

TEST_F(BikeAITest, SteeringBasedOnAngleReleasesWhenTheAngleMovesAwayByMoreThanTheRange) {
    BikeAI& ai = MakeRider(oval, *oval.centre, {oval.radius, 0, -10});
    BikeController& bike = *ai.GetBikeController();
    struct Case {
        float previous, angle;
        bool left, right;  // expected flags, starting from both held
    };
    const Case cases[] = {
        {-5.0f, -4.0f, false, false},  // below zero and previous < angle - 0.1
        {-4.05f, -4.0f, true, false},  // within the range
        {5.0f, 4.0f, false, false},    // above zero and previous > angle + 0.1
        {4.0f, 4.05f, false, true},   {3.0f, 0.0f, true, true},  // zero: the flags stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.angle);
        bike.SetLeftSteer(true);
        bike.SetRightSteer(true);
        ai.SteeringBasedOnAngle(c.previous, c.angle);
        EXPECT_EQ(bike.leftSteer, c.left);
        EXPECT_EQ(bike.rightSteer, c.right);
    }
}

TEST_F(BikeAITest, TheStartBoostFiresWithTheBotsChance) {
    struct Case {
        float chance;
        int minBoosts, maxBoosts;  // of 200 starts
    };
    for (const Case& c : {Case{0.0f, 0, 0}, Case{1.0f, 200, 200}, Case{0.3f, 35, 85}}) {
        SCOPED_TRACE(c.chance);
        BikeAI& ai = MakeRider(oval, *oval.centre, {oval.radius, 0, -10});
        BikeController& bike = *ai.GetBikeController();
        AIGameplayData data;
        data.aiData.boostChance = c.chance;
        ai.SetAIGameplayData(data);
        int boosts = 0;
        for (int i = 0; i < 200; ++i) {
            bike.optionalBoost = 0.0f;
            GameObservers::OnRaceStart().Invoke();
            if (bike.optionalBoost == bike.GetPlayerStatistics().BoostAcceleration.Value())
                ++boosts;
        }
        EXPECT_GE(boosts, c.minBoosts);
        EXPECT_LE(boosts, c.maxBoosts);
        engine::Object::DestroyImmediate(&bike.gameObject());
    }
    GameObservers::OnRaceStart().Invoke();  // destroyed riders are no longer called
}

TEST_F(BikeAITest, SetAIPathTakesTheBotsLineOrKeepsTheTrackPath) {
    BikeAI& ai = MakeRider(oval, *oval.centre, {oval.radius, 0, -10});
    AIGameplayData data;
    data.aiData.aiID = 4;
    ai.SetAIGameplayData(data);
    ai.SetAIPath();  // no paths manager in the scene
    EXPECT_EQ(ai.GetPathCreator(), oval.centre);

    engine::GameObject& root = engine::GameObject::Create("AI_PATHS");
    root.SetActive(false);
    auto& manager = root.AddComponent<AIPathsManager>();
    engine::PathCreator& inner = oval.Line("AI_PATH_1", -2.0f);
    engine::PathCreator& outer = oval.Line("AI_PATH_2", 2.0f);
    inner.transform().SetParent(&root.transform());
    outer.transform().SetParent(&root.transform());
    auto& innerLine = inner.gameObject().AddComponent<AIPath>();
    innerLine.path = &inner;
    innerLine.botsIds = {1, 3};
    auto& outerLine = outer.gameObject().AddComponent<AIPath>();
    outerLine.path = &outer;
    outerLine.botsIds = {2, 4};
    root.SetActive(true);
    ASSERT_EQ(manager.aiPaths.size(), 2u);

    ai.SetAIPath();
    EXPECT_EQ(ai.GetPathCreator(), &outer);
    // The rider follows the new line from then on.
    const Vector3 target = ai.TargetPoint({0, 0, oval.halfStraight + oval.radius}, {-9, 0, 0});
    EXPECT_NEAR((target - Vector3{0, 0, oval.halfStraight}).magnitude(), oval.radius + 2.0f, 0.05f);
}

// The racing tuning on real physics with the game's base statistics: riders of the weakest
// and the strongest bot complete laps anticlockwise, stay on the road with no band to hold
// them (the strongest touching its outer edge at most), and ride the bends with left held.
TEST_F(BikeAITest, ARiderCompletesLapsAnticlockwiseOnTheRoadWithLeftHeldInTheBends) {
    constexpr float kEdgeTouch = 0.25f;  // world units past the outer edge, a bike against the band
    UserPreferences::instance()->playerData.finishedDriveTutorial = true;
    for (const char* botPath : {"Bots/Bot_01", "Bots/Bot_12"}) {
        SCOPED_TRACE(botPath);
        const AIData* bot = engine::Assets::Get<AIData>(botPath);
        ASSERT_NE(bot, nullptr);
        BikeAI& ai = MakeRider(oval, *oval.centre, {oval.radius, 0, -oval.halfStraight}, botPath);
        ai.UseRacingTuning();  // as the computer rider's bike template has it
        BikeController& bike = *ai.GetBikeController();
        AIGameplayData rider;
        rider.aiData = *bot;
        BikeAI::InitializeAsAI(bike, oval.inside, oval.outside, oval.centre, rider, 0);
        ASSERT_GT(bike.MaximumVel(), 15.0f) << "the base statistics are read";
        bike.engineRunning = true;

        LapCounter laps;
        int offTrack = 0, bendSteps = 0, bendLeft = 0, bendRight = 0;
        for (int step = 0; step < 50 * 40; ++step) {
            world.RunFrames(step % 2 == 0 ? 1 : 2);  // 60 frames per second, 50 steps
            const Vector3 p = bike.transform().position();
            laps.Add(p);
            // Never in the infield; the strongest bot (skills at the tables' top) runs out to
            // the outer edge on a straight, where a stadium's band stands: a touch of it is
            // still on the road, a slide past it is not.
            if (oval.inside->DistanceFromInside(p) > 0.0f || oval.outside->DistanceFromInside(p) < -kEdgeTouch) ++offTrack;
            if (oval.inside->GetStadiumPartProgress(p).IsBend()) {
                ++bendSteps;
                bendLeft += bike.leftSteer && !bike.rightSteer;
                bendRight += bike.rightSteer;
            }
        }
        EXPECT_GE(laps.laps(), 3.0f) << "anticlockwise laps in 40 s";
        EXPECT_EQ(offTrack, 0);
        EXPECT_GT(bendLeft, bendSteps * 6 / 10);
        EXPECT_LE(bendRight, bendSteps / 100);
        engine::Object::DestroyImmediate(&bike.gameObject());
    }
}

}  // namespace
