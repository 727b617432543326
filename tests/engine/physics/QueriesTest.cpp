/*
 * Checks raycasts and sphere overlaps: which collider is reported, at what distance, and how layer
 * masks and the trigger setting filter the result. Each test builds a small scene and queries it
 * at once, without running the world, so colliders have to be visible to queries as soon as they
 * are created and placed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace physics_test;

TEST(QueriesTest, RaycastFindsTheNearestColliderHonouringMasksAndTriggers) {
    engine::testing::World world;
    const int band = LayerMask::AddLayer("Band");
    // Along y the floor's top is at 0.5, the sensor spans 1.5 to 2.5 and the wall 4.5 to 5.5. The
    // downward rays start between sensor and wall, at 4.
    GameObject& floor = StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject& sensor = StaticBox("Sensor", {0, 2, 0}, {2, 1, 2});
    sensor.GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& wall = StaticBox("Wall", {0, 5, 0}, {2, 1, 2});  // above the ray's start
    wall.layer = band;

    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come out in metres, 4 - 0.5 =
    // 3.5, and not in multiples of the direction, which would give 1.75.
    ASSERT_TRUE(Physics::Raycast({0, 4, 0}, {0, -2, 0}, hit, 100, {Physics::AllLayers},
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, floor.GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), &floor.transform());

    ASSERT_TRUE(Physics::Raycast({0, 4, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, sensor.GetComponent<Collider>()) << "triggers count by default";

    // The floor is 3.5 m away, just out of reach of a 3 m ray.
    EXPECT_FALSE(Physics::Raycast({0, 4, 0}, Vector3::down(), 3.0f, nullptr, {Physics::AllLayers},
                                  QueryTriggerInteraction::Ignore))
        << "floor beyond maxDistance";
    // The ray starts inside the floor box, which spans -0.5 to 0.5, and is still expected to miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::up(), 100, nullptr,
                                  LayerMask::GetMask("Default"), QueryTriggerInteraction::Ignore))
        << "only the wall lies up there, on another layer";
    // The sensor lies between the start and the wall and triggers count here, so it is the layer
    // mask that lets the ray through.
    ASSERT_TRUE(
        Physics::Raycast({0, 0.9f, 0}, Vector3::up(), hit, 100, LayerMask::GetMask("Band")));
    EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
}

TEST(QueriesTest, RaycastNamesTheHitChildOfACompound) {
    engine::testing::World world;
    GameObject& body = GameObject::Create("Body");
    body.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& left = GameObject::Create("Left", &body.transform());
    left.transform().SetLocalPosition({-2, 0, 0});
    left.AddComponent<BoxCollider>();
    GameObject& right = GameObject::Create("Right", &body.transform());
    right.transform().SetLocalPosition({2, 0, 0});
    right.AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, right.GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), body.GetComponent<Rigidbody>());
    // The collider names the child that was hit, but the transform is the body's. Without a body,
    // as with the floor in the test above, it is the collider's own.
    EXPECT_EQ(hit.transform(), &body.transform());
    ASSERT_TRUE(Physics::Raycast({-2, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, left.GetComponent<Collider>());
    // The gap between the boxes must stay open: the compound is tested by its separate colliders,
    // not by one box around both.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
}

TEST(QueriesTest, OverlapSphereListsTouchingCollidersOnce) {
    engine::testing::World world;
    // Distances from the origin: this ball's surface 0.5, the box's top 0.7, Far's face 9.5, and
    // the sensor contains the origin. A radius of 1 therefore finds three.
    GameObject& near = Ball("Near", {1, 0, 0});
    StaticBox("Far", {10, 0, 0}, {1, 1, 1});
    GameObject& box = StaticBox("Box", {0, -1.2f, 0}, {4, 1, 4});
    GameObject& sensor = StaticBox("Sensor", {0, 0, 0}, {1, 1, 1});
    sensor.GetComponent<BoxCollider>()->isTrigger = true;

    std::vector<Collider*> found = Physics::OverlapSphere(Vector3::zero(), 1.0f);
    auto has = [&](GameObject& go) {
        // Exactly one match is wanted, so a collider listed twice fails as well as a missing one.
        return std::count(found.begin(), found.end(), go.GetComponent<Collider>()) == 1;
    };
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(has(near));
    EXPECT_TRUE(has(box));
    EXPECT_TRUE(has(sensor));
    found = Physics::OverlapSphere(Vector3::zero(), 1.0f, {Physics::AllLayers},
                                   QueryTriggerInteraction::Ignore);
    EXPECT_EQ(found.size(), 2u) << "the ball and the box";
}
