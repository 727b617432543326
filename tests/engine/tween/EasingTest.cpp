/*
 * Checks the easing curves in three ways: sweeps over the whole enum for end points and clamping,
 * a table of values worked out from the formulas, and symmetry relations within each in, out and
 * in-out family. The sweep picks up a new enum value by itself, while the table and the family
 * list have to be extended by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Works only while the curves are numbered from 0 without gaps and `Count` stays last, because the
// sweep casts every integer below it to an `Ease`.
constexpr int kEaseCount = static_cast<int>(Ease::Count);

struct Family {
    const char* name;
    Ease in, out, inOut;
    // When false, the symmetry test skips its comparison of the in-out curve with the halved in
    // curve; the other two relations still apply.
    bool halvesOfIn;  // in-out is the in curve squeezed into each half (not back or elastic)
};

const Family kFamilies[] = {
    {"sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {"quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {"quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {"expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {"circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {"back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

}  // namespace

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        // Exact equality is intended for the end points and the clamped inputs: a tween must land
        // on its end value with no rounding left over.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << "ease " << i;
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f) << "ease " << i << " clamps below";
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f) << "ease " << i << " clamps above";
        // Near the ends the curve must be near the ends too (no jump at the pinned points);
        // circ leaves its ends vertically, hence the loose bound.
        EXPECT_NEAR(Easing::Evaluate(e, 1e-4f), 0.0f, 0.02f) << "ease " << i;
        // The steepest case is OutCirc near 0 and InCirc near 1: sqrt(1 - 0.9999^2) is about
        // 0.0141, just inside the bound of 0.02.
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f) << "ease " << i;
    }
}

TEST(EasingTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The expected values follow from the formulas. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625,
    // OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and InExpo at 0.5 is 2^(10 * 0.5 - 10) = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},    // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},    // overshoots the end
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first landing
        {Ease::OutBounce, 2.0f / 2.75f, 1.0f},  // second landing
        {Ease::OutElastic, 0.15f, 1.0f + std::exp2(-1.5f)},  // first crest above the end
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EasingTest, OutMirrorsInAndInOutIsSymmetric) {
    for (const Family& f : kFamilies) {
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // The out curve is the in curve turned by half a circle. For quad at 0.25, 1 - 0.75^2
            // = 0.4375 on both sides.
            EXPECT_NEAR(Easing::Evaluate(f.out, t), 1.0f - Easing::Evaluate(f.in, 1.0f - t), 1e-5f)
                << f.name << " out at " << t;
            // Points at equal distance from the middle must add up to 1: in-out quad gives 0.125
            // at 0.25 and 0.875 at 0.75.
            EXPECT_NEAR(Easing::Evaluate(f.inOut, t) + Easing::Evaluate(f.inOut, 1.0f - t), 1.0f,
                        1e-5f)
                << f.name << " in-out at " << t;
            // The limit of 0.5 keeps 2t inside the curve; beyond it `Evaluate` would clamp. For
            // quad at 0.25, half of 0.5^2 is 0.125.
            if (f.halvesOfIn && t < 0.5f) {
                EXPECT_NEAR(Easing::Evaluate(f.inOut, t), 0.5f * Easing::Evaluate(f.in, 2.0f * t),
                            1e-5f)
                    << f.name << " in-out first half at " << t;
            }
        }
    }
}
