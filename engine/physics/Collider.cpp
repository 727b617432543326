/*
 * Works out world-space boxes and nearest points from a collider's shape description and its
 * Transform. Both queries call DescribeShape anew, so they see the current fields and pose without
 * waiting for a physics step. Mesh shapes branch off early and use the mesh's local bounds; the
 * others go through FrameOf, which leaves scale to be multiplied into their sizes. Construction
 * registers the collider with the current runtime's PhysicsWorld, and destruction unregisters it
 * through world_.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace engine {

using physics_detail::ShapeDesc;
using physics_detail::ShapeType;

namespace {

struct Frame {
    Vector3 center;
    Quaternion rotation;
    Vector3 scale;  // absolute lossy scale
};

// The centre goes through the full transform, scale included, but sizes do not, so callers must
// multiply them by `scale`. Absolute values keep a mirrored object from producing negative sizes.
Frame FrameOf(const Collider& c, const ShapeDesc& d) {
    const Transform& t = c.transform();
    Vector3 s = t.lossyScale();
    return {
        t.TransformPoint(d.center), t.rotation(), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}};
}

// Capsule: half the distance between the cap centres along `axis`, and the radius.
void CapsuleSize(const ShapeDesc& d, Vector3 s, int& axis, float& halfSegment, float& radius) {
    axis = std::clamp(d.direction, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    radius = std::fabs(d.radius) * across;
    // Scale stretches the total height, then the caps are taken off. Radius 0.5, height 2 along y,
    // scale (1, 3, 2): radius 1, half segment 3 - 1 = 2. The floor at 0 turns a short capsule into
    // a sphere.
    halfSegment = std::max(0.0f, std::fabs(d.height) * s[axis] * 0.5f - radius);
}

Vector3 Axis(int i) {
    return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward());
}

}  // namespace

Collider::Collider() {
    // The derived shape does not exist yet, so DescribeShape must not be called during
    // registration.
    Runtime::current().GetSystem<PhysicsWorld>().Register(*this);
}

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (DescribeShape().type == ShapeType::Mesh) return nullptr;  // mesh colliders stay static
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const ShapeDesc d = DescribeShape();
    if (d.type == ShapeType::Mesh) {
        Bounds out(transform().position(), Vector3{});
        if (!d.mesh || d.mesh->vertices.empty()) return out;
        const Bounds& local = d.mesh->bounds();
        const Matrix4x4 m = transform().localToWorldMatrix();
        bool first = true;
        // Each bit of i picks min or max on one axis: i = 5 gives max x, min y, max z. Rotation
        // can make any corner the outermost.
        for (int i = 0; i < 8; ++i) {
            Vector3 corner{i & 1 ? local.max().x : local.min().x,
                           i & 2 ? local.max().y : local.min().y,
                           i & 4 ? local.max().z : local.min().z};
            Vector3 w = m.MultiplyPoint3x4(corner);
            // The first corner replaces the initial box; growing that one instead would pull the
            // object's origin into the result.
            if (first) {
                out = Bounds(w, Vector3{});
                first = false;
            } else {
                out.Encapsulate(w);
            }
        }
        return out;
    }
    const Frame f = FrameOf(*this, d);
    Vector3 extents;
    switch (d.type) {
        case ShapeType::Box: {
            const Vector3 half = Vector3::Scale(Vector3{std::fabs(d.size.x), std::fabs(d.size.y),
                                                        std::fabs(d.size.z)},
                                                f.scale) *
                                 0.5f;
            // Summing the absolute components of the three rotated half axes gives the tightest
            // box. Half sizes (2, 1, 1) turned 45 degrees about y give extents of about (2.12, 1,
            // 2.12).
            for (int j = 0; j < 3; ++j) {
                const Vector3 a = f.rotation * Axis(j) * half[j];
                extents += Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
            }
            break;
        }
        case ShapeType::Sphere: {
            const float r = std::fabs(d.radius) * std::max({f.scale.x, f.scale.y, f.scale.z});
            extents = {r, r, r};
            break;
        }
        case ShapeType::Capsule: {
            int axis;
            float half, r;
            CapsuleSize(d, f.scale, axis, half, r);
            const Vector3 a = f.rotation * Axis(axis) * half;
            extents = Vector3{std::fabs(a.x) + r, std::fabs(a.y) + r, std::fabs(a.z) + r};
            break;
        }
        case ShapeType::Mesh:
            break;
    }
    return Bounds(f.center, extents * 2.0f);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    const ShapeDesc d = DescribeShape();
    if (d.type == ShapeType::Mesh) {
        const Bounds b = bounds();
        return Vector3::Min(Vector3::Max(position, b.min()), b.max());
    }
    const Frame f = FrameOf(*this, d);
    // Only rotation and translation are undone, so lengths stay in world units and the nearest
    // point here is also nearest in the world.
    const Vector3 local = Quaternion::Inverse(f.rotation) * (position - f.center);
    Vector3 nearest = local;
    switch (d.type) {
        case ShapeType::Box: {
            const Vector3 half = Vector3::Scale(Vector3{std::fabs(d.size.x), std::fabs(d.size.y),
                                                        std::fabs(d.size.z)},
                                                f.scale) *
                                 0.5f;
            for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(local[i], -half[i], half[i]);
            break;
        }
        case ShapeType::Sphere: {
            const float r = std::fabs(d.radius) * std::max({f.scale.x, f.scale.y, f.scale.z});
            // As r is never negative, this test also keeps a zero vector from being normalized.
            if (local.magnitude() > r) nearest = local.normalized() * r;
            break;
        }
        case ShapeType::Capsule: {
            int axis;
            float half, r;
            CapsuleSize(d, f.scale, axis, half, r);
            Vector3 spine;
            // The other components stay zero, which puts this point on the capsule's axis. With
            // half 1, r 0.5 along y, local (2, 3, 0) gives spine (0, 1, 0) and nearest about
            // (0.35, 1.35, 0).
            spine[axis] = std::clamp(local[axis], -half, half);
            const Vector3 out = local - spine;
            if (out.magnitude() > r) nearest = spine + out.normalized() * r;
            break;
        }
        case ShapeType::Mesh:
            break;
    }
    return f.center + f.rotation * nearest;
}

}  // namespace engine
