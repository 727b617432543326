// The scene component that owns a Bezier path and hands out its sampled, world-space form.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/VertexPath.h"

namespace engine {

class PathCreator : public Behaviour {
public:
    // Raised by NotifyPathModified and SetBezierPath, so road meshes and placers rebuild.
    Event<> pathUpdated;

    // The editable path in the object's local space. After editing it, call
    // NotifyPathModified() so listeners hear of it; path() picks up the change either way.
    BezierPath& bezierPath() { return bezier_; }
    const BezierPath& bezierPath() const { return bezier_; }
    void SetBezierPath(BezierPath path);

    // The sampled path in world space through this object's transform. Rebuilt on first use
    // after the Bezier path, the spacing or the transform (or a parent's) changed; moving the
    // object raises no pathUpdated. The reference stays valid for the component's life; do not
    // keep copies of its vectors across changes. Main thread only (the rebuild is lazy); the
    // VertexPath's own queries are safe to share.
    const VertexPath& path() const;

    // Maximum world units between sampled vertices.
    float vertexSpacing() const { return vertexSpacing_; }
    void SetVertexSpacing(float spacing);

    void NotifyPathModified();

private:
    BezierPath bezier_;
    float vertexSpacing_ = 0.5f;
    mutable VertexPath vertexPath_;
    mutable uint64_t builtBezierVersion_ = 0;
    mutable uint64_t builtTransformVersion_ = 0;
    mutable float builtSpacing_ = 0;
    mutable bool built_ = false;
};

}  // namespace engine
