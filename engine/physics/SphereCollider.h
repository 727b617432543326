// Sphere shape; the radius scales with the largest axis of the object's scale.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    physics_detail::ShapeDesc DescribeShape() const override {
        physics_detail::ShapeDesc d;
        d.type = physics_detail::ShapeType::Sphere;
        d.center = center;
        d.radius = radius;
        return d;
    }
};

}  // namespace engine
