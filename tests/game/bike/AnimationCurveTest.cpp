/*
 * Pins how a curve of time and value keys treats NaN and infinity, both as the time asked for and
 * inside a key.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/bike/AnimationCurve.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, NonFiniteTimesGiveAnEndKeyNeverAReadPastTheKeys) {
    const AnimationCurve curve{{0.0f, 1.0f}, {1.0f, 3.0f}, {2.0f, 5.0f}};
    const struct {
        float time;
        float value;
    } cases[] = {
        {kNaN, 1.0f}, {-kNaN, 1.0f}, {-kInf, 1.0f}, {kInf, 5.0f},
        {-1e30f, 1.0f}, {1e30f, 5.0f}, {0.5f, 2.0f}, {1.5f, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(curve.Evaluate(c.time), c.value);
    }
    // NaN gives the first key's value, here the constant; a curve without keys has none to give
    // and returns 0.
    EXPECT_EQ(AnimationCurve::Constant(7.0f).Evaluate(kNaN), 7.0f);
    EXPECT_EQ(AnimationCurve{}.Evaluate(kNaN), 0.0f);
}

TEST(AnimationCurveTest, KeysThatAreNotFiniteAreDroppedSoTheRestStaysSorted) {
    AnimationCurve curve{{kNaN, 9.0f}, {2.0f, 4.0f}, {0.0f, 0.0f}, {1.0f, kInf}};
    curve.AddKey(kNaN, 1.0f);
    curve.AddKey(3.0f, -kInf);
    curve.AddKey(1.0f, 2.0f);
    // Seven keys were given and four held NaN or infinity in their time or value. Those given at
    // 2, 0 and 1 remain, in time order.
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(curve.Evaluate(kNaN), 0.0f);
}

}  // namespace
