// A body moved by the physics world. Settings are plain fields read at the next step; the
// live state (velocity, pose) goes through the functions. Angular values are radians.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, spread over the next step (uses mass)
    Acceleration,    // m/s², spread over the next step (ignores mass)
    Impulse,         // N·s, at once at the next step (uses mass)
    VelocityChange,  // m/s, at once at the next step (ignores mass)
};

// Freezes world axes. Values match the usual engine flags so stored data reads the same.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (set & flag) == flag && flag != RigidbodyConstraints::None;
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;          // kg
    float drag = 0.0f;          // per step: v *= max(0, 1 - drag·dt)
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;  // moved by code (MovePosition), pushes dynamic bodies
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // rad/s
    void SetAngularVelocity(Vector3 w);

    // Forces gather until the next step; velocity() does not show them before it.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`: full `explosionForce` at distance 0 falling
    // linearly to nothing at `explosionRadius`, the distance measured to the nearest point of
    // the body's colliders (its centre of mass without colliders). The direction runs from the
    // explosion centre, moved down by `upwardsModifier`, to the centre of mass; the force acts
    // at the centre of mass, so it adds no spin. Nothing happens beyond the radius.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // World pose of the Transform this body drives.
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies travel to the target during the next step (and push what is in the
    // way); dynamic bodies are placed there at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 worldCenterOfMass() const;
    Vector3 centerOfMass() const;  // in the Transform's local frame, unscaled

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldImpl;
    physics_detail::BodyProxy& proxy() const;

    physics_detail::BodyProxy* proxy_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
