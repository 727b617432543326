// A stadium-shaped track for path tests: two straights of length 2L at x = ±r joined by two
// semicircles of radius r, laid out as a closed 18-point Bezier path from the apex at +z down
// the +x straight (clockwise seen from above), and the exact shape to check it against.
#pragma once
#include <cmath>

#include "engine/paths/BezierPath.h"
#include "engine/testing/OvalPath.h"

namespace paths_test {

using engine::BezierPath;
using engine::Vector3;

constexpr float kPi = 3.14159265358979f;

struct Oval {
    float r = 30.0f;  // bend radius
    float L = 40.0f;  // half the length of a straight

    float length() const { return 2.0f * kPi * r + 4.0f * L; }

    BezierPath MakePath() const { return engine::testing::MakeOvalBezier(r, L); }

    // Exact point at arc length s from the apex (s in 0 .. length()), at height 0.
    Vector3 PointAt(float s) const {
        const float q = kPi * r / 2.0f;  // a quarter bend
        if (s < q) return Bend(L, s / r);
        s -= q;
        if (s < 2 * L) return {r, 0, L - s};
        s -= 2 * L;
        if (s < 2 * q) return Bend(-L, kPi / 2 + s / r);
        s -= 2 * q;
        if (s < 2 * L) return {-r, 0, -L + s};
        s -= 2 * L;
        return Bend(L, 3 * kPi / 2 + s / r);
    }
    // Exact unit normal pointing out of the oval at arc length s.
    Vector3 OutwardAt(float s) const {
        Vector3 p = PointAt(s);
        if (p.z > L) return (p - Vector3{0, 0, L}).normalized();
        if (p.z < -L) return (p - Vector3{0, 0, -L}).normalized();
        return {p.x > 0 ? 1.0f : -1.0f, 0, 0};
    }
    // Exact arc length of the closest point of the oval to p (height ignored). Points on the
    // centre line x = 0 between the bends, or at a bend centre, have two answers: avoid them.
    float DistanceAlong(Vector3 p) const {
        if (p.z > L) {
            float phi = std::atan2(p.x, p.z - L);  // from +z towards +x
            return phi >= 0 ? r * phi : length() + r * phi;
        }
        if (p.z < -L) {
            float phi = std::atan2(p.x, p.z + L);
            if (phi < 0) phi += 2 * kPi;
            return kPi * r / 2 + 2 * L + r * (phi - kPi / 2);
        }
        if (p.x >= 0) return kPi * r / 2 + (L - p.z);
        return kPi * r / 2 + 2 * L + kPi * r + (p.z + L);
    }

private:
    Vector3 Bend(float cz, float phi) const {
        return {r * std::sin(phi), 0, cz + r * std::cos(phi)};
    }
};

// Difference of two distances along a closed path of this length, the short way round.
inline float LoopDifference(float a, float b, float length) {
    float d = std::fabs(a - b);
    return std::fmin(d, length - d);
}

}  // namespace paths_test
