// Ray and overlap queries against the world as it stands (pending edits are synced first).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// An explicit Collide wins over the world setting, and UseGlobal defers to it. Any other value
// leaves triggers out.
bool HitsTriggers(const WorldImpl& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

// Broadphase-level test; compound children are tested one by one in the result callbacks.
bool MayHit(const btCollisionObject* o, uint32_t mask, bool triggers) {
    // A body's mask is the union of its colliders' layers, so a match means that some child may
    // qualify. Triggers need no check here because Sync keeps them out of compounds.
    if (o->getUserIndex() == kBodyTag)
        return (static_cast<const BodyProxy*>(o->getUserPointer())->layerMask & mask) != 0;
    if (o->getUserIndex() != kColliderTag) return false;
    auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
    return ((1u << c->layer) & mask) && (triggers || !c->trigger);
}

// The exact test for one collider, including the null that ColliderOf gives when it cannot tell
// which child was hit.
bool Accepts(const ColliderProxy* c, uint32_t mask, bool triggers) {
    return c && ((1u << c->layer) & mask) && (triggers || !c->trigger);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t m, bool t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet reports the child number in m_triangleIndex. For a mesh it is a
        // triangle number, which does no harm because ColliderOf ignores the index on standalone
        // colliders.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = WorldImpl::ColliderOf(r.m_collisionObject, child);
        // Returning the current fraction leaves the ray at its present length, so a rejected
        // collider does not hide one behind it.
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        // Bullet offers a hit when it is nearer than the best so far, so the last accepted
        // collider is the closest one and matches the point and normal the base class stores.
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t mask;
    bool triggers;
    ColliderProxy* hit = nullptr;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* me, uint32_t m, bool t, std::vector<Collider*>& o)
        : self(me), mask(m), triggers(t), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // A positive distance means the shapes are close but do not touch.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either object, and the child index has to come from the
        // side that is not the probe.
        const bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other =
            selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderProxy* c = WorldImpl::ColliderOf(other, selfFirst ? index1 : index0);
        // A collider can report several contact points, so it is looked up in the list before
        // being added.
        if (Accepts(c, mask, triggers) && std::find(out.begin(), out.end(), c->owner) == out.end())
            out.push_back(c->owner);
        return 0;
    }
    const btCollisionObject* self;
    uint32_t mask;
    bool triggers;
    std::vector<Collider*>& out;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                           LayerMask layerMask, QueryTriggerInteraction queryTriggers) {
    WorldImpl& w = *impl_;
    const Vector3 dir = direction.normalized();
    // A zero direction gives no ray. The negated comparison also turns away a NaN distance.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    // Sync may have moved objects, so their bounds are refreshed before the broadphase is asked.
    w.Sync();
    w.world.updateAabbs();
    // Bullet wants an end point; a million metres is far past any stadium.
    const float length = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(from, to, layerMask.value, HitsTriggers(w, queryTriggers));
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    // `hit` may be null when the caller needs just the yes or no.
    if (hit) {
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = FromBt(cb.m_hitNormalWorld).normalized();
        // The fraction is relative to the clamped length: 0.25 of a 40 unit ray is a distance of
        // 10.
        hit->distance = static_cast<float>(cb.m_closestHitFraction) * length;
        hit->collider = cb.hit->owner;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius,
                                                   LayerMask layerMask,
                                                   QueryTriggerInteraction queryTriggers) {
    std::vector<Collider*> out;
    WorldImpl& w = *impl_;
    // A radius of 0 is allowed and works as a point query with a 1e-4 sphere. Negative and NaN
    // radii give an empty list.
    if (!(radius >= 0)) return out;
    w.Sync();
    w.world.updateAabbs();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is not added to the world. It exists for this one contactTest call, which compares
    // it with the world's objects.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback cb(&probe, layerMask.value, HitsTriggers(w, queryTriggers), out);
    w.world.contactTest(&probe, cb);
    return out;
}

}  // namespace engine
