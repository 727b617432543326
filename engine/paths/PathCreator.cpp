#include "engine/paths/PathCreator.h"

#include <cassert>

#include "engine/core/Transform.h"

namespace engine {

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
        vertexPath_ = VertexPath(bezier_, vertexSpacing_, t.localToWorldMatrix());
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
