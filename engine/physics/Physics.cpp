/*
 * Forwards the static physics calls to the PhysicsWorld of the current runtime, looked up on each
 * call. No settings are held here, so they belong to that world and do not follow a switch to
 * another runtime.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
PhysicsWorld& World() {
    return Runtime::current().GetSystem<PhysicsWorld>();
}
}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    // Resolved from the collider when asked, not when the ray hit, so the collider must still
    // exist and later parent changes show.
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    // Mesh colliders have no attached body, so one placed under a Rigidbody reports its own
    // transform, not the body's. Without a collider the result is null.
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    return collider ? &collider->transform() : nullptr;
}

Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(Vector3 g) {
    World().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                      LayerMask layerMask, QueryTriggerInteraction queryTriggers) {
    return World().Raycast(origin, direction, maxDistance, hit, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction queryTriggers) {
    return World().OverlapSphere(position, radius, layerMask, queryTriggers);
}

}  // namespace engine
