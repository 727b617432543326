/*
 * Pins down the conventions of the math code: angles in degrees, positive yaw from +z towards +x,
 * Euler rotations applied in the order z, x, y, and how ties round. Vector results go through
 * ExpectNear, which allows a small absolute error. The random test seeds the static generator
 * before drawing, so its outcome can be repeated.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component, so a comparison of degrees passes a
// wider one.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, PositiveYawTurnsForwardTowardsRight) {
    // A yaw of 30 gives (0.5, 0, 0.866) and 90 gives (1, 0, 0); turning the other way would negate
    // x.
    for (float yaw : {0.0f, 30.0f, 90.0f, 200.0f}) {
        float r = yaw * Mathf::Deg2Rad;
        ExpectNear(Quaternion::Euler(0, yaw, 0) * Vector3::forward(), {std::sin(r), 0, std::cos(r)});
    }
}

TEST(MathTest, EulerRoundTripsInEngineOrder) {
    // Angles are compared as plain numbers, so 270 must not come back as -90, nor 350 as -10. Each
    // x keeps away from 90 and 270, where yaw and roll have no single answer.
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 10}, {80, 120, 300}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        ExpectNear(q.eulerAngles(), e, 1e-2f);
        // z first, then x, then y.
        Quaternion manual = Quaternion::AngleAxis(e.y, Vector3::up()) *
                            Quaternion::AngleAxis(e.x, Vector3::right()) *
                            Quaternion::AngleAxis(e.z, Vector3::forward());
        // Rotated vectors are compared because q and -q are the same rotation.
        ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
    }
}

TEST(MathTest, LookRotationFacesTheTarget) {
    Vector3 dir = Vector3(1, 0, 1).normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
    EXPECT_NEAR(Quaternion::LookRotation(dir).eulerAngles().y, 45.0f, 1e-3f);
}

TEST(MathTest, AnglesAreUnsignedOrSignedByAxis) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    // A zero vector has no direction; its angle is 0, not NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(MathTest, LerpClampsAndMoveTowardsStops) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0});
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

TEST(MathTest, RoundingRulesAtDecimals) {
    struct Case {
        double x;
        int digits;
        double even, away;
    };
    // Rounding works on the scaled value: 0.125 * 100 is the tie 12.5, which gives 0.12 or 0.13.
    const Case cases[] = {
        {2.5, 0, 2.0, 3.0},   {3.5, 0, 4.0, 4.0},    {-2.5, 0, -2.0, -3.0},
        {0.125, 2, 0.12, 0.13}, {1.005, 2, 1.0, 1.0},  // 1.005 is below 1.005 in binary
        {112.5, 0, 112.0, 113.0}, {7.45, 1, 7.4, 7.5},  // 7.45 * 10 is exactly 74.5
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(c.x, c.digits), c.even) << c.x << " @" << c.digits;
        EXPECT_DOUBLE_EQ(Mathf::RoundHalfAwayFromZero(c.x, c.digits), c.away) << c.x << " @" << c.digits;
    }
}

TEST(MathTest, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
    float prev = Mathf::PerlinNoise(0.05f, 0.3f);
    for (int i = 1; i < 2000; ++i) {
        float x = i * 0.05f;
        float v = Mathf::PerlinNoise(x, 0.3f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        EXPECT_LT(std::fabs(v - prev), 0.2f);
        prev = v;
    }
    // A constant would pass the loop above, so two points must differ.
    EXPECT_NE(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(5.1f, 0.2f));
}

TEST(RandomTest, IntRangeExcludesUpperEndFloatRangeIncludesBoth) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        // Two int arguments pick the overload without the upper end; float arguments pick the one
        // with it.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    int a = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), a) << "seeded draws repeat";
}

}  // namespace
