/*
 * Turns linear progress into eased progress through a table of stateless functions. Evaluate
 * settles both ends itself, then uses the Ease value as an index into kCurves and calls the
 * function in that row. The compile-time check on the row order is what makes plain indexing
 * valid, so a new Ease needs a row at the same position. Called this way, a curve sees only t
 * strictly between 0 and 1.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;             // ~10% overshoot
// Each in-out half is scaled by 0.5, which would halve the overshoot; the larger constant brings
// it back to about 0.1.
constexpr float kBackInOut = kBack * 1.525f;  // same overshoot over each half

float Linear(float t) { return t; }

float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float OutSine(float t) { return std::sin(t * kPi * 0.5f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) * 0.5f; }

// Polynomial curves of degree N: in = t^N, out mirrors it, in-out joins both halves at 0.5.
template <int N>
float Pow(float x) {
    float r = 1.0f;
    for (int i = 0; i < N; ++i) r *= x;
    return r;
}
template <int N>
float InPow(float t) { return Pow<N>(t); }
template <int N>
float OutPow(float t) { return 1.0f - Pow<N>(1.0f - t); }
// The factor 2^N / 2 makes the first half reach 0.5 at the middle. With N = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125, and t = 0.75 gives the mirrored 1 - 0.25 / 2 = 0.875.
template <int N>
float InOutPow(float t) {
    if (t < 0.5f) return Pow<N>(2.0f) * 0.5f * Pow<N>(t);
    return 1.0f - Pow<N>(-2.0f * t + 2.0f) * 0.5f;
}

// The exponential never reaches zero: at t = 0 it would give 2^-10, about 0.001, so the end is
// pinned.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f
                    : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
}

// The max keeps a rounding error just below zero from turning the square root into NaN.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float InOutCirc(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f;
    const float u = -2.0f * t + 2.0f;
    return (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f) * 0.5f;
}

// Dips below zero before rising, lowest at about -0.1 near t = 0.42; OutBack mirrors this and
// peaks near 1.1.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
}

// Elastic: a decaying sine with a period of 0.3 (0.45 for in-out) of the duration.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// The phase 11.125 puts the sine at -1 when t = 0.5, so both branches of InOutElastic meet at 0.5.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) * 0.5f
                    : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
}

// Bounce: four parabolic arcs of falling height.
float OutBounce(float t) {
    // n equals d squared, so the first arc reaches exactly 1 at t = 1/d. Each later arc is shifted
    // to its own lowest point and raised to touch 1 at its edges: the second spans 0.5/d either
    // side of 1.5/d, and 0.25 + 0.75 = 1. Changing one constant alone would make the curve jump.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
// Each half runs a whole bounce at double speed and half height, the first one reversed; both give
// 0.5 at the middle because OutBounce(0) is 0.
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                    : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

struct Curve {
    Ease ease;
    float (*fn)(float);
};

constexpr std::array<Curve, static_cast<size_t>(Ease::Count)> kCurves{{
    {Ease::Linear, Linear},
    {Ease::InSine, InSine}, {Ease::OutSine, OutSine}, {Ease::InOutSine, InOutSine},
    {Ease::InQuad, InPow<2>}, {Ease::OutQuad, OutPow<2>}, {Ease::InOutQuad, InOutPow<2>},
    {Ease::InCubic, InPow<3>}, {Ease::OutCubic, OutPow<3>}, {Ease::InOutCubic, InOutPow<3>},
    {Ease::InQuart, InPow<4>}, {Ease::OutQuart, OutPow<4>}, {Ease::InOutQuart, InOutPow<4>},
    {Ease::InQuint, InPow<5>}, {Ease::OutQuint, OutPow<5>}, {Ease::InOutQuint, InOutPow<5>},
    {Ease::InExpo, InExpo}, {Ease::OutExpo, OutExpo}, {Ease::InOutExpo, InOutExpo},
    {Ease::InCirc, InCirc}, {Ease::OutCirc, OutCirc}, {Ease::InOutCirc, InOutCirc},
    {Ease::InBack, InBack}, {Ease::OutBack, OutBack}, {Ease::InOutBack, InOutBack},
    {Ease::InElastic, InElastic}, {Ease::OutElastic, OutElastic},
    {Ease::InOutElastic, InOutElastic},
    {Ease::InBounce, InBounce}, {Ease::OutBounce, OutBounce}, {Ease::InOutBounce, InOutBounce},
}};

// A row left out reads as {Ease(0), nullptr} and fails the order check. Comparing the
// function pointers themselves is not a constant expression in sanitizer builds.
constexpr bool TableMatchesEnum() {
    for (size_t i = 0; i < kCurves.size(); ++i)
        if (static_cast<size_t>(kCurves[i].ease) != i) return false;
    return true;
}
static_assert(TableMatchesEnum(), "kCurves must list every Ease once, in enum order");

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are pinned so a finished tween lands exactly on its end value.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    const auto i = static_cast<size_t>(ease);
    // An Ease value outside the table, such as Count or a bad cast, falls back to linear progress.
    return i < kCurves.size() ? kCurves[i].fn(t) : t;
}

}  // namespace engine
