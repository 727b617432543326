/*
 * Keeps a list of world points, oldest first, that age, expire and are added as the object moves.
 * Advance() does this for one time step, and registration with the render system follows the
 * enabled state.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {

float TrailRenderer::WidthAt(float age) const {
    const float t = time > 0 ? age / time : 1.0f;
    return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color TrailRenderer::ColorAt(float age) const {
    return Color::Lerp(startColor, endColor, time > 0 ? age / time : 1.0f);
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    Bounds b(points_.front().position, Vector3::zero());
    for (const TrailPoint& p : points_) b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::OnEnable() { RenderSystem::Get().Register(*this); }

void TrailRenderer::OnDisable() {
    // Skipped when no runtime is current, so a late disable does not ask for the render system.
    if (Runtime::currentOrNull()) RenderSystem::Get().Unregister(*this);
}

void TrailRenderer::Advance(float dt) {
    for (TrailPoint& p : points_) p.age += dt;
    // Expiry runs before the emission test, so an emitting trail that has just emptied gets a
    // fresh point in the same step.
    std::erase_if(points_, [this](const TrailPoint& p) { return p.age >= time; });

    const Vector3 here = transform().position();
    if (emitting && (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)) {
        points_.push_back({here, 0.0f});
        stillFor_ = 0;
    } else {
        stillFor_ += dt;
    }
    // An emitting trail has just had its empty list filled above, so this point is reached with
    // emitting off.
    if (autodestruct && points_.empty() && stillFor_ > 0 && !IsDestroyRequested())
        Object::Destroy(gameObject());
}

}  // namespace engine
