/*
 * Checks how a Bezier path sampled into evenly spaced vertices turns distances and times into
 * points, and world points back into distances. Tests on the oval build probes from the exact
 * stadium formulas, query the sampled path, and compare the answers with those formulas, a plain
 * scan of the segments, or a dense sampling of the curve in double precision. GoogleTest builds a
 * new fixture object per test, so queries made in one test cannot colour the next. The remaining
 * tests build their own paths to cover open ends, automatic controls, transforms, and geometry
 * that is not finite or is extremely large.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/paths/VertexPath.h"
#include "tests/engine/paths/OvalFixture.h"

using namespace engine;
using paths_test::LoopDifference;
using paths_test::Oval;

namespace {

// Independent oracle: the smallest squared distance from p to any segment of the polyline.
float BruteForceSqrDistance(const VertexPath& path, Vector3 p) {
    const auto& pts = path.points();
    float best = Mathf::Infinity;
    // A linear scan shares no pruning logic with the tree search, so an error there cannot hide
    // here as well.
    for (int s = 0; s < path.NumSegments(); ++s) {
        const Vector3 a = pts[static_cast<size_t>(s)];
        // The modulo joins the last vertex back to vertex 0, which the closing segment of a loop
        // needs.
        const Vector3 b = pts[static_cast<size_t>((s + 1) % path.NumPoints())];
        const Vector3 ab = b - a;
        // Unclamped, t would place the foot on the infinite line through a and b, giving distances
        // too small beyond the segment's ends. The division relies on consecutive vertices being
        // distinct.
        float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / ab.sqrMagnitude());
        best = std::fmin(best, (a + ab * t - p).sqrMagnitude());
    }
    return best;
}

class OvalPathTest : public ::testing::Test {
protected:
    // Must stay declared before path: members are initialised in declaration order, and path is
    // built from this oval.
    Oval oval;
    VertexPath path{oval.MakePath(), 0.5f};
};

TEST_F(OvalPathTest, LengthMatchesTheStadiumShape) {
    // With the default sizes this is 2π·30 + 4·40, about 348.5. The tolerance leaves room for
    // cubic curves only approximating the circular bends.
    EXPECT_NEAR(path.length(), oval.length(), 0.05f);
    EXPECT_TRUE(path.isClosed());
}

TEST_F(OvalPathTest, ClosestDistanceMatchesTheExactShape) {
    struct Case {
        float s;        // arc length of the probe's foot on the oval
        float outward;  // world units out of the oval (negative: towards the infield)
        float height;
    };
    // With r = 30 a quarter bend is about 47.1 long, so the bends and straights meet near s =
    // 47.1, 127.1, 221.4 and 301.4. The cases below fall on the pieces between these joints, on
    // some joints, and just before the closing seam.
    const float q = paths_test::kPi * oval.r / 2;
    const Case cases[] = {
        {0.5f, 0, 0},
        {10, 0, 0},
        {q, 0, 0},
        {q + 5, 0, 0},
        {q + 40, 3, 0},
        {q + 79, -12, 0},
        {2 * q + 80, 0, 0},
        {150, 25, 0},
        {200, -20, 0},
        {250, 0, 2},
        {q * 4 + 120, -5, 0},
        {340, 100, 0},
        {oval.length() - 0.2f, 0, 0},
        {q + 40, 300, 0},
        {q * 3 + 80, -15, 0},
        {60, 0, -3},
    };
    for (const Case& c : cases) {
        // Moving along the outward normal leaves the closest point where it was as long as an
        // inward offset stays below the radius of 30. Height shifts the probe without changing its
        // foot, because the oval is flat.
        const Vector3 p =
            oval.PointAt(c.s) + oval.OutwardAt(c.s) * c.outward + Vector3{0, c.height, 0};
        // For s = q + 40 and outward = 3 the probe is (33, 0, 0), and the formula gives q + (40 -
        // 0), the same s again.
        const float expected = oval.DistanceAlong(p);
        const float got = path.GetClosestDistanceAlongPath(p);
        // Compared the short way round, since near the seam an answer of 0.01 and an expected
        // 348.49 are almost the same place.
        EXPECT_LT(LoopDifference(got, expected, oval.length()), 0.05f)
            << "probe at s=" << c.s << " outward=" << c.outward << " got " << got << " want "
            << expected;
        EXPECT_GE(got, 0.0f);
        // The range is half open: the seam has to be reported as 0, not as the full length.
        EXPECT_LT(got, path.length());
        const Vector3 foot = path.GetClosestPointOnPath(p);
        EXPECT_LT(Vector3::Distance(foot, oval.PointAt(expected)), 0.05f) << "foot of s=" << c.s;
    }
}

TEST_F(OvalPathTest, TreeSearchFindsTheSameNearestSegmentAsAFullScan) {
    // A fixed seed makes a failing probe reproducible.
    std::mt19937 rng(7);
    // The oval spans ±30 in x and ±70 in z, so the probes include points deep in the infield as
    // well as points far outside.
    std::uniform_real_distribution<float> xz(-150.0f, 150.0f), y(-10.0f, 10.0f);
    for (int i = 0; i < 3000; ++i) {
        const Vector3 p{xz(rng), y(rng), xz(rng)};
        const PathProjection hit = path.Project(p);
        const float brute = BruteForceSqrDistance(path, p);
        // The tolerance grows with the squared distance because float rounding does too. ASSERT
        // stops at the first bad probe instead of reporting thousands.
        ASSERT_NEAR(hit.sqrDistance, brute, 1e-4f * (1.0f + brute))
            << "probe " << p.x << "," << p.y << "," << p.z;
        // Checks the returned point itself, so a correct distance paired with the wrong foot is
        // caught.
        ASSERT_NEAR((hit.point - p).sqrMagnitude(), brute, 1e-3f * (1.0f + brute));
        // The distance may slide off the chord foot by at most offset x the angle between
        // neighbouring chords (0.5 / 30 here).
        const float slide = Vector3::Distance(path.GetPointAtDistance(hit.distance), hit.point);
        // The angle 0.5 / 30 is about 0.017, rounded up to 0.02. A probe 60 units away may
        // therefore slide by up to about 1.2.
        ASSERT_LE(slide, std::sqrt(brute) * 0.02f + 1e-3f) << "probe " << p.x << "," << p.z;
    }
}

// Recent answers are remembered by query point: asking again, in another order, after more
// points than are remembered, or through a copy, must give the first answer bit for bit.
TEST_F(OvalPathTest, RepeatedQueriesAnswerAsTheFirstTime) {
    std::vector<Vector3> probes;
    for (int i = 0; i < 20; ++i)
        probes.push_back(
            {-60.0f + 6.0f * static_cast<float>(i), 0.5f, 45.0f - 4.0f * static_cast<float>(i)});
    // Probe 3 is (-42, 0.5, 33) and this one is (-42, 0.5, 38), so a lookup that ignored z would
    // return the wrong remembered answer.
    probes.push_back({probes[3].x, probes[3].y, probes[3].z + 5.0f});  // differs in z alone
    std::vector<PathProjection> first;
    // A new copy per probe, taken before path has been queried in this test, keeps each reference
    // answer independent of the probes before it.
    for (const Vector3& p : probes) first.push_back(VertexPath(path).Project(p));

    auto expectFirst = [&](size_t i, const PathProjection& got, const char* when) {
        EXPECT_EQ(got.point, first[i].point) << when << " probe " << i;
        EXPECT_EQ(got.sqrDistance, first[i].sqrDistance) << when << " probe " << i;
        EXPECT_EQ(got.distance, first[i].distance) << when << " probe " << i;
        EXPECT_EQ(got.time, first[i].time) << when << " probe " << i;
    };
    for (size_t i = 0; i < probes.size(); ++i) expectFirst(i, path.Project(probes[i]), "in order");
    // The decrement sits in the condition, so the unsigned index runs from the last probe down to
    // 0 and the loop ends without using a wrapped value.
    for (size_t i = probes.size(); i-- > 0;) {
        expectFirst(i, path.Project(probes[i]), "backwards");
        expectFirst(i, path.Project(probes[i]), "again at once");
    }
    // Copied after the queries above, so anything the copy takes over from the original's
    // remembered answers is tested as well.
    const VertexPath copy = path;
    for (size_t i = 0; i < probes.size(); ++i) expectFirst(i, copy.Project(probes[i]), "copy");
    // Guards the test itself: both feet lie on the -x straight about 5 units apart, so mixing up
    // the two probes would be visible.
    EXPECT_GT(std::fabs(first[3].distance - first.back().distance), 1.0f) << "another query";
}

TEST_F(OvalPathTest, DistanceIsTheArcLengthOfTheFootOnTheCurve) {
    // Oracle: the Bezier curve itself, evaluated in double precision at dense samples, arc
    // length summed over them, nearest sample by full search.
    struct P3 {
        double x, z;
    };
    const BezierPath bezier = oval.MakePath();
    std::vector<P3> samples;
    std::vector<double> arc;
    double run = 0;
    for (int s = 0; s < bezier.NumSegments(); ++s) {
        const auto c = bezier.GetPointsInSegment(s);
        // t stops short of 1 because that point is the next segment's start; sampling it twice
        // would only add a duplicate.
        for (int k = 0; k < 20000; ++k) {
            const double t = k / 20000.0, u = 1 - t;
            // Bernstein weights of a cubic; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, and they
            // sum to 1 for every t.
            const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
            P3 q{0, 0};
            for (int j = 0; j < 4; ++j)
                q.x += w[j] * c[static_cast<size_t>(j)].x,
                    q.z += w[j] * c[static_cast<size_t>(j)].z;
            if (!samples.empty()) run += std::hypot(q.x - samples.back().x, q.z - samples.back().z);
            samples.push_back(q);
            arc.push_back(run);
        }
    }
    // Adds the closing gap from the last sample back to the first, which the loop never measures.
    run += std::hypot(samples.front().x - samples.back().x, samples.front().z - samples.back().z);
    // Summing the 0.5-unit chords would fall about 0.002 short over the two bends, so this
    // tolerance demands the length of the curve rather than of the polyline.
    EXPECT_NEAR(path.length(), run, 1e-3);

    std::mt19937 rng(11);
    // Offsets up to 12 stay well inside the bend radius of 30, so the probes have one clear
    // nearest point.
    std::uniform_real_distribution<float> along(0.0f, oval.length()), across(-12.0f, 12.0f);
    for (int i = 0; i < 80; ++i) {
        const float s = along(rng);
        const Vector3 p = oval.PointAt(s) + oval.OutwardAt(s) * across(rng);
        size_t nearest = 0;
        double best = 1e30;
        for (size_t k = 0; k < samples.size(); ++k) {
            const double d = std::hypot(samples[k].x - p.x, samples[k].z - p.z);
            if (d < best) best = d, nearest = k;
        }
        // Samples on a quarter bend average about 47.1 / 20000 = 0.0024 units apart, so the
        // oracle's own resolution fits within this tolerance.
        EXPECT_LT(
            LoopDifference(path.GetClosestDistanceAlongPath(p), float(arc[nearest]), path.length()),
            0.005f)
            << "probe " << p.x << "," << p.z;
    }
}

TEST_F(OvalPathTest, PointAtDistanceFollowsTheShapeAndWraps) {
    for (float s = 0; s < oval.length(); s += 7.3f)
        EXPECT_LT(Vector3::Distance(path.GetPointAtDistance(s), oval.PointAt(s)), 0.05f)
            << "s=" << s;
    const float len = path.length();
    struct Wrap {
        float d, same;
    };
    // Whole laps are added or removed until the distance is in range: -len - 2.5 plus two laps is
    // len - 2.5, and 3 * len + 4 minus three laps is 4. Exactly len counts as the start.
    for (Wrap w : {Wrap{-1, len - 1}, Wrap{len + 1, 1}, Wrap{len, 0}, Wrap{-len - 2.5f, len - 2.5f},
                   Wrap{3 * len + 4, 4}}) {
        EXPECT_LT(Vector3::Distance(path.GetPointAtDistance(w.d), path.GetPointAtDistance(w.same)),
                  1e-3f)
            << w.d;
        EXPECT_LT(
            Vector3::Distance(path.GetNormalAtDistance(w.d), path.GetNormalAtDistance(w.same)),
            1e-3f);
        EXPECT_LT(Vector3::Distance(path.GetDirectionAtDistance(w.d),
                                    path.GetDirectionAtDistance(w.same)),
                  1e-3f);
    }
}

TEST_F(OvalPathTest, PointAndNormalTogetherAreTheSeparateAnswersBitForBit) {
    // Callers switch between the two forms freely: a race must not move by a rounding.
    const float len = path.length();
    for (float d : {-len - 2.5f, -1.0f, 0.0f, 0.37f, 123.4f, len, len + 1.0f, 3 * len + 4,
                    std::numeric_limits<float>::quiet_NaN()}) {
        Vector3 point, normal;
        path.GetPointAndNormalAtDistance(d, point, normal);
        const Vector3 p = path.GetPointAtDistance(d), n = path.GetNormalAtDistance(d);
        // Component by component with ==, so the check does not depend on how Vector3 defines
        // equality. NaN never equals itself, so the NaN distance must also give real numbers here.
        EXPECT_TRUE(point.x == p.x && point.y == p.y && point.z == p.z) << d;
        EXPECT_TRUE(normal.x == n.x && normal.y == n.y && normal.z == n.z) << d;
    }
    VertexPath empty;
    // Starting point away from zero helps expose a call that returns early on an empty path
    // without writing its outputs.
    Vector3 point{1, 1, 1}, normal;
    empty.GetPointAndNormalAtDistance(3.0f, point, normal);
    EXPECT_EQ(point, empty.GetPointAtDistance(3.0f));
    EXPECT_EQ(normal, empty.GetNormalAtDistance(3.0f));
}

TEST_F(OvalPathTest, NormalIsPerpendicularAndPointsInwardsOnAClockwiseLoop) {
    for (float s = 0; s < oval.length(); s += 1.7f) {
        const Vector3 dir = path.GetDirectionAtDistance(s);
        const Vector3 n = path.GetNormalAtDistance(s);
        EXPECT_NEAR(dir.magnitude(), 1.0f, 1e-4f);
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(dir, n), 0.0f, 1e-4f) << "s=" << s;
        EXPECT_NEAR(n.y, 0.0f, 1e-5f);
        // Right of travel: up x direction.
        EXPECT_LT(Vector3::Distance(n, Vector3::Cross(Vector3::up(), dir).normalized()), 1e-3f);
        // At the apex travel is along +x, and up x direction gives (0, 0, -1), towards the
        // infield. The bound allows about 8 degrees of deviation.
        EXPECT_LT(Vector3::Dot(n, oval.OutwardAt(s)), -0.99f) << "s=" << s;
        // Direction of increasing distance.
        const Vector3 ahead = path.GetPointAtDistance(s + 0.25f) - path.GetPointAtDistance(s);
        // Perpendicularity alone would accept a reversed direction; stepping ahead by half a
        // vertex spacing settles the sign.
        EXPECT_GT(Vector3::Dot(dir, ahead.normalized()), 0.99f);
        const Quaternion rot = path.GetRotationAtDistance(s);
        EXPECT_LT(Vector3::Distance(rot * Vector3::forward(), dir), 1e-3f);
        EXPECT_LT(Vector3::Distance(rot * Vector3::right(), n), 1e-3f);
    }
}

TEST_F(OvalPathTest, VerticesAreEvenlySpaced) {
    EXPECT_LE(path.spacing(), 0.5f);
    // The requested 0.5 is an upper limit: about 348.5 units split into 697 equal steps gives a
    // spacing just under it.
    EXPECT_GT(path.spacing(), 0.49f);
    const int n = path.NumPoints();
    float shortest = Mathf::Infinity, longest = 0;
    for (int i = 0; i < n; ++i) {
        const float chord = Vector3::Distance(path.GetPoint(i), path.GetPoint((i + 1) % n));
        shortest = std::fmin(shortest, chord);
        longest = std::fmax(longest, chord);
        // Positions are multiples of the spacing measured along the curve, which is why the chords
        // checked below may be slightly shorter on the bends but hardly longer.
        EXPECT_NEAR(path.cumulativeLengthAtEachVertex()[static_cast<size_t>(i)], i * path.spacing(),
                    1e-3f);
    }
    EXPECT_LE(longest, path.spacing() * 1.0001f);
    EXPECT_GE(shortest, path.spacing() * 0.999f);
}

TEST_F(OvalPathTest, TimesRunThroughTheAnchors) {
    const BezierPath bezier = oval.MakePath();
    for (int a = 0; a < bezier.NumAnchorPoints(); ++a) {
        // Each Bezier segment takes an equal share of time whatever its length. The 18 points form
        // 6 segments, so anchor 1 is at 1/6.
        const float t = float(a) / bezier.NumSegments();
        // Two control points sit between neighbouring anchors, so anchors are every third point.
        const Vector3 anchor = bezier.GetPoint(3 * a);
        EXPECT_LT(Vector3::Distance(path.GetPointAtTime(t), anchor), 0.01f) << "anchor " << a;
        // Times 0 and 1 are the same place on a loop, so the first anchor may correctly read as
        // just under 1.
        EXPECT_LT(LoopDifference(path.GetClosestTimeOnPath(anchor), t, 1.0f), 1e-3f);
    }
    EXPECT_LT(Vector3::Distance(path.GetPointAtTime(1.25f), path.GetPointAtTime(0.25f)), 1e-3f);
}

TEST(VertexPath, OpenPathEndsFollowTheInstruction) {
    const BezierPath bezier({{0, 0, 0}, {0, 0, 10}}, false);  // a straight of length 10
    const VertexPath path(bezier, 1.0f);
    ASSERT_NEAR(path.length(), 10.0f, 1e-4f);
    // Ten steps of 1.0 need eleven vertices, because an open path keeps both ends.
    ASSERT_EQ(path.NumPoints(), 11);
    struct Case {
        float d;
        EndOfPathInstruction end;
        float z;
    };
    // On a length of 10, Loop wraps (12 becomes 2), Reverse bounces back and forth with period 20
    // (12 becomes 8, 23 becomes 3), and Stop clamps to the ends.
    const Case cases[] = {
        {-1, EndOfPathInstruction::Loop, 9},        {12, EndOfPathInstruction::Loop, 2},
        {-1, EndOfPathInstruction::Reverse, 1},     {12, EndOfPathInstruction::Reverse, 8},
        {23, EndOfPathInstruction::Reverse, 3},     {-1, EndOfPathInstruction::Stop, 0},
        {12, EndOfPathInstruction::Stop, 10},       {10, EndOfPathInstruction::Stop, 10},
        {4.25f, EndOfPathInstruction::Stop, 4.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(path.GetPointAtDistance(c.d, c.end).z, c.z, 1e-4f)
            << "d=" << c.d << " end=" << int(c.end);
    // Beyond the ends the closest point is the end itself.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({3, 0, 15}), 10.0f, 1e-4f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({-3, 0, -4}), 0.0f, 1e-4f);
    // On this single straight segment time runs in proportion to distance, so 2.5 of 10 is 0.25.
    EXPECT_NEAR(path.GetClosestTimeOnPath({0, 0, 2.5f}), 0.25f, 1e-3f);
}

TEST(VertexPath, AutomaticControlsFollowACircleThroughItsAnchors) {
    // Closed loop of six anchors and an open arc of three, on circles of radius 20 about the
    // origin.
    std::vector<Vector3> loop, arc;
    for (int i = 0; i < 6; ++i)
        loop.push_back(
            {20 * std::cos(i * paths_test::kPi / 3), 0, 20 * std::sin(i * paths_test::kPi / 3)});
    for (int i = 0; i < 3; ++i)
        arc.push_back(
            {20 * std::cos(i * paths_test::kPi / 4), 0, 20 * std::sin(i * paths_test::kPi / 4)});
    for (const auto& [anchors, closed] : {std::pair{loop, true}, std::pair{arc, false}}) {
        const VertexPath path(BezierPath(anchors, closed), 0.25f);
        // Tests vertices between the anchors too, where only the automatically placed controls
        // keep the curve on the circle.
        for (const Vector3& p : path.points())
            EXPECT_NEAR(p.magnitude(), 20.0f, 0.02f) << "closed=" << closed;
        // The open arc's three anchors are 45 degrees apart and span a quarter circle: 20 * π / 2,
        // or 10π.
        const float arcLength = closed ? 2 * paths_test::kPi * 20 : paths_test::kPi * 10;
        EXPECT_NEAR(path.length(), arcLength, 0.05f);
    }
}

TEST(VertexPath, TransformPlacesThePathInWorldUnits) {
    Oval oval;
    const BezierPath bezier = oval.MakePath();
    const VertexPath local(bezier, 0.5f);
    const Matrix4x4 m =
        Matrix4x4::TRS({50, 3, -20}, Quaternion::Euler(0, 90, 0), Vector3::one() * 2.0f);
    const VertexPath world(bezier, 0.5f, m);
    EXPECT_NEAR(world.length(), 2.0f * local.length(), 0.05f);
    // The spacing limit applies after the transform; sampling locally and then scaling by 2 would
    // leave vertices about 1.0 apart.
    EXPECT_LE(world.spacing(), 0.5f);
    // One probe lies outside the +x straight, one outside the +z bend and one inside the -z bend.
    // Each moves with the path, so its distance should simply double.
    for (Vector3 probe : {Vector3{35, 0, 10}, Vector3{-10, 0, 75}, Vector3{5, 0, -60}}) {
        EXPECT_NEAR(world.GetClosestDistanceAlongPath(m.MultiplyPoint3x4(probe)),
                    2.0f * local.GetClosestDistanceAlongPath(probe), 0.05f);
    }
    // The frame turns with the object: world normals are the local ones under its rotation.
    const Vector3 localNormal = local.GetNormalAtDistance(12);
    // Distance 24 in the world is the same spot as 12 locally because of the scale of 2.
    // Translation and uniform scale do not affect a unit normal.
    EXPECT_LT(
        Vector3::Distance(world.GetNormalAtDistance(24), Quaternion::Euler(0, 90, 0) * localNormal),
        1e-3f);
}

}  // namespace

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(OvalPathTest, NonFiniteDistancesAndTimesReadAsTheStart) {
    for (EndOfPathInstruction end :
         {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
        for (float d : {kNaN, kInf, -kInf}) {
            SCOPED_TRACE(d);
            EXPECT_EQ(path.GetPointAtDistance(d, end), path.GetPointAtDistance(0.0f, end));
            EXPECT_EQ(path.GetNormalAtDistance(d, end), path.GetNormalAtDistance(0.0f, end));
            EXPECT_EQ(path.GetPointAtTime(d, end), path.GetPointAtTime(0.0f, end));
            EXPECT_TRUE(IsFinite(path.GetDirectionAtDistance(d, end)));
        }
    }
    // A bike whose position went NaN still gets a distance on the path.
    const float along = path.GetClosestDistanceAlongPath({kNaN, 0.0f, kNaN});
    // Both comparisons are false for NaN, so together they also require a real number.
    EXPECT_GE(along, 0.0f);
    EXPECT_LT(along, path.length());
}

TEST(VertexPathLimitsTest, NonFiniteGeometryGivesAnEmptyPathOfLengthZero) {
    // Must exist before the paths are built, since the message checked at the end is logged during
    // their construction or queries.
    engine::LogCapture log;
    // 1e38 is itself a valid float, but its square exceeds the float maximum of about 3.4e38, so
    // lengths computed from it overflow.
    for (float bad : {kNaN, kInf, 1e38f}) {
        SCOPED_TRACE(bad);
        const VertexPath path(engine::testing::MakeOvalBezier(bad, 20.0f), 0.5f);
        EXPECT_EQ(path.length(), 0.0f);
        EXPECT_LE(path.NumPoints(), 3);
        EXPECT_EQ(path.GetPointAtDistance(5.0f), Vector3::zero());
        EXPECT_TRUE(IsFinite(path.GetClosestPointOnPath({1.0f, 0.0f, 1.0f})));
    }
    EXPECT_TRUE(log.ContainsSubstring("the path's points are not finite"));
}

TEST(VertexPathLimitsTest, AHugeButFinitePathIsSampledMoreCoarselyNotWithoutBound) {
    engine::LogCapture log;
    // 1e11 units of straight at 0.5 spacing would be 8e11 vertices (tens of terabytes).
    const VertexPath path(engine::testing::MakeOvalBezier(18.0f, 1e11f), 0.5f);
    // The cap of 1 << 20 is 1048576 vertices, which puts them roughly 380,000 units apart on a
    // loop of about 4e11.
    EXPECT_LE(path.NumPoints(), 1 << 20);
    // The straights alone are 4e11 long; the loose bound shows that coarser sampling has not cut
    // the path short.
    EXPECT_GT(path.length(), 3e11f);
    EXPECT_TRUE(IsFinite(path.GetPointAtDistance(1e10f)));
    EXPECT_TRUE(log.ContainsSubstring("is too many; sampling 1048576 instead"));
}

}  // namespace
