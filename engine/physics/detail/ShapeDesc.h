// What a collider asks the physics world to build, in the collider's own (unscaled) frame.
// Compared step by step so an edited field rebuilds the shape; kept free of Bullet types.
#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace engine::physics_detail {

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Mesh };

struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 center;
    Vector3 size;       // box
    float radius = 0;   // sphere, capsule
    float height = 0;   // capsule, end to end
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    bool operator==(const ShapeDesc&) const = default;
};

struct ColliderProxy;
struct WorldImpl;
struct BodyProxy;

}  // namespace engine::physics_detail
