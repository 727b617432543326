/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, one fixed step at a
 * time. Registered components wait in pending lists until Sync gives them proxies, which own the
 * Bullet shapes and objects and cache the values last sent to Bullet, so that later changes can be
 * found by comparison. A fixed step then applies queued moves and forces, runs Bullet, pulls fast
 * bodies back to the first surface on their path, copies poses to the Transforms and handles
 * contacts. Version numbers on Transforms tell moves made by code from poses written here. Bullet
 * holds raw pointers into the proxies, so an object leaves the Bullet world before its proxy or
 * shape is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/render/Mesh.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet asks this for every compound child against another shape; it lets the collision
// matrix work per collider even when a body's colliders sit on different layers.
bool ChildShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    // BuildShape stores the owning proxy in the shape's user pointer. A pair in which either shape
    // has no proxy, or whose proxies belong to different worlds, is let through here.
    auto* a = static_cast<const ColliderProxy*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderProxy*>(s1->getUserPointer());
    if (!a || !b || a->world != b->world) return true;
    return a->world->LayersCollide(a->layer, b->layer);
}

// Objects enter Bullet with every group and mask bit set, so Bullet's own filter bits exclude
// nothing and ShouldPair makes the decision.
constexpr int kAllFilter = btBroadphaseProxy::AllFilter;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool Near(const btTransform& a, const btTransform& b) {
    const btScalar eps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < 1e-6f;
}

// Removes the first match and keeps the order of the rest; a value that is not in the list changes
// nothing, so callers need not check first.
template <class T>
void EraseValue(std::vector<T*>& v, const T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

}  // namespace

// ---- geometry helpers ------------------------------------------------------------------------

namespace physics_detail {

// The pose carries no scale, because BuildShape bakes that into the shape. Mesh vertices are
// already relative to the Transform, so a mesh sits at its position, while the other shapes sit at
// their transformed centre.
btTransform ColliderWorldPose(const Collider& c, const ShapeDesc& d) {
    const Transform& t = c.transform();
    Vector3 center = d.type == ShapeType::Mesh ? t.position() : t.TransformPoint(d.center);
    return btTransform(ToBt(t.rotation()), ToBt(center));
}

namespace {

// Search trees of wall meshes by their triangles, for the life of the process: every race
// builds its stadium again with the same meshes, and Bullet builds the same tree from the same
// triangles. Shapes hold a share, so a tree outlives its place here.
// The grid of TriangleCells for the triangles of `vertices` and `indices`, whose tree covers
// lo .. hi.
std::shared_ptr<const TriangleCells> CellsFor(const std::vector<btScalar>& vertices,
                                              const std::vector<int>& indices,
                                              const btVector3& lo, const btVector3& hi) {
    auto cells = std::make_shared<TriangleCells>();
    TriangleCells& g = *cells;
    // The tree rounds bounds outwards to 1 / 65533 of its extent (with a unit of margin each
    // side); several of those steps, and never less than a twentieth of a unit.
    const btScalar extent = std::max(hi.x() - lo.x(), hi.z() - lo.z()) + 2.0f;
    // An empty grid answers "maybe" everywhere.
    if (!std::isfinite(extent) || extent > 1e7f) return cells;
    // With an extent of 1000 the slack is 8 * 1000 / 65533, about 0.12. Below an extent of roughly
    // 410 the floor of 0.05 applies.
    g.slack = std::max(btScalar(0.05f), 8.0f * extent / 65533.0f);
    // Cells about a bike's size: a box meets few of them.
    constexpr int kMaxCells = 256;
    // Extents up to 256 give cells of one unit; an extent of 1000 gives cells of about 3.9, which
    // bounds the size of the grid however large the mesh is.
    g.cell = std::max(btScalar(1.0f), extent / kMaxCells);
    // The grid starts two slacks outside the tree's bounds, so a triangle widened by one slack
    // still falls inside it.
    g.minX = lo.x() - 2.0f * g.slack;
    g.minZ = lo.z() - 2.0f * g.slack;
    g.columns = static_cast<int>((hi.x() + 2.0f * g.slack - g.minX) / g.cell) + 1;
    g.rows = static_cast<int>((hi.z() + 2.0f * g.slack - g.minZ) / g.cell) + 1;
    g.set.assign(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows), 0);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Each triangle marks every cell under its bounding rectangle in x and z. That can mark
        // cells the triangle itself misses, which only costs a needless test; a cell it does cross
        // is not left out.
        btScalar x0 = BT_LARGE_FLOAT, x1 = -BT_LARGE_FLOAT, z0 = BT_LARGE_FLOAT, z1 = -BT_LARGE_FLOAT;
        for (size_t k = 0; k < 3; ++k) {
            const size_t v = static_cast<size_t>(indices[i + k]) * 3;
            x0 = std::min(x0, vertices[v]), x1 = std::max(x1, vertices[v]);
            z0 = std::min(z0, vertices[v + 2]), z1 = std::max(z1, vertices[v + 2]);
        }
        // Clamping comes before the conversion to int, so the result is a valid column or row, and
        // truncation equals rounding down because the value is not negative.
        const auto at = [&](btScalar v, int count) {
            return static_cast<int>(std::clamp(v / g.cell, btScalar(0), btScalar(count - 1)));
        };
        const int c0 = at(x0 - g.slack - g.minX, g.columns), c1 = at(x1 + g.slack - g.minX, g.columns);
        const int r0 = at(z0 - g.slack - g.minZ, g.rows), r1 = at(z1 + g.slack - g.minZ, g.rows);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) g.set[static_cast<size_t>(r) * static_cast<size_t>(g.columns) + static_cast<size_t>(c)] = 1;
    }
    return cells;
}

// The tree and the grid made from the same triangles, handed out together so that a proxy holds a
// share of both.
struct SharedTree {
    std::shared_ptr<btOptimizedBvh> bvh;
    std::shared_ptr<const TriangleCells> cells;
};

// Returns the stored tree and grid when the triangles match exactly, else builds and stores them.
// Vertices are compared bit by bit, so a tiny difference means a new tree and not a wrong match.
// The mesh and bounds are used only for building; they are not part of the key.
SharedTree TreeFor(const std::vector<btScalar>& vertices, const std::vector<int>& indices,
                   btStridingMeshInterface& mesh, const btVector3& lo, const btVector3& hi) {
    // Each entry keeps its own copy of the vertices and indices, since the proxy that supplied
    // them may clear or change its arrays later.
    struct Tree {
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::shared_ptr<btOptimizedBvh> bvh;
        std::shared_ptr<const TriangleCells> cells;
    };
    // One list serves every world in the process and has no lock, so calls must not overlap
    // between threads.
    static std::vector<Tree> trees;
    constexpr size_t kTrees = 32;
    for (const Tree& t : trees)
        if (t.vertices.size() == vertices.size() && t.indices == indices &&
            std::memcmp(t.vertices.data(), vertices.data(), vertices.size() * sizeof(btScalar)) ==
                0)
            return {t.bvh, t.cells};
    // The tree is built in 16-byte aligned memory from Bullet's allocator, so the deleter has to
    // run the destructor by hand and give the memory back to that same allocator.
    void* memory = btAlignedAlloc(sizeof(btOptimizedBvh), 16);
    std::shared_ptr<btOptimizedBvh> bvh(new (memory) btOptimizedBvh(), [](btOptimizedBvh* p) {
        p->~btOptimizedBvh();
        btAlignedFree(p);
    });
    // As btBvhTriangleMeshShape::buildOptimizedBvh does, over the shape's own bounds.
    bvh->build(&mesh, true, lo, hi);
    // Entries leave in the order they were added, not by last use: with 32 stored, the next new
    // mesh drops the first one.
    if (trees.size() >= kTrees) trees.erase(trees.begin());
    auto cells = CellsFor(vertices, indices, lo, hi);
    trees.push_back({vertices, indices, bvh, cells});
    return {bvh, cells};
}

// Replaces the proxy's shape with one for this description and scale, and returns its volume,
// which RebuildCompound uses as the weight for centre of mass and mass shares. The scale must not
// be negative; Sync passes absolute values. Meshes return 0, and a missing mesh or one without
// usable triangles leaves the shape null. The old shape is freed, so Bullet must no longer use it:
// Sync calls Detach first.
float BuildShape(ColliderProxy& c, const ShapeDesc& d, Vector3 s) {
    // The order follows who points at whom: the shape refers to the tree and the vertex array, and
    // the array refers to the two vectors.
    c.shape.reset();
    c.meshTree.reset();
    c.meshCells.reset();
    c.meshArray.reset();
    c.meshVertices.clear();
    c.meshIndices.clear();
    // Zero sizes become 1e-4, so that a collider flattened by its size or scale still has some
    // thickness and volume.
    auto positive = [](float v) { return std::max(v, 1e-4f); };
    float volume = 0;
    switch (d.type) {
        case ShapeType::Box: {
            Vector3 half{positive(std::fabs(d.size.x) * s.x * 0.5f),
                         positive(std::fabs(d.size.y) * s.y * 0.5f),
                         positive(std::fabs(d.size.z) * s.z * 0.5f)};
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            c.shape = std::move(box);
            volume = 8.0f * half.x * half.y * half.z;
            break;
        }
        case ShapeType::Sphere: {
            // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 under
            // scale (1, 3, 2) becomes 1.5.
            float r = positive(std::fabs(d.radius) * std::max({s.x, s.y, s.z}));
            c.shape = std::make_unique<btSphereShape>(r);
            volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
            break;
        }
        case ShapeType::Capsule: {
            // The height scales with the capsule's own axis and the radius with the larger of the
            // other two. An axis number outside 0 to 2 is clamped.
            const int axis = std::clamp(d.direction, 0, 2);
            float across = 0, along = s[axis];
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, s[i]);
            float r = positive(std::fabs(d.radius) * across);
            // The described height includes both round caps, while Bullet wants the distance
            // between the cap centres. Height 2 with radius 0.5 leaves 1; a height below the
            // diameter leaves 0, which is a sphere.
            float cylinder = std::max(0.0f, std::fabs(d.height) * along - 2.0f * r);
            if (axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            volume = Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
            break;
        }
        case ShapeType::Mesh: {
            const Mesh* mesh = d.mesh;
            if (!mesh) break;
            const size_t nv = mesh->vertices.size();
            c.meshVertices.reserve(nv * 3);
            for (const Vector3& v : mesh->vertices) {
                c.meshVertices.push_back(v.x);
                c.meshVertices.push_back(v.y);
                c.meshVertices.push_back(v.z);
            }
            for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
                const std::vector<int>& tris = mesh->GetTriangles(sub);
                for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                    const int a = tris[i], b = tris[i + 1], cc = tris[i + 2];
                    const int n = static_cast<int>(nv);
                    // A triangle naming a vertex that does not exist is dropped, since Bullet
                    // would read outside the vertex array. The rest of the mesh is kept.
                    if (a < 0 || b < 0 || cc < 0 || a >= n || b >= n || cc >= n) continue;
                    c.meshIndices.insert(c.meshIndices.end(), {a, b, cc});
                }
            }
            if (c.meshIndices.empty()) {
                c.meshVertices.clear();
                break;
            }
            // Bullet's array stores pointers into the two vectors and copies nothing, so neither
            // vector may grow or be cleared while the shape exists.
            c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(),
                3 * static_cast<int>(sizeof(int)), static_cast<int>(nv), c.meshVertices.data(),
                3 * static_cast<int>(sizeof(btScalar)));
            // Sharing needs unscaled triangles, as the stored tree was built from the vertices as
            // they are. Here the shape is created without a tree, only to obtain its bounds, and
            // then receives the shared one.
            if (s == Vector3::one()) {
                auto shape =
                    std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true, false);
                const SharedTree tree = TreeFor(c.meshVertices, c.meshIndices, *c.meshArray,
                                                shape->getLocalAabbMin(), shape->getLocalAabbMax());
                c.meshTree = tree.bvh;
                c.meshCells = tree.cells;
                // The shape does not take ownership of a tree set this way; the share in the proxy
                // is what keeps it alive.
                shape->setOptimizedBvh(c.meshTree.get());
                c.shape = std::move(shape);
            } else {
                // A scaled mesh builds a tree of its own, and setLocalScaling builds it again for
                // the new size. Its proxy has no grid, so the grid tests in FarFromWall and
                // SweepMayHit do not apply to it.
                auto shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
                shape->setLocalScaling(ToBt(s));
                c.shape = std::move(shape);
            }
            break;
        }
    }
    // This link lets the callbacks get from a bare Bullet shape to its collider. Proxies are held
    // by unique_ptr, so their address stays the same when the list of colliders grows or is
    // reordered.
    if (c.shape) c.shape->setUserPointer(&c);
    return volume;
}

}  // namespace

// ---- world
// ---------------------------------------------------------------------------------------

WorldImpl::WorldImpl(PhysicsWorld& o) : owner(o) {
    // One word for each layer and one bit in it for each other layer; at the start every layer
    // collides with every other and with itself.
    std::fill(std::begin(collidesWith), std::end(collidesWith), 0xFFFFFFFFu);
    world.setGravity(ToBt(gravity));
    // Has to be in place before the first object is added, because pairs are filtered at the
    // moment they form.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&WorldImpl::NearCallback);
    manifoldScratch.reserve(4);
    // These two hooks are globals shared by all Bullet worlds in the process, which is why the
    // function finds its world through the proxies.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    raw.reserve(64);
    pairs.reserve(32);
    previous.reserve(32);
    events.reserve(32);
    scratch.contacts.reserve(16);
}

WorldImpl::~WorldImpl() {
    // Bullet's world walks its objects when it goes: take them all out first.
    for (auto& c : colliders)
        if (c->inWorld) world.removeCollisionObject(c->object.get());
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
}

// Tells whether a box in the mesh's own space could meet a triangle, looking at x and z only; the
// height plays no part. False is a firm no, true only a maybe.
bool TriangleCells::MayTouch(const btVector3& lo, const btVector3& hi) const {
    if (set.empty()) return true;
    // Bounds in units of cells: with minX at -10 and cells of 2, a box from -7 to -3 gives 1.5 and
    // 3.5, so columns 1 to 3 are read.
    const btScalar x0 = (lo.x() - minX) / cell, x1 = (hi.x() - minX) / cell;
    const btScalar z0 = (lo.z() - minZ) / cell, z1 = (hi.z() - minZ) / cell;
    // Outside the grid there are no triangles; NaN bounds answer "maybe".
    if (!(x1 >= 0 && z1 >= 0 && x0 < columns && z0 < rows)) return !(x0 <= x1 && z0 <= z1);
    // The upper end is limited while still a float, so a huge box cannot overflow the conversion
    // to int.
    const auto last = [](btScalar v, int count) { return static_cast<int>(std::min(v, btScalar(count - 1))); };
    const int c0 = static_cast<int>(std::max(x0, btScalar(0))), c1 = last(x1, columns);
    const int r0 = static_cast<int>(std::max(z0, btScalar(0))), r1 = last(z1, rows);
    for (int r = r0; r <= r1; ++r) {
        const uint8_t* row = set.data() + static_cast<size_t>(r) * static_cast<size_t>(columns);
        for (int c = c0; c <= c1; ++c)
            if (row[c]) return true;
    }
    return false;
}

// True means the pair's narrow test can be skipped this step. It handles a triangle mesh against a
// single convex shape, in either order, and answers false for anything else, compounds included.
// The pair must already have its algorithm, since that is asked for old contacts.
bool WorldImpl::FarFromWall(btBroadphasePair& pair, const btCollisionObject& a,
                            const btCollisionObject& b) {
    const bool aWall = a.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
    // If neither object is a mesh, b is taken as the wall and the type check below turns the pair
    // away.
    const btCollisionObject& wall = aWall ? a : b;
    const btCollisionObject& other = aWall ? b : a;
    const btCollisionShape* wallShape = wall.getCollisionShape();
    const btCollisionShape* otherShape = other.getCollisionShape();
    if (wallShape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE || !otherShape->isConvex())
        return false;
    const auto* proxy = static_cast<const ColliderProxy*>(wallShape->getUserPointer());
    if (!proxy || !proxy->meshCells) return false;
    // The other object's bounds in the broadphase hold its shape in any pose it takes this
    // step; in the mesh's space, widened by the mesh's margin and the grid's slack, they hold
    // the box Bullet's convex-against-mesh test asks the mesh's tree for.
    const btBroadphaseProxy* otherProxy = other.getBroadphaseHandle();
    if (!otherProxy) return false;
    btVector3 lo, hi;
    btTransformAabb(otherProxy->m_aabbMin, otherProxy->m_aabbMax,
                    wallShape->getMargin() + proxy->meshCells->slack,
                    wall.getWorldTransform().inverse(), lo, hi);
    if (proxy->meshCells->MayTouch(lo, hi)) return false;
    // A contact kept from an earlier step is refreshed by the mesh's test: let it run.
    manifoldScratch.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifoldScratch);
    for (int i = 0; i < manifoldScratch.size(); ++i)
        if (manifoldScratch[i]->getNumContacts() > 0) return false;
    return true;
}

// Stands in for Bullet's default callback and hands on to it unless FarFromWall rules the pair
// out. Being static, it reaches the world through the dispatcher, which has to be our Dispatcher
// type.
void WorldImpl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Asked before an algorithm is made, so that pairs Bullet would not test, such as two sleeping
    // bodies, do not get one here either.
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE && dispatcher.needsCollision(a, b)) {
        // The pair's algorithm (and its manifold) is made when Bullet would make it, so the
        // manifolds keep their order.
        if (!pair.m_algorithm) {
            btCollisionObjectWrapper wa(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
            btCollisionObjectWrapper wb(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
            pair.m_algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        }
        if (pair.m_algorithm && static_cast<Dispatcher&>(dispatcher).world.FarFromWall(pair, *a, *b))
            return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// True if some layer in a collides with some layer in b; an empty mask collides with nothing. Only
// the rows of a are read, which is enough because IgnoreLayerCollision changes both rows of a pair
// together. For a = 0b101 it looks at rows 0 and 2.
bool WorldImpl::MasksCollide(uint32_t a, uint32_t b) const {
    for (; a; a &= a - 1)  // each layer of a, lowest first
        if (collidesWith[std::countr_zero(a)] & b) return true;
    return false;
}

namespace {
// What the pair rules need to know about one Bullet object. A layer mask of 0 marks an object
// carrying neither of our tags, and ShouldPair rejects it.
struct PairInfo {
    const BodyProxy* body = nullptr;
    bool dynamic = false;
    bool trigger = false;
    uint32_t layers = 0;
};

// The user index says which proxy type the user pointer leads to, so it is checked before the
// cast. A body's own object is not a trigger, since Sync keeps triggers out of compounds and gives
// them separate objects.
PairInfo InfoOf(const btCollisionObject* o) {
    PairInfo info;
    if (o->getUserIndex() == kBodyTag) {
        auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        info.body = b;
        info.dynamic = !b->kinematic;
        info.layers = b->layerMask;
    } else if (o->getUserIndex() == kColliderTag) {
        auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
        info.body = c->body;
        info.dynamic = c->body && !c->body->kinematic;
        info.trigger = c->trigger;
        info.layers = 1u << c->layer;
    }
    return info;
}
}  // namespace

// Decides whether two Bullet objects may form a pair; the broadphase, the sweep callback and
// SweepMayHit all use it, so they agree. A body on several layers passes if one of them collides,
// and ChildShapesMayTouch then sorts out the single colliders. A kinematic body against a plain
// wall is refused, but the same body against a static trigger is accepted.
bool WorldImpl::ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
    const PairInfo a = InfoOf(o0), b = InfoOf(o1);
    if (!a.layers || !b.layers) return false;
    if (a.body && a.body == b.body) return false;  // a body's own parts
    if (!a.body && !b.body) return false;          // static against static
    // Solid contacts need a dynamic side; triggers any body.
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    return MasksCollide(a.layers, b.layers);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return world_.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject));
}

// Finds the collider behind a contact. The child index works as an index into the members because
// RebuildCompound adds the children in that order and Detach keeps both lists alike. Without a
// usable index, a body of one collider still has a clear answer; with several the result is null.
ColliderProxy* WorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->members.size())
        return b->members[static_cast<size_t>(childIndex)];
    return b->members.size() == 1 ? b->members[0] : nullptr;
}

// Bullet places a body by its centre of mass, the scene by the Transform's origin. The offset is
// stored unrotated and turned with the body here: an offset of (0, 1, 0) on a body rolled by 180
// degrees about z puts the centre one unit below the origin. PullPoses does the reverse.
btTransform WorldImpl::BodyPose(const BodyProxy& b) const {
    const Transform& t = b.owner->transform();
    const Quaternion q = t.rotation();
    return btTransform(ToBt(q), ToBt(t.position() + q * b.comOffset));
}

// Returns the body's proxy and makes it on first use. The new body is not yet in the Bullet world;
// Sync inserts it once its compound has been built.
BodyProxy& WorldImpl::EnsureBody(Rigidbody& rb) {
    if (rb.proxy_) return *rb.proxy_;
    // Sync loops until the pending list is empty, so taking the body off the list here is what
    // ends that loop.
    EraseValue(pendingBodies, &rb);
    auto p = std::make_unique<BodyProxy>();
    BodyProxy& b = *p;
    b.world = this;
    b.owner = &rb;
    b.index = bodies.size();
    b.compound = std::make_unique<btCompoundShape>(false);
    // Mass 1, unit inertia and the empty shape only serve until RebuildCompound puts in the real
    // values.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &b.empty, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyTag);
    // Without this flag Bullet would write the world's gravity over the body's own when it is
    // added, and useGravity would have no effect.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setSleepingThresholds(0.1f, 0.1f);
    b.kinematic = rb.isKinematic;
    b.body->setCenterOfMassTransform(BodyPose(b));
    // The pose was just taken from this version of the Transform, so Sync must not see it as a
    // later move by code.
    b.transformVersion = rb.transform().version();
    rb.proxy_ = &b;
    bodies.push_back(std::move(p));
    ApplySettings(b);
    // Colliders already placed may belong to this new body, so their owners are looked up again.
    attachmentsDirty = true;
    return b;
}

// Like EnsureBody, makes the proxy once and takes the collider off the pending list. The id comes
// from a counter and stays, while the index changes when another collider is removed. Sync builds
// the shape and places it.
ColliderProxy& WorldImpl::EnsureCollider(Collider& c) {
    if (c.proxy_) return *c.proxy_;
    EraseValue(pendingColliders, &c);
    auto p = std::make_unique<ColliderProxy>();
    ColliderProxy& cp = *p;
    cp.world = this;
    cp.owner = &c;
    cp.id = nextColliderId++;
    cp.index = colliders.size();
    c.proxy_ = &cp;
    colliders.push_back(std::move(p));
    return cp;
}

// Compares the component's public values with those last sent and passes on the differences.
// Before the first call settingsKnown is false, so everything is sent once. Mass and constraints
// mark the compound dirty, which leaves the heavier work to RebuildCompound later in the same
// Sync.
void WorldImpl::ApplySettings(BodyProxy& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    const bool modeChanged = !b.settingsKnown || rb.isKinematic != b.kinematic;
    if (modeChanged || rb.mass != b.mass) {
        b.kinematic = rb.isKinematic;
        b.mass = rb.mass;
        // Bullet sorts bodies when they are added, so one that turns kinematic or dynamic has to
        // be taken out and added again.
        if (b.inWorld && modeChanged) b.readd = true;
        b.compoundDirty = true;  // mass and inertia come with the compound
    }
    if (!b.settingsKnown || rb.useGravity != b.useGravity) {
        b.useGravity = rb.useGravity;
        body.setGravity(b.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    }
    const auto flags = static_cast<uint32_t>(rb.constraints);
    if (!b.settingsKnown || flags != b.constraints) {
        b.constraints = flags;
        auto free = [&](RigidbodyConstraints f) {
            return HasFlag(rb.constraints, f) ? 0.0f : 1.0f;
        };
        // A factor of 0 removes motion along an axis and 1 leaves it alone; Bullet multiplies
        // impulses by it.
        body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                       free(RigidbodyConstraints::FreezePositionY),
                                       free(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                        free(RigidbodyConstraints::FreezeRotationY),
                                        free(RigidbodyConstraints::FreezeRotationZ)));
        // setMassProps folds the linear factor into the inverse mass.
        b.compoundDirty = true;
    }
    b.settingsKnown = true;
}

void WorldImpl::RemoveBodyFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void WorldImpl::AddBodyToWorld(BodyProxy& b) {
    if (b.inWorld) return;
    btRigidBody& body = *b.body;
    // Set on each insertion, since gravity or the kinematic mode may have changed while the body
    // was out of the world.
    body.setGravity(b.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    world.addRigidBody(&body, kAllFilter, kAllFilter);
    b.inWorld = true;
    // Records the layers the current pairs were filtered with; Sync inserts the body again when
    // they no longer match layerMask.
    b.addedLayerMask = b.layerMask;
    b.readd = false;
}

// Works out centre of mass, inertia, shape and sweep sizes anew from the body's members, each of
// which must have a shape. The body is out of the Bullet world meanwhile, because its shape and
// mass change under it, and goes back at the end if it was in before or its object is active.
void WorldImpl::RebuildCompound(BodyProxy& b) {
    const bool wasInWorld = b.inWorld;
    RemoveBodyFromWorld(b);
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    const Transform& t = b.owner->transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();

    // Centre of mass: volume-weighted centre of the colliders (plain average if all are flat).
    float totalVolume = 0;
    Vector3 weighted, plain;
    std::vector<btTransform> poses;  // rebuilds are rare; steps never come here
    poses.reserve(b.members.size());
    for (ColliderProxy* m : b.members) {
        btTransform w = ColliderWorldPose(*m->owner, m->desc);
        poses.push_back(w);
        const Vector3 c = FromBt(w.getOrigin());
        weighted += c * m->volume;
        plain += c;
        totalVolume += m->volume;
    }
    // A collider of volume 1 at x = 0 and one of volume 3 at x = 4 give a centre at x = 3. Without
    // members the centre stays at the Transform's position.
    Vector3 comWorld = p;
    if (!b.members.empty())
        comWorld = totalVolume > 1e-9f ? weighted / totalVolume
                                       : plain / static_cast<float>(b.members.size());
    // Undoing the rotation makes the offset valid for every later pose of the body.
    b.comOffset = Quaternion::Inverse(q) * (comWorld - p);
    const btTransform bodyPose(ToBt(q), ToBt(comWorld));
    const btTransform toBody = bodyPose.inverse();

    // Bullet takes mass 0 to mean a static object, so a dynamic body needs a small positive one.
    const float mass = std::max(b.mass, 1e-7f);
    btMatrix3x3 inertia;
    inertia.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
    uint32_t layers = 0;
    // A body of one collider centred on its centre of mass (a bike's box) uses that shape
    // itself: Bullet's compound path allocates per contact pair and step, a plain shape not.
    b.plain = b.members.size() == 1 && Near(toBody * poses[0], btTransform::getIdentity());
    for (size_t i = 0; i < b.members.size(); ++i) {
        ColliderProxy* m = b.members[i];
        const btTransform local = toBody * poses[i];
        if (!b.plain) compound.addChildShape(local, m->shape.get());
        layers |= 1u << m->layer;
        // Mass is shared out by volume: volumes 1 and 3 get a quarter and three quarters. With no
        // volume to go by, all members weigh the same.
        const float share = totalVolume > 1e-9f ? m->volume / totalVolume
                                                : 1.0f / static_cast<float>(b.members.size());
        const float mi = mass * share;
        btVector3 li;
        m->shape->calculateLocalInertia(mi, li);
        const btMatrix3x3& r = local.getBasis();
        btMatrix3x3 diag;
        diag.setValue(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
        // The inertia is known along the shape's own axes; R * D * R^T turns it into the axes of
        // the body.
        btMatrix3x3 rotated = r * diag * r.transpose();
        const btVector3 d = local.getOrigin();
        btMatrix3x3 shift;
        const btScalar d2 = d.length2();
        // The parallel axis theorem: a part away from the centre adds mass * (d² * I - d * dᵀ).
        // For d = (0, 2, 0) and mass 3 that is 12 about x and z and 0 about y.
        shift.setValue(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                       d2 - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                       d2 - d.z() * d.z());
        for (int row = 0; row < 3; ++row) inertia[row] += rotated[row] + shift[row] * mi;
    }
    b.layerMask = layers;

    btRigidBody& body = *b.body;
    // In the plain case the compound has no children, so the member's shape must be set directly;
    // a body without colliders gets the empty shape.
    body.setCollisionShape(b.members.empty() ? static_cast<btCollisionShape*>(&b.empty)
                           : b.plain         ? b.members[0]->shape.get()
                                             : &compound);
    // Bodies that cannot turn need no gyroscopic term (Bullet computes one for every body).
    const auto frozen = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    body.setFlags((b.constraints & frozen) == frozen
                      ? body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                      : body.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // setMassProps with mass 0 marks the body as static, so that flag has to be cleared
    // afterwards, not before. The kinematic flag then lets Bullet accept poses from outside.
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Zero keeps ClampFastMotion away from kinematic bodies, which go exactly where they are
        // told.
        b.sweepThreshold = 0;
    } else {
        btVector3 diag(inertia[0][0], inertia[1][1], inertia[2][2]);
        if (b.members.empty()) diag = btVector3(mass, mass, mass) / 6.0f;  // a unit cube
        // Bullet reads an inertia of 0 as an axis that cannot turn at all, so each axis keeps a
        // tiny value.
        for (int i = 0; i < 3; ++i) diag[i] = std::max(diag[i], btScalar(1e-7f));
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, diag);
        // A body that was kinematic still has sleeping switched off; back in dynamic mode it may
        // rest again.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        // Swept tests against thin walls once a step moves the body by more than its half size.
        // (Bullet's own continuous detection skips compound shapes.)
        b.sweepThreshold = 0;
        if (!b.members.empty()) {
            btVector3 lo, hi;
            body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            const btScalar smallest =
                std::max(btScalar(1e-3f), std::min({half.x(), half.y(), half.z()}));
            // Half extents of 1, 0.5 and 0.25 give a threshold of 0.25 and a sweep sphere of
            // radius 0.125. The sphere is smaller than the body on every side, so a body that
            // rests on a surface does not start its sweep inside it.
            b.sweepThreshold = smallest;
            b.sweepRadius = smallest * 0.5f;
        }
    }
    body.updateInertiaTensor();
    // A change of isKinematic alone does not reach the gravity in ApplySettings, which sets it
    // only when useGravity changes, so it is set here.
    body.setGravity(b.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    const btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
    body.setCenterOfMassTransform(bodyPose);
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
    // Body and members are placed from these versions, so the next Sync does not count them as
    // moved.
    b.transformVersion = t.version();
    for (ColliderProxy* m : b.members) m->transformVersion = m->owner->transform().version();
    b.compoundDirty = false;
    if (wasInWorld || b.owner->gameObject().activeInHierarchy()) AddBodyToWorld(b);
}

// The records hold bare pointers to proxies, so they have to go before a proxy is destroyed, and
// also when its collider or body is switched off. Both the current and the previous step's lists
// are cleaned.
void WorldImpl::PurgePairs(const ColliderProxy& c) {
    auto involves = [&](const PairRecord& p) { return p.a == &c || p.b == &c; };
    std::erase_if(previous, involves);
    std::erase_if(pairs, involves);
}

// Takes a collider out of its body or out of the Bullet world and leaves it unplaced, so that Sync
// places it again if it is still active. Shape and collision object are kept for reuse. Pair
// records stay; callers that end the collider's activity also call PurgePairs.
void WorldImpl::Detach(ColliderProxy& c) {
    if (c.placement == Placement::Compound && c.body) {
        BodyProxy& b = *c.body;
        // Mirror Bullet's swap-with-last removal so child indices keep naming members.
        btCompoundShape& compound = *b.compound;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (compound.getChildShape(i) == c.shape.get()) {
                compound.removeChildShapeByIndex(i);
                break;
            }
        }
        // Removing B from A, B, C, D leaves A, D, C in the members, the same order Bullet gives
        // the children.
        auto it = std::find(b.members.begin(), b.members.end(), &c);
        if (it != b.members.end()) {
            *it = b.members.back();
            b.members.pop_back();
        }
        // The body must stop pointing at this member's shape, because BuildShape or RemoveCollider
        // may free it next.
        if (b.members.empty() || b.plain) b.body->setCollisionShape(&b.empty);
        b.plain = false;
        b.compoundDirty = true;
    } else if (c.placement == Placement::Standalone) {
        if (c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
        if (c.body) EraseValue(c.body->followers, &c);
    }
    c.placement = Placement::None;
    c.body = nullptr;
}

// Frees the body's proxy; without one only the pending entry is dropped. Each Detach removes the
// last entry of members or followers, which is what ends the two loops.
void WorldImpl::RemoveBody(Rigidbody& rb) {
    EraseValue(pendingBodies, &rb);
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    RemoveBodyFromWorld(*b);
    // Its colliders become static (or join another body) at the next sync.
    while (!b->members.empty()) Detach(*b->members.back());
    while (!b->followers.empty()) Detach(*b->followers.back());
    rb.proxy_ = nullptr;
    const size_t i = b->index;
    // The last body takes the freed place and gets its new index before the pop destroys the
    // removed proxy. If the removed body is itself the last, the swap changes nothing.
    std::swap(bodies[i], bodies.back());
    bodies[i]->index = i;
    bodies.pop_back();
    attachmentsDirty = true;
}

void WorldImpl::RemoveCollider(Collider& c) {
    EraseValue(pendingColliders, &c);
    ColliderProxy* cp = c.proxy_;
    if (!cp) return;
    // Detach must come before the proxy is popped, since Bullet may still point at the shape and
    // object it owns.
    Detach(*cp);
    PurgePairs(*cp);
    c.proxy_ = nullptr;
    const size_t i = cp->index;
    std::swap(colliders[i], colliders.back());
    colliders[i]->index = i;
    colliders.pop_back();
}

// Brings Bullet up to date with the scene before a step. Bodies come first so that colliders find
// current ones to join, then colliders are attached, moved or removed, and only then are dirty
// compounds rebuilt and bodies inserted. A collider can change its body's members and layers, so a
// body finished any earlier could still be out of date.
void WorldImpl::Sync() {
    while (!pendingBodies.empty()) EnsureBody(*pendingBodies.back());
    while (!pendingColliders.empty()) EnsureCollider(*pendingColliders.back());

    // Bodies first: settings, activity, and teleports of Transforms moved by code.
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        Rigidbody& rb = *b.owner;
        // An inactive body leaves the world and its pairs are forgotten. Its recorded values are
        // not refreshed, so settings and moves changed in the meantime are noticed once it is
        // active again.
        if (!rb.gameObject().activeInHierarchy()) {
            if (b.inWorld) {
                RemoveBodyFromWorld(b);
                for (ColliderProxy* m : b.members) PurgePairs(*m);
                for (ColliderProxy* f : b.followers) PurgePairs(*f);
            }
            continue;
        }
        ApplySettings(b);
        const uint64_t ver = rb.transform().version();
        // PullPoses records the version of its own writes, so a different number means other code
        // moved the Transform. The body jumps to the new pose with its velocity kept, and is woken
        // in case it was asleep.
        if (ver != b.transformVersion) {
            b.transformVersion = ver;
            b.body->setCenterOfMassTransform(BodyPose(b));
            b.body->activate(true);
        }
    }

    // The body a collider belongs to only changes with the hierarchy or the bodies in it.
    const uint64_t structure = Runtime::current().structureVersion();
    const bool structureChanged = structure != syncedStructure;
    syncedStructure = structure;
    for (auto& cpp : colliders) {
        ColliderProxy& c = *cpp;
        Collider& col = *c.owner;
        const bool active = col.enabled() && col.gameObject().activeInHierarchy();
        if (!active) {
            if (c.placement != Placement::None) {
                Detach(c);
                PurgePairs(c);
            }
            continue;
        }
        Transform& t = col.transform();
        const uint64_t ver = t.version();
        const bool moved = ver != c.transformVersion;
        const ShapeDesc d = col.DescribeShape();
        // The world scale is only worked out when the Transform has changed or there is no shape
        // yet; otherwise the stored one still holds.
        const Vector3 scale = (moved || !c.shape) ? Abs(t.lossyScale()) : c.scale;
        const bool shapeChanged = !c.shape || !(d == c.desc) || !(scale == c.scale);

        // The current body stands unless the hierarchy, the set of bodies or this collider's
        // placement has changed, which spares the search through the parents on most steps.
        BodyProxy* want = c.body;
        if (structureChanged || attachmentsDirty || c.placement == Placement::None) {
            // A mesh collider does not join a body, even with one above it in the hierarchy:
            // triangle meshes serve as static walls in Bullet.
            Rigidbody* rb =
                d.type == ShapeType::Mesh ? nullptr : col.GetComponentInParent<Rigidbody>();
            want = rb ? &EnsureBody(*rb) : nullptr;
        }
        // A trigger on a body gets an object of its own, as a compound has one contact response
        // for all its children. It joins the body's followers, and PullPoses moves it along.
        const Placement place =
            (want && !col.isTrigger) ? Placement::Compound : Placement::Standalone;
        // The layer is used as a shift count for 32-bit masks, so it must stay between 0 and 31.
        const int layer = std::clamp(col.gameObject().layer, 0, 31);

        if (shapeChanged || want != c.body || place != c.placement || col.isTrigger != c.trigger ||
            layer != c.layer) {
            // The old shape has to leave Bullet before BuildShape frees it.
            Detach(c);
            if (shapeChanged) {
                c.desc = d;
                c.scale = scale;
                c.volume = BuildShape(c, d, scale);
            }
            c.transformVersion = ver;
            if (!c.shape) continue;  // nothing to collide with (an empty mesh)
            c.trigger = col.isTrigger;
            c.layer = layer;
            c.body = want;
            c.placement = place;
            if (place == Placement::Compound) {
                want->members.push_back(&c);
                want->compoundDirty = true;
            } else {
                // The Bullet object is made once and used again when the collider is placed later;
                // only shape, flags and pose are set anew.
                if (!c.object) {
                    c.object = std::make_unique<btCollisionObject>();
                    c.object->setUserPointer(&c);
                    c.object->setUserIndex(kColliderTag);
                }
                btCollisionObject& o = *c.object;
                o.setCollisionShape(c.shape.get());
                int flags = o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
                // Without contact response Bullet still reports the overlap but pushes nothing,
                // which is what a trigger needs.
                flags = c.trigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                  : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
                o.setCollisionFlags(flags);
                o.setWorldTransform(ColliderWorldPose(col, d));
                o.setInterpolationWorldTransform(o.getWorldTransform());
                // Triggers and walls never sleep, so a resting body still meets them.
                o.forceActivationState(DISABLE_DEACTIVATION);
                world.addCollisionObject(&o, kAllFilter, kAllFilter);
                c.inWorld = true;
                if (want) want->followers.push_back(&c);
            }
            continue;
        }
        // Removing and adding the object makes the broadphase form its pairs again under the new
        // layer matrix. Bodies get the same treatment in the last loop.
        if (refilterAll && c.placement == Placement::Standalone && c.inWorld) {
            world.removeCollisionObject(c.object.get());
            world.addCollisionObject(c.object.get(), kAllFilter, kAllFilter);
        }
        if (moved) {
            c.transformVersion = ver;
            if (c.placement == Placement::Compound) {
                // Did it move relative to its body? (A body's teleport moves every child.)
                const btTransform expected =
                    c.body->body->getWorldTransform().inverse() * ColliderWorldPose(col, d);
                btCompoundShape& compound = *c.body->compound;
                // A plain body has no compound child to compare with, and its shape is valid only
                // at the centre of mass, so a shift away from there calls for a rebuild.
                if (c.body->plain && !Near(expected, btTransform::getIdentity()))
                    c.body->compoundDirty = true;
                for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                    if (compound.getChildShape(i) != c.shape.get()) continue;
                    // Only a real shift within the body leads to a rebuild. If the whole body was
                    // moved, its new pose is already set above and the relative pose comes out the
                    // same.
                    if (!Near(compound.getChildTransform(i), expected))
                        c.body->compoundDirty = true;
                    break;
                }
            } else if (c.placement == Placement::Standalone) {
                c.object->setWorldTransform(ColliderWorldPose(col, d));
                c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
            }
        }
    }

    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.owner->gameObject().activeInHierarchy()) continue;
        if (b.compoundDirty) RebuildCompound(b);
        // Covers what a rebuild does not: a new layer matrix, or insertion settings that no longer
        // fit. AddBodyToWorld then puts the body back, and does nothing for one that is still in.
        if (b.inWorld && (b.readd || refilterAll || b.addedLayerMask != b.layerMask))
            RemoveBodyFromWorld(b);
        AddBodyToWorld(b);
    }
    // Cleared at the end, because EnsureBody can set attachmentsDirty while the collider loop is
    // running, and the colliders after it must still see it.
    attachmentsDirty = false;
    refilterAll = false;
}

// Hands the moves, damping and forces gathered since the last step to Bullet. A body outside the
// world is skipped before its requests are cleared, so they wait until it is back.
void WorldImpl::PreStep(float dt) {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        b.movedThisStep = false;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        const Rigidbody& rb = *b.owner;
        if (b.hasMovePosition || b.hasMoveRotation) {
            const btTransform now = body.getWorldTransform();
            const Quaternion q =
                b.hasMoveRotation ? b.moveRotation.normalized() : FromBt(now.getRotation());
            // A requested position means the Transform's origin. If only a rotation was asked for,
            // the present origin is worked out from the centre of mass, so the body turns about
            // its origin and not about its centre.
            const Vector3 origin = b.hasMovePosition ? b.movePosition
                                                     : FromBt(now.getOrigin()) -
                                                           FromBt(now.getRotation()) * b.comOffset;
            const btTransform target(ToBt(q), ToBt(origin + q * b.comOffset));
            if (b.kinematic) {
                // Bullet derives the kinematic velocity from the last pose to this one.
                body.setWorldTransform(target);
                b.movedThisStep = true;
            } else {
                body.setCenterOfMassTransform(target);
            }
            body.activate(true);
        }
        b.hasMovePosition = b.hasMoveRotation = false;

        if (b.kinematic) {
            // For a kinematic body the interpolation pose still holds the place before this move:
            // 0.1 units in a step of 0.02 seconds is a speed of 5.
            const btVector3 from = body.getInterpolationWorldTransform().getOrigin();
            b.preStepVelocity =
                dt > 0 ? FromBt(body.getWorldTransform().getOrigin() - from) / dt : Vector3{};
        } else {
            // The power function is needed only when a drag value or the step length has changed.
            if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingDt) {
                b.drag = rb.drag;
                b.angularDrag = rb.angularDrag;
                b.dampingDt = dt;
                // Bullet damps by (1 - d)^dt; pick d so a step scales by max(0, 1 - drag·dt).
                auto damping = [dt](float drag) -> btScalar {
                    // Drag 2 with dt 0.02 keeps 0.96 of the speed. That gives d = 1 - 0.96^50,
                    // about 0.87, and Bullet's 0.13^0.02 is 0.96 again. A drag of 50 or more at
                    // this dt stops the body within one step.
                    const float keep = 1.0f - std::max(0.0f, drag) * dt;
                    if (keep <= 0.0f || dt <= 0.0f) return 1.0f;
                    return 1.0f - std::pow(keep, 1.0f / dt);
                };
                body.setDamping(damping(rb.drag), damping(rb.angularDrag));
            }
            // Only a real push wakes the body; waking it on every step would keep resting bodies
            // from falling asleep.
            const bool pushed =
                b.accel.sqrMagnitude() > 0 || b.deltaV.sqrMagnitude() > 0 ||
                b.torque.sqrMagnitude() > 0 || b.angularImpulse.sqrMagnitude() > 0 ||
                b.angularAccel.sqrMagnitude() > 0 || b.angularDeltaV.sqrMagnitude() > 0;
            btVector3 v = body.getLinearVelocity();
            btVector3 w = body.getAngularVelocity();
            if (pushed) {
                // Accelerations act over the step and are multiplied by dt; velocity changes apply
                // at once.
                v += ToBt(b.accel * dt + b.deltaV);
                // Torque and angular impulse go through the inverse inertia, so a heavier body
                // turns less. The other two are changes of spin already and skip it.
                w += body.getInvInertiaTensorWorld() * ToBt(b.torque * dt + b.angularImpulse) +
                     ToBt(b.angularAccel * dt + b.angularDeltaV);
                body.activate(true);
            }
            // Clears speed along frozen axes, including any that was there before the constraint
            // was set.
            v *= body.getLinearFactor();
            w *= body.getAngularFactor();
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
            b.preStepVelocity = FromBt(v);
            // ClampFastMotion starts its sweep here, so this must be the position after requested
            // moves and before Bullet's step.
            b.preStepOrigin = body.getWorldTransform().getOrigin();
        }
        // Forces and impulses last for one step; code that wants a steady push adds it again each
        // time.
        b.accel = b.deltaV = b.torque = b.angularImpulse = b.angularAccel = b.angularDeltaV =
            Vector3{};
    }
}

void WorldImpl::Step(float dt) {
    if (dt <= 0) return;
    // One step of exactly dt; no sub-steps, no interpolation.
    world.stepSimulation(dt, 0);
}

namespace {

// Closest solid thing met by a sphere swept along a body's motion of one step.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const WorldImpl& w, const btCollisionObject& me, const btVector3& from,
                  const btVector3& to)
        : ClosestConvexResultCallback(from, to), world(w), self(me) {}
    // Skips the body itself, triggers and whatever the layer and body rules exclude, so that a
    // sweep stops only at things the body could collide with.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != &self && o->hasContactResponse() && world.ShouldPair(&self, o);
    }
    // Returning 1 for a surface that does not block leaves the closest hit so far as it is, and
    // the cast goes on to the others.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the body slides along or moves away from don't stop it.
        if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const WorldImpl& world;
    const btCollisionObject& self;
};

// Remembers whether a mesh query met any triangle.
struct AnyTriangle : btTriangleCallback {
    void processTriangle(btVector3*, int, int) override { found = true; }
    bool found = false;
};

// Room beyond the swept sphere's own radius for the margins and tolerances of the casts:
// the quick test below may only ever say "maybe" too often, never "no" wrongly.
constexpr btScalar kSweepSlack = 0.1f;

}  // namespace

// Lists solid objects with their bounds for SweepMayHit, apart from triggers. Kinematic bodies
// count as moving. ClampFastMotion calls it after the step and at most once per step.
void WorldImpl::GatherMovingBounds() {
    movingBounds.clear();
    staticBounds.clear();
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        if (!o->hasContactResponse()) continue;
        MovingBounds m{o, {}, {}};
        if (!o->isStaticObject()) {
            o->getCollisionShape()->getAabb(o->getWorldTransform(), m.min, m.max);
            movingBounds.push_back(m);
        } else if (o->getBroadphaseHandle()) {
            // Static objects only move in Sync, before the step refreshed their bounds.
            m.min = o->getBroadphaseHandle()->m_aabbMin;
            m.max = o->getBroadphaseHandle()->m_aabbMax;
            staticBounds.push_back(m);
        } else {
            o->getCollisionShape()->getAabb(o->getWorldTransform(), m.min, m.max);
            staticBounds.push_back(m);
        }
    }
}

// A cheap check before the full swept cast. False must mean that the cast cannot hit anything, so
// each test is made with generous bounds and a doubtful case returns true.
bool WorldImpl::SweepMayHit(const btCollisionObject& self, const btVector3& from,
                            const btVector3& to, btScalar radius) const {
    const btScalar pad = radius + kSweepSlack;
    // The box covers the whole path: from x = 0 to x = 3 with radius 0.125 and slack 0.1 it
    // reaches from -0.225 to 3.225.
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo -= btVector3(pad, pad, pad);
    hi += btVector3(pad, pad, pad);
    // Bodies and other moving objects, by their bounds at the end of the step.
    for (const MovingBounds& m : movingBounds) {
        if (m.object != &self && TestAabbAgainstAabb2(lo, hi, m.min, m.max) &&
            ShouldPair(&self, m.object))
            return true;
    }
    // Solid static objects, gathered with the moving ones.
    for (const MovingBounds& m : staticBounds) {
        const btCollisionObject* o = m.object;
        const btCollisionShape* shape = o->getCollisionShape();
        const btVector3& min = m.min;
        const btVector3& max = m.max;
        if (!TestAabbAgainstAabb2(lo, hi, min, max) || !ShouldPair(&self, o)) continue;
        if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return true;
        // A wall mesh spans the whole track: ask its tree for triangles near the sweep.
        btVector3 localLo, localHi;
        btTransformAabb(lo, hi, shape->getMargin(), o->getWorldTransform().inverse(), localLo,
                        localHi);
        const auto* proxy = static_cast<const ColliderProxy*>(shape->getUserPointer());
        // The grid is cheaper to ask than the tree, so it goes first, with the box widened by its
        // slack. A mesh without a grid goes straight to the tree.
        if (proxy && proxy->meshCells) {
            const btVector3 widen(proxy->meshCells->slack, proxy->meshCells->slack, proxy->meshCells->slack);
            if (!proxy->meshCells->MayTouch(localLo - widen, localHi + widen)) continue;
        }
        AnyTriangle any;
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&any, localLo, localHi);
        if (any.found) return true;
    }
    return false;
}

// Keeps fast bodies from passing through thin things in a single step. It needs the start position
// from PreStep and the end pose from Bullet, and must finish before PullPoses copies poses to the
// scene.
void WorldImpl::ClampFastMotion() {
    bool boundsGathered = false;
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld || b.kinematic || b.sweepThreshold <= 0) continue;
        btRigidBody& body = *b.body;
        const btVector3 from = b.preStepOrigin, to = body.getWorldTransform().getOrigin();
        // With a threshold of 0.25 and a step of 0.02 seconds, only bodies faster than 12.5 units
        // per second go further.
        if ((to - from).length2() <= b.sweepThreshold * b.sweepThreshold) continue;
        // Steps without a fast body skip the gathering entirely.
        if (!boundsGathered) {
            GatherMovingBounds();
            boundsGathered = true;
        }
        // Nothing solid near the path: the swept test could not stop the body.
        if (!SweepMayHit(body, from, to, b.sweepRadius)) continue;
        btSphereShape sphere(b.sweepRadius);
        SweepCallback cb(*this, body, from, to);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb);
        if (!cb.hasHit()) continue;
        // Stop where the sweep met the surface and keep the velocity: the next step's contact
        // then resolves the impact at full speed.
        btTransform pose = body.getWorldTransform();
        // A hit at fraction 0.4 on a path from x = 0 to x = 3 leaves the body at x = 1.2. Only the
        // position is pulled back; the rotation after the step stays.
        pose.setOrigin(from.lerp(to, cb.m_closestHitFraction));
        const btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
        body.setCenterOfMassTransform(pose);
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        // Bodies later in the loop have to be tested against where this one now is, not where the
        // step had put it.
        for (MovingBounds& m : movingBounds)
            if (m.object == &body) body.getCollisionShape()->getAabb(pose, m.min, m.max);
    }
}

// Copies Bullet's poses to the Transforms and records the resulting versions, so that the next
// Sync does not take these writes for moves made by code.
void WorldImpl::PullPoses() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        // Sleeping bodies and kinematic ones without a requested move are not written, which
        // leaves their Transform versions alone.
        const bool moves = b.kinematic ? b.movedThisStep : body.isActive();
        if (moves) {
            const btTransform& pose = body.getWorldTransform();
            const Quaternion q = FromBt(pose.getRotation());
            Transform& t = b.owner->transform();
            // The reverse of BodyPose: subtracting the turned offset leads from the centre of mass
            // back to the Transform's origin.
            t.SetPositionAndRotation(FromBt(pose.getOrigin()) - q * b.comOffset, q);
        }
        b.transformVersion = b.owner->transform().version();
        for (ColliderProxy* m : b.members) m->transformVersion = m->owner->transform().version();
        for (ColliderProxy* f : b.followers) {
            Transform& ft = f->owner->transform();
            // A trigger's own Bullet object does not move with the body, so it is placed again
            // whenever its Transform has changed.
            if (ft.version() != f->transformVersion && f->object) {
                f->object->setWorldTransform(ColliderWorldPose(*f->owner, f->desc));
                f->object->setInterpolationWorldTransform(f->object->getWorldTransform());
            }
            f->transformVersion = ft.version();
        }
    }
}

}  // namespace physics_detail

// ---- the system
// ------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the system (none in a normal teardown) must not call back in.
    for (auto& c : impl_->colliders) {
        c->owner->proxy_ = nullptr;
        c->owner->world_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        b->owner->proxy_ = nullptr;
        b->owner->world_ = nullptr;
    }
    for (Collider* c : impl_->pendingColliders) c->world_ = nullptr;
    for (Rigidbody* r : impl_->pendingBodies) r->world_ = nullptr;
}

// The order matters: Sync gives Bullet the current scene, PreStep the forces, and fast bodies are
// corrected before their poses are copied. Contacts are gathered and dispatched last, when the
// Transforms already show the result of the step.
void PhysicsWorld::OnFixedStep(float dt) {
    WorldImpl& w = *impl_;
    w.Sync();
    w.PreStep(dt);
    w.Step(dt);
    w.ClampFastMotion();
    w.PullPoses();
    w.GatherContacts();
    w.Dispatch();
}

// Components of other kinds are ignored.
void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        Unregister(*col);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        Unregister(*rb);
    }
}

// Only queues the collider; the next Sync makes its proxy and reads its settings. An unplaced
// collider looks for its body there anyway, so attachmentsDirty is not needed.
void PhysicsWorld::Register(Collider& c) {
    c.world_ = this;
    impl_->pendingColliders.push_back(&c);
}

// A new body can take over colliders that are already placed, so their owners have to be looked up
// again.
void PhysicsWorld::Register(Rigidbody& rb) {
    rb.world_ = this;
    impl_->pendingBodies.push_back(&rb);
    impl_->attachmentsDirty = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    impl_->RemoveCollider(c);
    c.world_ = nullptr;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    impl_->RemoveBody(rb);
    rb.world_ = nullptr;
}

// A body still waiting in the pending list gets its proxy at once instead of at the next Sync.
BodyProxy& PhysicsWorld::BodyFor(Rigidbody& rb) {
    return impl_->EnsureBody(rb);
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

// Takes every object out of Bullet and puts it back in the same order, so that contacts and pairs
// from earlier steps no longer influence later ones. The objects, their poses and the inWorld
// flags stay as they are.
void PhysicsWorld::ResetHistory() {
    WorldImpl& w = *impl_;
    struct Entry {
        btCollisionObject* object;
        int group, mask;
        btVector3 gravity;
    };
    btCollisionObjectArray& objects = w.world.getCollisionObjectArray();
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        const btRigidBody* body = btRigidBody::upcast(o);
        // Filter bits and gravity are read before anything is removed, because an object loses its
        // broadphase proxy when it leaves the world.
        entries.push_back({o, proxy ? proxy->m_collisionFilterGroup : kAllFilter,
                           proxy ? proxy->m_collisionFilterMask : kAllFilter,
                           body ? body->getGravity() : btVector3(0, 0, 0)});
    }
    // Going backwards removes the last object each time, so Bullet has none to shuffle into the
    // gap.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (btRigidBody* body = btRigidBody::upcast(it->object))
            w.world.removeRigidBody(body);
        else
            w.world.removeCollisionObject(it->object);
    }
    // With no proxy left the broadphase starts over: fresh trees, ids and pair order.
    w.broadphase.resetPool(&w.dispatcher);
    w.solver.reset();
    for (const Entry& e : entries) {
        if (btRigidBody* body = btRigidBody::upcast(e.object)) {
            w.world.addRigidBody(body, e.group, e.mask);
            body->setGravity(e.gravity);
        } else {
            w.world.addCollisionObject(e.object, e.group, e.mask);
        }
    }
}

void PhysicsWorld::SetGravity(Vector3 g) {
    WorldImpl& w = *impl_;
    w.gravity = g;
    w.world.setGravity(ToBt(g));
    // The world's own setting does not reach the bodies, as they carry BT_DISABLE_WORLD_GRAVITY,
    // so each one is told directly.
    for (auto& b : w.bodies)
        b->body->setGravity(b->useGravity && !b->kinematic ? ToBt(g) : btVector3(0, 0, 0));
}

bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Debug::LogError("IgnoreLayerCollision: layers must be between 0 and 31");
        return;
    }
    WorldImpl& w = *impl_;
    if (ignore) {
        // Both rows change together to keep the matrix symmetric, on which MasksCollide relies.
        // For layers 3 and 5, row 3 loses bit 5 and row 5 loses bit 3.
        w.collidesWith[a] &= ~(1u << b);
        w.collidesWith[b] &= ~(1u << a);
    } else {
        w.collidesWith[a] |= 1u << b;
        w.collidesWith[b] |= 1u << a;
    }
    // Bullet only filters pairs when they form; re-insert everything at the next sync.
    w.refilterAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range report false, the same answer as for layers that collide, and nothing is
    // logged.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !impl_->LayersCollide(a, b);
}

}  // namespace engine
