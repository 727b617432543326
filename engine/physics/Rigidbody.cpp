/*
 * Acts as the front end between game code and a body's Bullet state. Velocity and sleep calls
 * reach the btRigidBody at once, while forces, torques and move targets are only stored in the
 * BodyProxy until the next step. Both sides are reached through proxy(), whereas the pose getters
 * read the Transform instead of the Bullet body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using namespace physics_detail;

Rigidbody::Rigidbody() {
    Runtime::current().GetSystem<PhysicsWorld>().Register(*this);
}

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

// Dereferences world_ unchecked, so the body must belong to a world before a method that comes
// through here is called.
BodyProxy& Rigidbody::proxy() const {
    // Bound on first use, so the state is there before the first step.
    return world_->BodyFor(const_cast<Rigidbody&>(*this));
}

Vector3 Rigidbody::velocity() const {
    return FromBt(proxy().body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 v) {
    btRigidBody& body = *proxy().body;
    body.setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so it would stay put without this.
    // A zero velocity leaves it asleep.
    if (v.sqrMagnitude() > 0) body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(proxy().body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    btRigidBody& body = *proxy().body;
    body.setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0) body.activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    BodyProxy& b = proxy();
    // The floor keeps a zero or negative mass from dividing by zero or reversing the push. With
    // mass 2, a Force of 10 adds 5 to accel.
    const float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force:
            b.accel += force / m;
            break;
        case ForceMode::Acceleration:
            b.accel += force;
            break;
        case ForceMode::Impulse:
            b.deltaV += force / m;
            break;
        case ForceMode::VelocityChange:
            b.deltaV += force;
            break;
    }
}

// Unlike AddForce, nothing is divided here: each mode keeps its own raw sum, so torques of
// different modes never mix.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    BodyProxy& b = proxy();
    switch (mode) {
        case ForceMode::Force:
            b.torque += torque;
            break;
        case ForceMode::Acceleration:
            b.angularAccel += torque;
            break;
        case ForceMode::Impulse:
            b.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            b.angularDeltaV += torque;
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // Mass-free modes scale to a force first so the spin follows the same lever arm.
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Uses the same mass floor as AddForce, so its division cancels out: mass 2 and acceleration 3
    // give f = 6, which AddForce turns back into 3.
    const Vector3 f = massFree ? force * std::max(mass, 1e-7f) : force;
    const ForceMode m = (mode == ForceMode::Force || mode == ForceMode::Acceleration)
                            ? ForceMode::Force
                            : ForceMode::Impulse;
    AddForce(f, m);
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), f), m);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    // Written as a negation so that NaN is rejected too, along with radii that would break the
    // division below.
    if (!(explosionRadius > 0)) return;
    BodyProxy& b = proxy();
    b.world->Sync();  // colliders added this frame count
    const Vector3 com = worldCenterOfMass();
    float distance = Vector3::Distance(explosionPosition, com);
    if (!b.members.empty()) {
        distance = Mathf::Infinity;
        for (const ColliderProxy* m : b.members)
            distance = std::min(
                distance,
                Vector3::Distance(explosionPosition, m->owner->ClosestPoint(explosionPosition)));
    }
    if (distance > explosionRadius) return;
    const Vector3 centre = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 dir = (com - centre).normalized();
    // The direction is zero when the centre of mass sits on the shifted centre; push upwards then.
    if (dir.sqrMagnitude() == 0) dir = Vector3::up();
    // The early return keeps the factor within 0 to 1: force 100, radius 10 and distance 4 give
    // 60.
    AddForce(dir * (explosionForce * (1.0f - distance / explosionRadius)), mode);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

// Only records the target, so position() is unchanged until a step applies it, and a later call
// replaces an earlier one.
void Rigidbody::MovePosition(Vector3 p) {
    BodyProxy& b = proxy();
    b.hasMovePosition = true;
    b.movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    BodyProxy& b = proxy();
    b.hasMoveRotation = true;
    b.moveRotation = q;
}

Vector3 Rigidbody::centerOfMass() const {
    const BodyProxy& b = proxy();
    const Vector3 s = transform().lossyScale();
    // comOffset already includes the scale, so it is divided out per axis: 3 at scale 2 gives 1.5.
    // A flattened axis yields 0 instead of infinity.
    auto inv = [](float v) { return v != 0 ? 1.0f / v : 0.0f; };
    return Vector3::Scale(b.comOffset, {inv(s.x), inv(s.y), inv(s.z)});
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const BodyProxy& b = proxy();
    return transform().position() + transform().rotation() * b.comOffset;
}

void Rigidbody::Sleep() {
    btRigidBody& body = *proxy().body;
    if (isKinematic) return;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    proxy().body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet has merely marked as ready to deactivate still counts as awake.
    return proxy().body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
