// The runtime's physics system over Bullet (kept out of this header). Each fixed step it
// pushes Transforms changed by code to the bodies, steps the simulation once by exactly the
// fixed step, pulls the bodies' poses back into their Transforms and sends trigger and
// collision callbacks to the behaviours of both objects. Get it with
// Runtime::current().GetSystem<PhysicsWorld>(); it lives and dies with the runtime.
//
// Callbacks go to the collider's object and, when different, to its Rigidbody's object, to
// every behaviour there (disabled ones too, so they can enable themselves on contact). Enter,
// Stay and Exit come from comparing the touching pairs of two consecutive steps. When a
// collider is destroyed, disabled or deactivated, its pairs end without callbacks on either
// side: the survivor gets no Exit for it.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/System.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {
struct WorldImpl;
struct BodyProxy;
}  // namespace physics_detail

class PhysicsWorld final : public System {
public:
    static constexpr SystemKind kind = SystemKind::Physics;
    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override;
    void OnComponentDestroyed(Component& c) override;

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                 LayerMask layerMask, QueryTriggerInteraction queryTriggers);
    std::vector<Collider*> OverlapSphere(Vector3 position, float radius, LayerMask layerMask,
                                         QueryTriggerInteraction queryTriggers);

    // Forgets what the physics learned from the objects' history (the broadphase's trees and
    // pair order, the solver's state): every object leaves the world and comes back in the
    // order it stands in, so a world that has lost some objects steps on as one built with
    // only those that are left.
    void ResetHistory();

    // Component plumbing.
    void Register(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Collider& c);
    void Unregister(Rigidbody& rb);
    physics_detail::BodyProxy& BodyFor(Rigidbody& rb);
    physics_detail::WorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
