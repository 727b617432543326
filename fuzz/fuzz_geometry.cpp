// Curves and paths on any floats, NaN and infinities included, as statistics and stadium
// files could once hand them over: AnimationCurve keys and times, an oval VertexPath's
// radius and straight, and distance, time and point queries on it. Input: the floats.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/paths/VertexPath.h"
#include "engine/testing/OvalPath.h"
#include "fuzz/FuzzSupport.h"
#include "game/bike/AnimationCurve.h"

namespace {

struct Floats {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    float Next() {
        float f = 0.0f;
        if (at + sizeof f <= size) std::memcpy(&f, data + at, sizeof f);
        at += sizeof f;
        return f;
    }
};

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    Floats in{data, size};
    AnimationCurve curve;
    for (int k = 0; k < 4; ++k) {
        const float time = in.Next(), value = in.Next();
        curve.AddKey(time, value);
    }
    for (int k = 0; k < 4; ++k) {
        const float value = curve.Evaluate(in.Next());
        fuzz::Check(curve.length() == 0 || std::isfinite(value), "a curve gave a value not finite");
    }

    const float radius = in.Next(), straight = in.Next();
    // Finite but huge ovals are sampled at a capped count (a unit test covers that); here
    // they would only make every run slow.
    if (std::isfinite(radius) && std::isfinite(straight) &&
        std::fabs(radius) * 7 + std::fabs(straight) * 4 > 20000)
        return 0;
    const engine::VertexPath path(engine::testing::MakeOvalBezier(radius, straight), 1.0f);
    for (int k = 0; k < 6; ++k) {
        const float d = in.Next();
        const engine::Vector3 p = path.GetPointAtDistance(d);
        (void)path.GetNormalAtDistance(d);
        (void)path.GetRotationAtDistance(d, engine::EndOfPathInstruction::Reverse);
        (void)path.GetPointAtTime(d, engine::EndOfPathInstruction::Stop);
        fuzz::Check(Finite(p), "a point on the path is not finite");
    }
    const engine::Vector3 query{in.Next(), in.Next(), in.Next()};
    const engine::PathProjection projection = path.Project(query);
    fuzz::Check(path.length() == 0 || (projection.distance >= 0 && projection.distance <= path.length()) ||
                    !Finite(query),
                "a projection off the path");
    return 0;
}
