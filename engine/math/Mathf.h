// Scalar helpers with the engine's conventions: degrees, clamped lerps, explicit rounding rules.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive subnormal float, not a rounding tolerance: adding it to an ordinary
    // value changes nothing.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Shortest difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) <
               std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Whole numbers beyond int's range give its ends, NaN gives 0: never an overflowing cast.
    static int RoundToInt(float v) { return SaturatedInt(RoundHalfEven(v, 0)); }
    static int FloorToInt(float v) { return SaturatedInt(std::floor(v)); }
    static int CeilToInt(float v) { return SaturatedInt(std::ceil(v)); }
    static int SaturatedInt(double whole) {
        if (!(whole == whole)) return 0;
        if (whole <= -2147483648.0) return -2147483647 - 1;
        if (whole >= 2147483647.0) return 2147483647;
        return static_cast<int>(whole);
    }

    // Banker's rounding at `digits` decimals, computed in double precision (as .NET Math.Round).
    static double RoundHalfEven(double x, int digits = 0);
    // Conventional rounding at `digits` decimals: halves go away from zero.
    static double RoundHalfAwayFromZero(double x, int digits = 0);

    // Classic 2D gradient noise mapped to 0..1 (about 0.5 at integer lattice points).
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
