/*
 * Turns particles, ribbons and sprites into world-space triangles appended to a vertex list.
 * Trails and lines take two steps: TrailPoints or LinePoints fills a list of ribbon points, then
 * AppendRibbon widens it into a camera-facing strip. The Append functions add to what the list
 * already holds, so the caller clears it, while the two point functions clear their own output
 * first.
 */
#include "engine/render/gl/EffectGeometry.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Emitter.h"
#include "engine/render/EmitterRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::gl {

namespace {

// Corners in the order bottom-left, top-left, top-right, bottom-right.
void AppendQuad(const Vector3 (&p)[4], const Vector2 (&uv)[4], Color c,
                std::vector<StreamVertex>& out) {
    // Both triangles share the diagonal from corner 0 to corner 2; uv must follow the same corner
    // order as p.
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(StreamVertex::Make(p[i], uv[i], c));
}

constexpr Vector2 kFullUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

Vector3 SafeNormalized(Vector3 v, Vector3 fallback) {
    const float m = v.magnitude();
    // A vector this short has no usable direction, and a zero one would divide by zero.
    return m > 1e-6f ? v / m : fallback;
}

}  // namespace

void AppendParticles(const ParticleSystem& system, const ParticleSystemRenderer& renderer,
                     const ViewFrame& view, std::vector<StreamVertex>& out) {
    const Matrix4x4 toWorld = system.simulationToWorld();
    const auto mode = renderer.renderMode;
    for (const Particle& p : system.particles()) {
        const Vector3 centre = toWorld.MultiplyPoint3x4(p.position);
        // toWorld places the centre but does not scale the quad: size is taken as world units.
        const float half = p.size * 0.5f;
        Vector3 right, up;
        if (mode == ParticleSystemRenderMode::HorizontalBillboard) {
            right = Vector3::right();
            up = Vector3::forward();
        } else if (mode == ParticleSystemRenderMode::VerticalBillboard) {
            up = Vector3::up();
            // Square to both the upright axis and the line of sight. With the camera straight
            // above or below the particle that product vanishes, and the camera's right steps in.
            right = SafeNormalized(Vector3::Cross(up, centre - view.position), view.right);
        } else if (mode == ParticleSystemRenderMode::Stretch) {
            const Vector3 velocity = toWorld.MultiplyVector(p.velocity);
            const float speed = velocity.magnitude();
            up = speed > 1e-5f ? velocity / speed : view.up;
            right = SafeNormalized(Vector3::Cross(up, centre - view.position), view.right);
            // Length along the velocity, the quad's head at the particle.
            const float length = p.size * renderer.lengthScale + speed * renderer.velocityScale;
            // Size 0.5, lengthScale 2, speed 10 and velocityScale 0.1 give 0.5 * 2 + 10 * 0.1 = 2
            // units of tail. The particle's rotation is not applied in this mode.
            const Vector3 tail = centre - up * length, head = centre;
            const Vector3 quad[4] = {tail - right * half, head - right * half, head + right * half,
                                     tail + right * half};
            AppendQuad(quad, kFullUv, p.color, out);
            continue;
        } else {
            right = view.right;
            up = view.up;
        }
        if (p.rotation != 0.0f) {
            const float a = p.rotation * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
            // Both new axes come from the old pair, hence the temporaries: at 90 degrees right
            // becomes up and up becomes -right.
            const Vector3 r = right * c + up * s, u = up * c - right * s;
            right = r;
            up = u;
        }
        right *= half;
        up *= half;
        const Vector3 quad[4] = {centre - right - up, centre - right + up, centre + right + up,
                                 centre + right - up};
        AppendQuad(quad, kFullUv, p.color, out);
    }
}

void AppendRibbon(const std::vector<RibbonPoint>& points, Vector3 cameraPosition,
                  std::vector<StreamVertex>& out) {
    const size_t n = points.size();
    if (n < 2) return;
    std::vector<Vector3> sides(n);
    Vector3 lastSide = Vector3::right();
    for (size_t i = 0; i < n; ++i) {
        // An end point stands in for its own missing neighbour, so its tangent is that of the one
        // segment it touches.
        const Vector3 prev = points[i > 0 ? i - 1 : i].position,
                      next = points[i + 1 < n ? i + 1 : i].position;
        const Vector3 tangent = next - prev;
        // Points in one place, or a tangent aimed at the camera, give no side; the previous side
        // is kept so that the strip does not collapse or twist there.
        lastSide =
            SafeNormalized(Vector3::Cross(tangent, cameraPosition - points[i].position), lastSide);
        sides[i] = lastSide * (points[i].width * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // u goes by point index, not by length: five points give 0, 0.25, 0.5, 0.75 and 1 however
        // they are spaced.
        const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const RibbonPoint &a = points[i], &b = points[i + 1];
        const StreamVertex a0 = StreamVertex::Make(a.position - sides[i], {u0, 0}, a.color);
        const StreamVertex a1 = StreamVertex::Make(a.position + sides[i], {u0, 1}, a.color);
        const StreamVertex b0 = StreamVertex::Make(b.position - sides[i + 1], {u1, 0}, b.color);
        const StreamVertex b1 = StreamVertex::Make(b.position + sides[i + 1], {u1, 1}, b.color);
        out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
    }
}

void TrailPoints(const TrailRenderer& trail, std::vector<RibbonPoint>& out) {
    out.clear();
    for (const TrailPoint& p : trail.points())
        out.push_back({p.position, trail.WidthAt(p.age), trail.ColorAt(p.age)});
    // The live head, so the trail reaches the object between recorded points.
    const Vector3 here = trail.transform().position();
    // An empty trail stays empty, and a head lying on the last recorded point is left out, as it
    // would add a segment without length.
    if (!out.empty() && Vector3::Distance(out.back().position, here) > 1e-4f)
        out.push_back({here, trail.WidthAt(0), trail.ColorAt(0)});
}

void LinePoints(const LineRenderer& line, std::vector<RibbonPoint>& out) {
    out.clear();
    const auto& ps = line.positions();
    const size_t n = ps.size();
    if (n == 0) return;
    const Matrix4x4 m =
        line.useWorldSpace ? Matrix4x4::identity() : line.transform().localToWorldMatrix();
    // A closed line repeats its first point: 4 points make count 5, i % n leads back to 0 and t
    // runs 0, 0.25, 0.5, 0.75, 1. Two points are not closed.
    const size_t count = line.loop && n > 2 ? n + 1 : n;
    for (size_t i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        out.push_back({m.MultiplyPoint3x4(ps[i % n]), line.WidthAt(t),
                       Color::Lerp(line.startColor, line.endColor, t)});
    }
}

void AppendSprite(const SpriteRenderer& renderer, std::vector<StreamVertex>& out) {
    if (!renderer.sprite) return;
    const Sprite& s = *renderer.sprite;
    const Bounds b = s.bounds();
    const Vector3 lo = b.min(), hi = b.max();
    const Matrix4x4 m = renderer.transform().localToWorldMatrix();
    const Vector3 quad[4] = {
        m.MultiplyPoint3x4({lo.x, lo.y, 0}), m.MultiplyPoint3x4({lo.x, hi.y, 0}),
        m.MultiplyPoint3x4({hi.x, hi.y, 0}), m.MultiplyPoint3x4({hi.x, lo.y, 0})};
    const Rect r = s.uvRect();
    float u0 = r.xMin(), u1 = r.xMax(), v0 = r.yMin(), v1 = r.yMax();
    // Flipping swaps texture coordinates and leaves the quad's corners where they are.
    if (renderer.flipX) std::swap(u0, u1);
    if (renderer.flipY) std::swap(v0, v1);
    const Vector2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    AppendQuad(quad, uv, renderer.color, out);
}

}  // namespace engine::gl
