#include "engine/paths/PathCreator.h"

#include <cassert>
#include <cstring>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Sampled paths by everything their sampling reads, for the life of the process: every race
// builds its stadium again from the same paths, and sampling one (arc lengths, Newton steps,
// the search tree) costs far more than copying it. Main thread only, as path() is.
struct SampledPath {
    std::vector<Vector3> points;
    bool closed = false;
    float spacing = 0;
    Matrix4x4 localToWorld;
    VertexPath path;
};

constexpr size_t kSampledPaths = 32;

bool SameBits(const void* a, const void* b, size_t bytes) {
    return std::memcmp(a, b, bytes) == 0;
}

VertexPath Sample(const BezierPath& bezier, float spacing, const Matrix4x4& localToWorld) {
    static std::vector<SampledPath> sampled;
    const std::vector<Vector3>& points = bezier.points();
    for (const SampledPath& s : sampled) {
        if (s.closed == bezier.isClosed() && s.points.size() == points.size() &&
            SameBits(&s.spacing, &spacing, sizeof spacing) &&
            SameBits(&s.localToWorld, &localToWorld, sizeof localToWorld) &&
            SameBits(s.points.data(), points.data(), points.size() * sizeof(Vector3)))
            return s.path;
    }
    if (sampled.size() >= kSampledPaths) sampled.erase(sampled.begin());
    sampled.push_back({points, bezier.isClosed(), spacing, localToWorld,
                       VertexPath(bezier, spacing, localToWorld)});
    return sampled.back().path;
}

}  // namespace

void PathCreator::SetBezierPath(BezierPath path) {
    bezier_ = std::move(path);
    // A replaced path may carry the same version number as the old one.
    built_ = false;
    NotifyPathModified();
}

const VertexPath& PathCreator::path() const {
    const Transform& t = transform();
    if (!built_ || builtBezierVersion_ != bezier_.version() ||
        builtTransformVersion_ != t.version() || builtSpacing_ != vertexSpacing_) {
        vertexPath_ = Sample(bezier_, vertexSpacing_, t.localToWorldMatrix());
        builtBezierVersion_ = bezier_.version();
        builtTransformVersion_ = t.version();
        builtSpacing_ = vertexSpacing_;
        built_ = true;
    }
    return vertexPath_;
}

void PathCreator::SetVertexSpacing(float spacing) {
    assert(spacing > 0 && "vertex spacing must be positive");
    if (spacing == vertexSpacing_) return;
    vertexSpacing_ = spacing;
    NotifyPathModified();
}

void PathCreator::NotifyPathModified() {
    pathUpdated.Invoke();
}

}  // namespace engine
