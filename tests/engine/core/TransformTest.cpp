#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* when) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << when;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << when;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << when;
}

// The world pose is kept between changes; every kind of change up the hierarchy must still
// show at once in a grandchild that was read just before it.
TEST(TransformTest, WorldPoseFollowsEveryChangeUpTheHierarchy) {
    engine::testing::World world;
    Transform& root = GameObject::Create("Root").transform();
    Transform& mid = GameObject::Create("Mid", &root).transform();
    Transform& leaf = GameObject::Create("Leaf", &mid).transform();
    mid.SetLocalPosition({0, 0, 2});
    leaf.SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.position(), {1, 0, 2}, "built");
    ExpectNear(leaf.forward(), {0, 0, 1}, "built");

    root.SetPosition({10, 0, 0});
    ExpectNear(leaf.position(), {11, 0, 2}, "root moved");

    // A positive yaw turns +z towards +x: the middle's offset now points along +x.
    root.SetEulerAngles({0, 90, 0});
    ExpectNear(leaf.position(), {12, 0, -1}, "root turned");
    ExpectNear(leaf.forward(), {1, 0, 0}, "root turned");

    mid.SetLocalScale({2, 2, 2});
    ExpectNear(leaf.position(), {12, 0, -2}, "middle scaled");

    mid.SetLocalEulerAngles({0, -90, 0});
    ExpectNear(leaf.forward(), {0, 0, 1}, "middle turned back");
    ExpectNear(leaf.position(), {14, 0, 0}, "middle turned back");

    leaf.SetParent(nullptr);
    ExpectNear(leaf.position(), {14, 0, 0}, "detached, world pose kept");
    root.SetPosition({0, 0, 0});
    ExpectNear(leaf.position(), {14, 0, 0}, "the old root moving leaves it alone");

    // Its local pose is now the world pose it had: (14, 0, 0), facing +z.
    leaf.SetParent(&root, false);
    ExpectNear(leaf.position(), {0, 0, -14}, "attached to the turned root, local pose kept");
    ExpectNear(leaf.forward(), {1, 0, 0}, "attached to the turned root, local pose kept");
}

}  // namespace
