/*
 * Checks the geometry of an oval in the XZ plane: a rectangle along z with a half circle at each
 * end. The equation tells whether a point is inside, which part it belongs to, how far through
 * that part it is from 0 to 1, and its signed distance from the boundary. The choice of part
 * follows the object's current position, but bend progress uses stored centres, so
 * ResetBendCircleCenters must be called after a move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/core/StadiumEquation.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The oval of the examples: centre at the origin, L = 10, R = 5 (the defaults).
class StadiumEquationTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the world exists before the object is created in
    // it. The equation is a reference to a component that belongs to its game object.
    engine::testing::World world;
    StadiumEquation& equation =
        GameObject::Create("INSIDE_EQUATION").AddComponent<StadiumEquation>();
};

TEST_F(StadiumEquationTest, DefaultsAndBendCentres) {
    EXPECT_TRUE(equation.drawGizmos);
    EXPECT_FLOAT_EQ(equation.length, 10.0f);
    EXPECT_FLOAT_EQ(equation.radius, 5.0f);
    // The centres lie half the length from the middle along z: 10 / 2 = 5.
    EXPECT_EQ(equation.LeftBendCircleCenter(), Vector3(0, 0, -5));
    EXPECT_EQ(equation.RightBendCircleCenter(), Vector3(0, 0, 5));
}

TEST_F(StadiumEquationTest, IsWithinEquation) {
    struct Case {
        Vector3 p;
        bool inside;
    };
    // The rectangle includes its edges but the bends exclude theirs. (4, 0, 8) is 4 across and 3
    // along from the centre (0, 0, 5), and sqrt(16 + 9) = 5 is not below R. (0, 3, -9) gives the
    // same sum, with the height as one of its terms.
    const Case cases[] = {
        {{6, 0, 0}, false},     // beside the rectangle, between the bends
        {{4, 0, 0}, true},      // rectangle
        {{5, 0, 5}, true},      // rectangle corner, inclusive
        {{0, 0, -9.9f}, true},  // left bend, 4.9 from its centre
        {{0, 0, -10}, false},   // exactly R from the centre: strict
        {{0, 0, 9.9f}, true},   // right bend
        {{4, 0, 8}, false},     // right bend, 5 from the centre
        {{0, 3, 0}, true},      // height ignored by the rectangle test
        {{0, 3, -9}, false},    // but counts in a bend: exactly 5 from (0, 0, -5)
    };
    for (const Case& c : cases)
        EXPECT_EQ(equation.IsWithinEquation(c.p), c.inside)
            << "(" << c.p.x << ", " << c.p.y << ", " << c.p.z << ")";
}

TEST_F(StadiumEquationTest, PartTestsAndPartOfAPoint) {
    struct Case {
        Vector3 p;
        StadiumPart part;
    };
    // z is what decides first: beyond 5 either way the point is in a bend, while exactly 5 still
    // counts as a straight. Otherwise a positive x means lower and the rest upper, x = 0 included.
    // The oval's outline plays no part, so (20, 0, -30) still gets a bend.
    const Case cases[] = {
        {{0, 0, -5.01f}, StadiumPart::LeftBend},  {{3, 0, 7}, StadiumPart::RightBend},
        {{2, 0, 0}, StadiumPart::LowerStraight},  {{-2, 0, 0}, StadiumPart::UpperStraight},
        {{2, 0, -5}, StadiumPart::LowerStraight}, {{0, 0, 0}, StadiumPart::UpperStraight},
        {{20, 0, -30}, StadiumPart::LeftBend},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equation.GetStadiumPart(c.p), c.part) << c.p.x << ", " << c.p.z;
    EXPECT_TRUE(equation.IsWithinLeftBend({0, 0, -5.01f}));
    EXPECT_FALSE(equation.IsWithinLeftBend({0, 0, -5}));
    EXPECT_TRUE(equation.IsWithinRightBand({0, 0, 5.01f}));
    EXPECT_FALSE(equation.IsWithinRightBand({0, 0, 5}));
    // On x = Cx neither straight claims the point.
    EXPECT_FALSE(equation.IsWithinLowerStraight({0, 0, 1}));
    EXPECT_FALSE(equation.IsWithinUpperStraight({0, 0, 1}));
}

TEST_F(StadiumEquationTest, ProgressThroughEachPart) {
    struct Case {
        Vector3 p;
        StadiumPart part;
        float progress;
    };
    // Progress follows one lap: the lower straight from z = -5 to 5, the right bend from x = 5
    // round to -5, the upper straight back to z = -5, then the left bend. On the upper straight z
    // = 4 gives (5 - 4) / 10 = 0.1. In a bend it is the share of the half turn, so the tip at z =
    // 10 gives 0.5.
    const Case cases[] = {
        {{5, 0, -5}, StadiumPart::LowerStraight, 0.0f},
        {{5, 0, 5}, StadiumPart::LowerStraight, 1.0f},
        {{5, 0, 0}, StadiumPart::LowerStraight, 0.5f},
        {{-5, 0, 0}, StadiumPart::UpperStraight, 0.5f},
        {{-5, 0, 4}, StadiumPart::UpperStraight, 0.1f},
        {{5, 0, 5.01f}, StadiumPart::RightBend, 0.0f},
        {{0, 0, 10}, StadiumPart::RightBend, 0.5f},
        {{-5, 0, 5.01f}, StadiumPart::RightBend, 1.0f},
        {{-5, 0, -5.01f}, StadiumPart::LeftBend, 0.0f},
        {{0, 0, -10}, StadiumPart::LeftBend, 0.5f},
        {{5, 0, -5.01f}, StadiumPart::LeftBend, 1.0f},
        {{0, 0, 0},
         StadiumPart::LowerStraight,
         0.5f},                                       // x = Cx: lower here, upper for the part test
        {{0, 40, 30}, StadiumPart::RightBend, 0.5f},  // height ignored, beyond the boundary
    };
    for (const Case& c : cases) {
        const StadiumPartProgress pp = equation.GetStadiumPartProgress(c.p);
        EXPECT_EQ(pp.stadiumPart, c.part) << c.p.x << ", " << c.p.z;
        // The tolerance is needed at the bend ends: z = 5.01 is already about 0.1 degrees into the
        // turn, roughly 0.0006 of it.
        EXPECT_NEAR(pp.progress, c.progress, 0.01f) << c.p.x << ", " << c.p.z;
    }
    const StadiumPartProgress bend = equation.GetStadiumPartProgress({0, 0, 10});
    EXPECT_TRUE(bend.IsBend());
    EXPECT_TRUE(bend.IsRightBend());
    EXPECT_FALSE(bend.IsStraight());
    EXPECT_FALSE(bend.IsLeftBend());
    const StadiumPartProgress straight = equation.GetStadiumPartProgress({-5, 0, 0});
    EXPECT_TRUE(straight.IsStraight());
    EXPECT_TRUE(straight.IsUpperStraight());
    EXPECT_FALSE(straight.IsLowerStraight());
}

TEST_F(StadiumEquationTest, DistanceFromInside) {
    // Positive means inside. Beside the straights the value is R - |x|, here 5 - 4; in a bend it
    // is R less the distance from the bend's centre, so z = 12 gives 5 - 7 = -2.
    EXPECT_FLOAT_EQ(equation.DistanceFromInside({4, 0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(equation.DistanceFromInside({6, 0, 0}), -1.0f);
    EXPECT_FLOAT_EQ(equation.DistanceFromInside({-4.5f, 0, 2}), 0.5f);
    EXPECT_FLOAT_EQ(equation.DistanceFromInside({0, 7, -10}), 0.0f);  // height ignored
    EXPECT_FLOAT_EQ(equation.DistanceFromInside({0, 0, 12}), -2.0f);
}

TEST_F(StadiumEquationTest, BendEntriesFollowTheTransformButStoredCentresDoNot) {
    // With both arguments zero these give the points where a lap enters each bend, at progress 0.
    EXPECT_EQ(equation.GetPositionOfRightBendAtDistance(0, 0), Vector3(5, 0, 5));
    EXPECT_EQ(equation.GetPositionOfLeftBendAtDistance(0, 0), Vector3(-5, 0, -5));

    equation.transform().SetPosition({0, 1, 20});
    EXPECT_EQ(equation.GetPositionOfRightBendAtDistance(0, 0), Vector3(5, 1, 25));
    EXPECT_EQ(equation.GetStadiumPart({2, 0, 20}), StadiumPart::LowerStraight);
    // With the object at z = 20 the straights cover z from 15 to 25, so 10 now falls in the left
    // bend.
    EXPECT_EQ(equation.GetStadiumPart({2, 0, 10}), StadiumPart::LeftBend);
    // Bend progress still measures from the centres set when the equation woke.
    EXPECT_EQ(equation.LeftBendCircleCenter(), Vector3(0, 0, -5));
    equation.ResetBendCircleCenters();
    EXPECT_EQ(equation.LeftBendCircleCenter(), Vector3(0, 1, 15));
    // From the new centre at z = 15 the point lies straight out along -z, the middle of the bend.
    // The difference in height does not matter.
    EXPECT_NEAR(equation.GetStadiumPartProgress({0, 0, 10}).progress, 0.5f, 1e-4f);
}

TEST_F(StadiumEquationTest, OutlineCoversBothBendsAndStraights) {
    std::vector<StadiumEquation::OutlineSegment> outline;
    equation.AppendOutline(outline);
    // An empty outline would let the loop pass without checking anything and make back()
    // undefined, so the test stops here.
    ASSERT_FALSE(outline.empty());
    for (const auto& s : outline) {
        // Every outline point lies on the boundary.
        EXPECT_NEAR(equation.DistanceFromInside(s.from), 0.0f, 1e-4f);
        // Only the end points are compared, because a straight piece across a bend runs inside the
        // arc between them.
        EXPECT_NEAR(equation.DistanceFromInside(s.to), 0.0f, 1e-4f);
    }
    EXPECT_EQ(outline.back().from, Vector3(-5, 0, -5));
    equation.drawGizmos = false;
    // AppendOutline adds to what the vector holds, so a fresh one is needed to show that nothing
    // is added with gizmos off.
    std::vector<StadiumEquation::OutlineSegment> none;
    equation.AppendOutline(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
