/*
 * Checks how a BezierPath stores, edits and evaluates its cubic segments. The points form one
 * array in which each index divisible by 3 is an anchor and the two between neighbouring anchors
 * are controls; a closed path has two more controls that lead back to point 0. The tests build a
 * path, add, move, set, close or flatten, and then compare counts and positions, with
 * ExpectSegmentsJoin as the shared check of continuity. The last test checks the curve's
 * derivatives numerically.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/paths/BezierPath.h"
#include "tests/engine/paths/OvalFixture.h"

using namespace engine;

namespace {

// Each segment must end exactly where the next one starts. A path with a single segment skips the
// loop and has just its end checked.
void ExpectSegmentsJoin(const BezierPath& path) {
    for (int s = 0; s + 1 < path.NumSegments(); ++s)
        EXPECT_EQ(path.GetPointsInSegment(s)[3], path.GetPointsInSegment(s + 1)[0])
            << "segment " << s;
    const auto last = path.GetPointsInSegment(path.NumSegments() - 1);
    // A closed path doesn't store its start twice, so the last segment has to wrap to point 0.
    EXPECT_EQ(last[3], path.isClosed() ? path.GetPoint(0) : path.GetPoint(path.NumPoints() - 1));
}

TEST(BezierPath, CountsFollowTheAnchorLayout) {
    BezierPath path({{0, 0, 0}, {10, 0, 0}});
    // With n anchors an open path holds 3(n - 1) + 1 points and a closed one 3n: 2 anchors give 4
    // points, 3 give 7 open and 9 closed.
    EXPECT_EQ(path.NumPoints(), 4);
    EXPECT_EQ(path.NumSegments(), 1);
    EXPECT_EQ(path.NumAnchorPoints(), 2);

    path.AddSegment({20, 0, 5});
    EXPECT_EQ(path.NumPoints(), 7);
    EXPECT_EQ(path.NumSegments(), 2);
    EXPECT_EQ(path.GetPoint(6), (Vector3{20, 0, 5}));
    ExpectSegmentsJoin(path);

    path.SetIsClosed(true);
    EXPECT_EQ(path.NumPoints(), 9);
    EXPECT_EQ(path.NumSegments(), 3);
    EXPECT_EQ(path.NumAnchorPoints(), 3);
    ExpectSegmentsJoin(path);

    // On a closed path a new anchor splits the closing segment and keeps its controls.
    const Vector3 closing1 = path.GetPoint(7), closing2 = path.GetPoint(8);
    // The old closing controls at 7 and 8 become the outer ones of two segments. The new anchor
    // lands at 9 with fresh controls at 8 and 10, and the old second control moves to 11.
    path.AddSegment({10, 0, 20});
    EXPECT_EQ(path.NumPoints(), 12);
    EXPECT_EQ(path.NumAnchorPoints(), 4);
    EXPECT_EQ(path.GetPoint(7), closing1);
    EXPECT_EQ(path.GetPoint(9), (Vector3{10, 0, 20}));
    EXPECT_EQ(path.GetPoint(11), closing2);
    ExpectSegmentsJoin(path);

    // Opening drops the two closing controls, 12 - 2 = 10, and keeps the four anchors.
    path.SetIsClosed(false);
    EXPECT_EQ(path.NumPoints(), 10);
    EXPECT_EQ(path.NumSegments(), 3);
    ExpectSegmentsJoin(path);
}

TEST(BezierPath, OvalLayoutHasEighteenPointsInSixSegments) {
    const BezierPath oval = paths_test::Oval{}.MakePath();
    EXPECT_EQ(oval.NumPoints(), 18);
    EXPECT_EQ(oval.NumAnchorPoints(), 6);
    EXPECT_EQ(oval.NumSegments(), 6);
    ExpectSegmentsJoin(oval);
}

TEST(BezierPath, FromPointsKeepsThePointsAsGiven) {
    const std::vector<Vector3> pts = {{0, 1, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 0},
                                      {4, 2, 0}, {5, 0, 3}, {6, 0, 0}};
    const BezierPath open = BezierPath::FromPoints(pts, false);
    EXPECT_EQ(open.points(), pts);
    EXPECT_EQ(open.NumAnchorPoints(), 3);
    // Six points are two anchors with two controls each, which is complete only when closed; the
    // seven above fit an open path.
    const BezierPath flat =
        BezierPath::FromPoints({pts.begin(), pts.begin() + 6}, true, PathSpace::xz);
    EXPECT_EQ(flat.NumSegments(), 2);
    EXPECT_EQ(flat.GetPoint(0), (Vector3{0, 0, 0}));
    ExpectSegmentsJoin(flat);
}

TEST(BezierPath, MovePointCarriesAnAnchorsControlsAndNothingElse) {
    struct Case {
        bool closed;
        int index;
        std::set<int> moved;
    };
    const std::vector<Vector3> anchors = {{0, 0, 0},  {10, 0, 0}, {10, 0, 10},
                                          {0, 0, 10}, {-5, 0, 5}, {-5, 0, 0}};
    // Six anchors give 18 points closed and 16 open. Moving anchor 0 of the closed path also takes
    // 17, which lies before it across the seam, while the ends of the open path have one control
    // each. Indices 4, 14 and 17 are controls and move alone.
    const Case cases[] = {
        {true, 0, {17, 0, 1}}, {true, 3, {2, 3, 4}},   {true, 15, {14, 15, 16}},
        {true, 4, {4}},        {true, 17, {17}},       {false, 0, {0, 1}},
        {false, 15, {14, 15}}, {false, 9, {8, 9, 10}}, {false, 14, {14}},
    };
    const Vector3 delta{1.5f, 2.0f, -3.0f};
    for (const Case& c : cases) {
        BezierPath path(anchors, c.closed);
        const std::vector<Vector3> before = path.points();
        const uint64_t version = path.version();
        path.MovePoint(c.index, before[static_cast<size_t>(c.index)] + delta);
        // The version has to rise with an edit, so that a holder of derived data can tell it is
        // out of date.
        EXPECT_GT(path.version(), version);
        for (int i = 0; i < path.NumPoints(); ++i) {
            const Vector3 expected =
                before[static_cast<size_t>(i)] + (c.moved.count(i) ? delta : Vector3{});
            EXPECT_EQ(path.GetPoint(i), expected)
                << "closed=" << c.closed << " moved " << c.index << ", point " << i;
        }
    }
}

TEST(BezierPath, SetPointPlacesOnlyThatPoint) {
    BezierPath path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, true);
    const std::vector<Vector3> before = path.points();
    // Index 3 is an anchor, so MovePoint would have shifted points 2 and 4 as well.
    path.SetPoint(3, {12, 1, -1});
    for (int i = 0; i < path.NumPoints(); ++i) {
        const Vector3 expected = i == 3 ? Vector3{12, 1, -1} : before[static_cast<size_t>(i)];
        EXPECT_EQ(path.GetPoint(i), expected) << "point " << i;
    }
}

TEST(BezierPath, FlatSpaceKeepsEveryPointOnTheGround) {
    BezierPath path({{0, 4, 0}, {10, -2, 0}, {10, 7, 10}}, false, PathSpace::xz);
    for (const Vector3& p : path.points()) EXPECT_EQ(p.y, 0.0f);
    // Each edit passes a height other than 0, so one that skipped the flattening would show in the
    // loop below.
    path.MovePoint(3, {11, 5, 1});
    path.SetPoint(1, {2, 3, 0});
    path.AddSegment({0, 9, 20});
    for (const Vector3& p : path.points()) EXPECT_EQ(p.y, 0.0f);

    BezierPath free({{0, 4, 0}, {10, -2, 0}});
    EXPECT_EQ(free.GetPoint(0).y, 4.0f);
    // Changing the space must also flatten points that were stored earlier with a height.
    free.SetSpace(PathSpace::xz);
    for (const Vector3& p : free.points()) EXPECT_EQ(p.y, 0.0f);
}

TEST(BezierPath, CubicDerivativeMatchesAFiniteDifference) {
    const std::array<Vector3, 4> p = {Vector3{0, 0, 0}, Vector3{3, 1, 0}, Vector3{7, -2, 4},
                                      Vector3{10, 0, 1}};
    EXPECT_EQ(BezierPath::EvaluateCubic(p, 0), p[0]);
    EXPECT_EQ(BezierPath::EvaluateCubic(p, 1), p[3]);
    for (float t : {0.1f, 0.5f, 0.85f}) {
        // A central difference divides by 2h, which enlarges float rounding 500 times; a much
        // smaller step would drown the result in noise.
        const float h = 1e-3f;
        const Vector3 numeric =
            (BezierPath::EvaluateCubic(p, t + h) - BezierPath::EvaluateCubic(p, t - h)) / (2 * h);
        EXPECT_LT(Vector3::Distance(BezierPath::EvaluateCubicDerivative(p, t), numeric), 0.02f)
            << t;
        // Built from the first derivative, checked just above, because differencing positions
        // twice would divide by h squared and lose far more precision.
        const Vector3 numeric2 = (BezierPath::EvaluateCubicDerivative(p, t + h) -
                                  BezierPath::EvaluateCubicDerivative(p, t - h)) /
                                 (2 * h);
        EXPECT_LT(Vector3::Distance(BezierPath::EvaluateCubicSecondDerivative(p, t), numeric2),
                  0.05f)
            << t;
    }
}

}  // namespace
