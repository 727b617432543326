// The six planes of a view volume, taken from a world-to-clip matrix (projection × view, clip
// space as Camera::projectionMatrix gives it: -w ≤ x, y, z ≤ w), for culling whole renderers
// by their world boxes before anything is sent to the GPU.
#pragma once
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Frustum {
    // Inward-facing: a point p is inside plane (n, d) when dot(n, p) + d >= 0.
    std::array<Vector4, 6> planes;

    static Frustum FromMatrix(const Matrix4x4& worldToClip);
    // False only when the box lies wholly outside one plane. A box that straddles two planes
    // near a corner of the volume may pass although it is outside: it is drawn and clipped.
    bool Intersects(const Bounds& box) const;
};

}  // namespace engine
