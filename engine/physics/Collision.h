// What a collision callback receives. Pointers are valid for the callback; keep Refs beyond it.
#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;         // world position, midway between the two surfaces
    Vector3 normal;        // unit, pointing from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;        // the other collider
    GameObject* gameObject = nullptr;    // its object
    Rigidbody* rigidbody = nullptr;      // its body; null for static geometry
    Transform* transform = nullptr;      // its body's transform, or the collider's when static
    std::vector<ContactPoint> contacts;  // empty in OnCollisionExit
    // The other object's linear velocity minus this one's, both taken before the physics step
    // that produced this report. On enter that is the step in which the contact began, so the
    // magnitude is the impact speed, not the speed left after the bounce.
    Vector3 relativeVelocity;
    // Total impulse the solver applied to this object through the contact, N·s.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
