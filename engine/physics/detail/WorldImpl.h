// Bullet side of the physics world. Only files in engine/physics include this header.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
class PhysicsWorld;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

// btCollisionObject::getUserIndex() says what getUserPointer() holds.
enum ObjectTag : int { kBodyTag = 1, kColliderTag = 2 };

struct WorldImpl;

enum class Placement : uint8_t { None, Standalone, Compound };

// Where a wall mesh has triangles, seen from above: a grid over the mesh's own x and z in
// which a cell is set when some triangle's bounds, widened by more than the search tree's
// rounding, reach into it. A box meeting no set cell meets no triangle the tree would report.
struct TriangleCells {
    btScalar minX = 0, minZ = 0, cell = 1, slack = 0;
    int columns = 0, rows = 0;
    std::vector<uint8_t> set;
    // False only when no triangle's widened bounds reach the box [lo, hi] (mesh space).
    bool MayTouch(const btVector3& lo, const btVector3& hi) const;
};

struct ColliderProxy {
    WorldImpl* world = nullptr;
    Collider* owner = nullptr;
    uint64_t id = 0;
    size_t index = 0;  // in WorldImpl::colliders

    ShapeDesc desc;
    Vector3 scale;  // |lossyScale| the shape was built for
    float volume = 0;
    std::unique_ptr<btCollisionShape> shape;
    // Triangle data the mesh shape reads from; kept alive with it.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::shared_ptr<btOptimizedBvh> meshTree;  // the mesh shape's search tree, shared by meshes
    std::shared_ptr<const TriangleCells> meshCells;  // beside the tree; none for scaled meshes

    std::unique_ptr<btCollisionObject> object;  // own object when standalone
    BodyProxy* body = nullptr;                  // the body it belongs to or rides along with
    Placement placement = Placement::None;
    bool inWorld = false;  // standalone object added to the Bullet world
    bool trigger = false;
    int layer = 0;
    uint64_t transformVersion = ~0ull;
};

struct BodyProxy {
    WorldImpl* world = nullptr;
    Rigidbody* owner = nullptr;
    size_t index = 0;  // in WorldImpl::bodies

    btEmptyShape empty;  // shape while the body has no colliders
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> members;    // compound children, in child order
    std::vector<ColliderProxy*> followers;  // standalone colliders (triggers) riding along
    uint32_t layerMask = 0;                 // layers of the members
    uint32_t addedLayerMask = 0;            // layerMask when last added to the world
    Vector3 comOffset;  // Transform origin to centre of mass, in the body's frame, world units

    bool inWorld = false;
    bool plain = false;  // the one member's shape is the body's own, not a compound's child
    bool compoundDirty = true;
    bool readd = false;
    uint64_t transformVersion = ~0ull;

    // Settings as last applied.
    float mass = -1, drag = -1, angularDrag = -1, dampingDt = -1;
    bool kinematic = false, useGravity = true, settingsKnown = false;
    uint32_t constraints = 0;

    // Gathered until the next step (world space).
    Vector3 accel, deltaV, torque, angularImpulse, angularAccel, angularDeltaV;
    bool hasMovePosition = false, hasMoveRotation = false, movedThisStep = false;
    Vector3 movePosition;
    Quaternion moveRotation;

    Vector3 preStepVelocity;
    btVector3 preStepOrigin{0, 0, 0};
    // Swept test for fast bodies: moving more than sweepThreshold in a step sweeps a sphere of
    // sweepRadius along the motion and stops the body where it first meets something solid.
    btScalar sweepThreshold = 0, sweepRadius = 0;
};

// A touching point between two colliders; `a` has the smaller id, normal points towards `a`.
struct RawContact {
    ColliderProxy* a;
    ColliderProxy* b;
    Vector3 point, normal;
    float separation;
    float impulse;
};

struct PairRecord {
    ColliderProxy* a;
    ColliderProxy* b;
    uint64_t aId, bId;
    bool trigger;
    uint32_t first, count;  // range in the step's raw contacts
};

enum class EventKind : uint8_t { Enter, Stay, Exit };

struct PairEvent {
    EventKind kind;
    bool trigger;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Vector3 velocityA, velocityB;
    uint32_t first, count;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(WorldImpl& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    WorldImpl& world_;
};

struct WorldImpl {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    PhysicsWorld& owner;
    // Bullet's default pools hold 4,096 manifolds and algorithms (4 MB) up front; a stadium's
    // pairs number in the tens. Past the pool Bullet allocates from the heap, which the race
    // bench's allocation count would show.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    // Bullet's dispatcher with the world beside it, for the near callback.
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* c, WorldImpl& w) : btCollisionDispatcher(c), world(w) {}
        WorldImpl& world;
    };
    Dispatcher dispatcher{&config, *this};
    btManifoldArray manifoldScratch;
    // Bullet's own pair test, except that a convex body with no contact yet against a wall mesh
    // is not handed to the mesh when its bounds meet none of the mesh's triangles: the mesh's
    // search would find none, and with no contact to refresh the test would change nothing.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool FarFromWall(btBroadphasePair& pair, const btCollisionObject& a,
                     const btCollisionObject& b);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter{*this};

    uint32_t collidesWith[32];
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    bool attachmentsDirty = false;
    uint64_t syncedStructure = ~0ull;  // Runtime::structureVersion() at the last sync
    bool refilterAll = false;
    uint64_t nextColliderId = 1;

    std::vector<RawContact> raw;
    std::vector<PairRecord> pairs, previous;
    std::vector<PairEvent> events;
    Collision scratch;

    // Structure and poses: binds new components, applies settings and Transform edits.
    void Sync();
    void PreStep(float dt);
    void Step(float dt);
    void ClampFastMotion();
    // Bounds of the solid objects at the end of the step, for SweepMayHit.
    struct MovingBounds {
        const btCollisionObject* object;
        btVector3 min, max;
    };
    std::vector<MovingBounds> movingBounds;
    std::vector<MovingBounds> staticBounds;  // the solid static objects, gathered beside them
    void GatherMovingBounds();
    // False when no solid object is near enough to the sweep of a sphere of `radius` from
    // `from` to `to` for the swept test to meet it; true when it may be.
    bool SweepMayHit(const btCollisionObject& self, const btVector3& from, const btVector3& to,
                     btScalar radius) const;
    void PullPoses();
    void GatherContacts();
    void Dispatch();

    BodyProxy& EnsureBody(Rigidbody& rb);
    ColliderProxy& EnsureCollider(Collider& c);
    void RemoveBody(Rigidbody& rb);
    void RemoveCollider(Collider& c);
    void Detach(ColliderProxy& c);
    void RemoveBodyFromWorld(BodyProxy& b);
    void AddBodyToWorld(BodyProxy& b);
    void RebuildCompound(BodyProxy& b);
    void ApplySettings(BodyProxy& b);
    void PurgePairs(const ColliderProxy& c);

    bool LayersCollide(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && ((collidesWith[a] >> b) & 1u);
    }
    bool MasksCollide(uint32_t a, uint32_t b) const;
    bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const;
    static ColliderProxy* ColliderOf(const btCollisionObject* o, int childIndex);
    btTransform BodyPose(const BodyProxy& b) const;
};

// Pose of a collider's shape in the world: the Transform's rotation at its scaled centre.
btTransform ColliderWorldPose(const Collider& c, const ShapeDesc& d);

}  // namespace engine::physics_detail
