// Scene-wide physics settings and queries of the current runtime's physics world.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // surface normal at the hit, facing the ray
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;  // the body's transform, else the collider's
};

struct Physics {
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Whether queries hit triggers when asked with QueryTriggerInteraction::UseGlobal.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The collision matrix: ignored pairs of layers neither collide nor trigger.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The nearest collider along the ray within maxDistance. `direction` need not be unit.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        RaycastHit* hit = nullptr, LayerMask layerMask = {DefaultRaycastLayers},
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(
        Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
        LayerMask layerMask = {DefaultRaycastLayers},
        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(origin, direction, maxDistance, &hit, layerMask, queryTriggers);
    }
    // Colliders touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, LayerMask layerMask = {AllLayers},
        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
