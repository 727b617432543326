// Base of the shapes that take part in physics. A collider without a Rigidbody above it is
// static; colliders on a Rigidbody's object and its children form that body's compound shape.
// Triggers report overlaps instead of colliding. Scale follows the Transform's lossyScale.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    // Changes take effect at the next physics step (or query).
    bool isTrigger = false;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }

    // The Rigidbody this collider moves with: the nearest one on this object or a parent.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned box around the shape as it is now.
    Bounds bounds() const;
    // The point of the shape nearest to `position` (the position itself when inside).
    // Mesh colliders answer with their bounds.
    Vector3 ClosestPoint(Vector3 position) const;

    // The shape in the collider's local frame; the physics world builds from it.
    virtual physics_detail::ShapeDesc DescribeShape() const = 0;

protected:
    Collider();

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldImpl;
    bool enabled_ = true;
    physics_detail::ColliderProxy* proxy_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
