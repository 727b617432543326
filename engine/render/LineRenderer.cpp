/*
 * Interpolates the strip's width and boxes its points in world space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

// Widths 1 and 3 with multiplier 2 give 4 at t = 0.5.
float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; }

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Renderer::bounds();
    // The identity leaves world-space points unchanged.
    const Matrix4x4 m = useWorldSpace ? Matrix4x4::identity() : transform().localToWorldMatrix();
    Bounds b(m.MultiplyPoint3x4(positions_.front()), Vector3::zero());
    for (Vector3 p : positions_) b.Encapsulate(m.MultiplyPoint3x4(p));
    return b;
}

}  // namespace engine
