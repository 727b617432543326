// Capsule shape along one local axis (direction 0 = x, 1 = y, 2 = z). `height` runs end to
// end, caps included; a height below twice the radius gives a sphere.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    physics_detail::ShapeDesc DescribeShape() const override {
        physics_detail::ShapeDesc d;
        d.type = physics_detail::ShapeType::Capsule;
        d.center = center;
        d.radius = radius;
        d.height = height;
        d.direction = direction;
        return d;
    }
};

}  // namespace engine
