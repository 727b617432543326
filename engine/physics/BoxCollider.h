// Box shape: centre and full size in the object's local frame.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    physics_detail::ShapeDesc DescribeShape() const override {
        physics_detail::ShapeDesc d;
        d.type = physics_detail::ShapeType::Box;
        d.center = center;
        d.size = size;
        return d;
    }
};

}  // namespace engine
