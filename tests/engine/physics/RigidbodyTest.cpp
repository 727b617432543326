/*
 * Checks how bodies move and come to rest: falling, forces and drag, constraints, kinematic
 * pushing, and which body a collider belongs to. A test builds a World, sets up bodies and
 * colliders, steps the world and compares positions and velocities with values worked out by hand.
 * Most resting heights are the surface height plus the distance from the collider's lowest point
 * to its centre. Changes made by code between steps, such as a moved transform, an edited mesh or
 * a new parent, are expected to reach the simulation when the world next runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace physics_test;

namespace {

// A flat square at y = 0 with sides of 2 * half, made of two triangles that share the diagonal x =
// z. Each call returns a new mesh, so a test can edit its vertices without changing another's
// floor.
std::shared_ptr<Mesh> Quad(float half) {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

}  // namespace

TEST(RigidbodyTest, FallingSphereLandsOnStaticBoxAndRests) {
    engine::testing::World world;
    StaticBox("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& ball = Ball("Ball", {0, 5, 0});
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();

    world.RunSeconds(0.5);
    // Free fall for 0.5 s under the default gravity: 5 - 9.81 * 0.5² / 2.
    EXPECT_NEAR(ball.transform().position().y, 5.0f - 9.81f * 0.125f, 0.1f);
    // Speed after 0.5 s is about 9.81 * 0.5 = 4.9 m/s downwards.
    EXPECT_LT(rb.velocity().y, -4.0f);

    // The whole 4 m drop takes about 0.9 s, which leaves some 2 s for the ball to settle.
    world.RunSeconds(2.5);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f)
        << "resting on the box top (0.5) by its radius";
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(rb.velocity().magnitude(), 0.05f);
}

TEST(RigidbodyTest, MeshFloorOfTwoTrianglesStopsAFallingSphere) {
    engine::testing::World world;
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshCollider>().sharedMesh = Quad(5);
    // x = 1, z = -1 is off the shared diagonal, so a single triangle has to carry the ball.
    GameObject& ball = Ball("Ball", {1, 3, -1});

    world.RunSeconds(3);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(ball.GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

// Meshes with the same triangles share one search tree across engines; a mesh of other
// triangles, or the same mesh edited, must get its own.
TEST(RigidbodyTest, MeshFloorsOfOtherTrianglesAreNotTakenForEarlierOnes) {
    // The third pass repeats the triangles of the first in a new Mesh object, after a different
    // floor came between them. Reusing the wrong tree would leave the ball 2 m too high or too
    // low.
    for (float height : {0.0f, 2.0f, 0.0f}) {
        SCOPED_TRACE(height);
        engine::testing::World world;
        auto mesh = Quad(5);
        for (Vector3& v : mesh->vertices) v.y = height;
        GameObject& floor = GameObject::Create("Floor");
        floor.AddComponent<MeshCollider>().sharedMesh = mesh;
        GameObject& ball = Ball("Ball", {1, 5, -1});
        world.RunSeconds(3);
        EXPECT_NEAR(ball.transform().position().y, height + 0.5f, 0.03f);
    }
    // Second half: the same Mesh object is edited while a collider is already using it.
    engine::testing::World world;
    auto mesh = Quad(5);
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshCollider>().sharedMesh = mesh;
    GameObject& ball = Ball("Ball", {1, 1, -1});
    world.RunSeconds(1);
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    for (Vector3& v : mesh->vertices) v.y = 1.0f;
    mesh->MarkChanged();  // the collider sees an edit by the mesh's version
    // The ball rested at 0.5, which is below the raised floor at 1, so it is lifted above the
    // floor to land on it from the top.
    ball.transform().SetPosition({1, 3, -1});
    world.RunSeconds(3);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.03f) << "the edited floor";
}

TEST(RigidbodyTest, MeshColliderFollowsItsTransformAndScale) {
    engine::testing::World world;
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshCollider>().sharedMesh = Quad(1);
    floor.transform().SetPosition({0, -2, 0});
    floor.transform().SetLocalScale({4, 1, 4});  // the 2 m quad now spans 8 m
    // Unscaled, the quad reaches only to 1 in x and z, and a ball at (3, 3) would fall past it.
    // Landing at -2 + 0.5 = -1.5 therefore needs both the scale and the position.
    GameObject& ball = Ball("Ball", {3, 0, 3});

    world.RunSeconds(2);
    EXPECT_NEAR(ball.transform().position().y, -1.5f, 0.03f);
}

TEST(RigidbodyTest, VelocitySetByCodeIsReadBackAndCarriesTheBody) {
    engine::testing::World world;
    Physics::SetGravity(Vector3::zero());
    GameObject& free = Ball("Free", {0, 0, 0});
    GameObject& dragged = Ball("Dragged", {0, 0, 10});
    Rigidbody& a = *free.GetComponent<Rigidbody>();
    Rigidbody& b = *dragged.GetComponent<Rigidbody>();
    // With a 0.02 s step, drag 5 removes a tenth of the velocity each time: 3, then 2.7, then
    // 2.43. The two balls are 10 m apart and never touch.
    b.drag = 5;

    a.SetVelocity({3, 0, 0});
    b.SetVelocity({3, 0, 0});
    EXPECT_EQ(a.velocity(), Vector3(3, 0, 0)) << "read back before any step";

    world.RunFrames(3);  // 1/20 s: two fixed steps of 0.02 s
    EXPECT_NEAR(a.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(free.transform().position().x, 3.0f * 0.04f, 1e-3f);
    // Drag scales the velocity by (1 - drag * dt) each step.
    EXPECT_NEAR(b.velocity().x, 3.0f * 0.9f * 0.9f, 1e-3f);
}

TEST(RigidbodyTest, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
    engine::testing::World world;
    Physics::SetGravity(Vector3::zero());
    GameObject& ball = Ball("Ball", {0, 0, 0});
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetVelocity({0, 0, 2});
    // Gets the body moving first, so the teleport happens to a body with velocity and some
    // distance already covered in z.
    world.RunFrames(5);

    ball.transform().SetPosition({50, 1, 0});
    world.RunFrames(3);  // two steps
    EXPECT_NEAR(ball.transform().position().x, 50.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 1e-4f);
    // Counted from the new place: two steps at 2 m/s give 0.08. The distance covered before the
    // teleport must not be added.
    EXPECT_NEAR(ball.transform().position().z, 2.0f * 0.04f, 1e-3f);
    EXPECT_NEAR(rb.velocity().z, 2.0f, 1e-4f);
}

TEST(RigidbodyTest, ConstraintsFreezeRotationAndPosition) {
    struct Case {
        RigidbodyConstraints constraints;
        bool rotates, falls;
    };
    const Case cases[] = {
        {RigidbodyConstraints::None, true, true},
        {RigidbodyConstraints::FreezeRotation, false, true},
        {RigidbodyConstraints::FreezeRotationY, false, true},
        {RigidbodyConstraints::FreezePositionY, true, false},
    };
    // A new world for each case, as the torque and the push would otherwise carry over.
    for (const Case& c : cases) {
        engine::testing::World world;
        GameObject& box = GameObject::Create("Box");
        Rigidbody& rb = box.AddComponent<Rigidbody>();
        box.AddComponent<BoxCollider>();
        rb.constraints = c.constraints;
        // Both pushes turn the box about y alone: an impulse of (0, 0, 4) at (0.5, 0, 0) has the
        // moment (0, -2, 0). That is why FreezeRotationY by itself is expected to stop all
        // turning.
        rb.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
        // A push off-centre spins about y as well.
        rb.AddForceAtPosition({0, 0, 4}, {0.5f, 0, 0}, ForceMode::Impulse);
        world.RunSeconds(0.5);
        const float turned = Quaternion::Angle(Quaternion::identity(), box.transform().rotation());
        EXPECT_EQ(turned > 5.0f, c.rotates)
            << "constraints " << static_cast<int>(c.constraints) << ", turned " << turned;
        // Half a second of free fall is about 1.2 m, so -0.5 clearly separates a falling box from
        // a held one.
        EXPECT_EQ(box.transform().position().y < -0.5f, c.falls) << static_cast<int>(c.constraints);
        if (!c.rotates) {
            EXPECT_NEAR(rb.angularVelocity().magnitude(), 0.0f, 1e-5f);
        }
    }
}

TEST(RigidbodyTest, ExplosionPushesAwayFromTheCentreAndNotBeyondTheRadius) {
    struct Case {
        Vector3 position;
        float upwards;
        float expectedSpeed;  // force · (1 - distance to surface / radius) / mass
        bool lifted;
    };
    // Force 20 on mass 2 gives 10 m/s at full strength. At x = 3 the ball's surface is 2.5 m away,
    // so half of that is left: 5 m/s. At 5.4 the centre is outside the radius but the surface, at
    // 4.9, is not, and 0.2 m/s remains.
    const Case cases[] = {
        {{3, 0, 0}, 0, 10.0f * (1 - 2.5f / 5), false},
        {{0, 0, -2}, 0, 10.0f * (1 - 1.5f / 5), false},
        {{3, 0, 0}, 1, 10.0f * (1 - 2.5f / 5), true},
        {{5.4f, 0, 0}, 0, 10.0f * (1 - 4.9f / 5), false},
        {{5.6f, 0, 0}, 0, 0, false},  // surface 5.1 m away: outside
    };
    for (const Case& c : cases) {
        engine::testing::World world;
        Physics::SetGravity(Vector3::zero());
        GameObject& ball = Ball("Ball", c.position);
        Rigidbody& rb = *ball.GetComponent<Rigidbody>();
        rb.mass = 2;
        rb.AddExplosionForce(20, Vector3::zero(), 5, c.upwards, ForceMode::Impulse);
        EXPECT_EQ(rb.velocity(), Vector3::zero()) << "applied with the next step";
        // Two frames of 1/60 s contain one fixed step, enough to apply the impulse. Without
        // gravity or drag the speed then stays as it is.
        world.RunFrames(2);
        const Vector3 v = rb.velocity();
        EXPECT_NEAR(v.magnitude(), c.expectedSpeed, 1e-3f) << c.position.x << "," << c.position.z;
        // A body that wasn't pushed has no direction to compare.
        if (c.expectedSpeed > 0) {
            const Vector3 away = c.position.normalized();
            // The upward share tilts the push without changing its strength: the lifted case
            // expects the same 5 m/s as the flat one, but allows a wider angle from the straight
            // line outwards.
            EXPECT_GT(Vector3::Dot(v.normalized(), away), c.lifted ? 0.8f : 0.9999f);
            EXPECT_EQ(v.y > 0.1f, c.lifted);
        }
    }
}

TEST(RigidbodyTest, ForceModesScaleWithMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // speed after one 0.02 s step of a 4 kg body pushed by 8
    };
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the
    // step: 0.04, 0.16, 2 and 8 m/s.
    const Case cases[] = {
        {ForceMode::Force, 8.0f / 4 * 0.02f},
        {ForceMode::Acceleration, 8.0f * 0.02f},
        {ForceMode::Impulse, 8.0f / 4},
        {ForceMode::VelocityChange, 8.0f},
    };
    for (const Case& c : cases) {
        // Frame and fixed step are equal, so one frame applies the force exactly once.
        engine::testing::World world({.frameSeconds = 0.02});
        Physics::SetGravity(Vector3::zero());
        Rigidbody& rb = *Ball("Ball", {0, 0, 0}).GetComponent<Rigidbody>();
        rb.mass = 4;
        rb.AddForce({8, 0, 0}, c.mode);
        world.RunFrames(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // A force that stayed on would double the speed here, for example from 0.04 to 0.08 m/s.
        world.RunFrames(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << "forces last one step only";
    }
}

TEST(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesDynamicBodies) {
    engine::testing::World world({.frameSeconds = 0.02});
    Physics::SetGravity(Vector3::zero());
    GameObject& pusher = GameObject::Create("Pusher");
    Rigidbody& kin = pusher.AddComponent<Rigidbody>();
    kin.isKinematic = true;
    pusher.AddComponent<BoxCollider>();
    GameObject& ball = Ball("Ball", {3, 0, 0});

    for (int i = 1; i <= 50; ++i) {
        // A new target before each step, 0.1 m further on, moves the pusher at 5 m/s up to x = 5.
        // Left alone, the ball would stay at x = 3.
        kin.MovePosition({0.1f * static_cast<float>(i), 0, 0});
        world.RunFrames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 5.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 5.4f) << "the ball was pushed ahead";
    EXPECT_NEAR(pusher.transform().position().y, 0.0f, 1e-5f)
        << "kinematic bodies aren't pushed back";
}

TEST(RigidbodyTest, ChildCollidersFormOneCompoundBody) {
    engine::testing::World world;
    StaticBox("Ground", {0, 0, 0}, {20, 1, 20});
    GameObject& bike = GameObject::Create("Bike");
    bike.transform().SetPosition({0, 3, 0});
    Rigidbody& rb = bike.AddComponent<Rigidbody>();
    // Without this the upright capsule could tip over on its round end, and the heights below
    // would no longer hold.
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    GameObject& hull = GameObject::Create("Hull", &bike.transform());
    hull.transform().SetLocalPosition({0, 1, 0});
    hull.AddComponent<CapsuleCollider>();  // y capsule, 2 m long: bottom 1 m above the hull

    world.RunSeconds(3);
    // The capsule's lowest point rests on the ground top (0.5); the hull sits 1 m above it.
    EXPECT_NEAR(hull.transform().position().y, 1.5f, 0.03f);
    EXPECT_NEAR(bike.transform().position().y, 0.5f, 0.03f);
    // The mass is centred on the child's collider, 1 m above the body's own origin.
    EXPECT_NEAR(rb.worldCenterOfMass().y, hull.transform().position().y, 1e-3f);
    EXPECT_EQ(hull.GetComponent<Collider>()->attachedRigidbody(), &rb);
}

TEST(RigidbodyTest, TheOneColliderOfABodyMovedWithinItCarriesTheBodyOnItsNewPlace) {
    // A body of one collider uses that collider's shape itself; moving the collider relative
    // to its body still rebuilds where the body touches things.
    engine::testing::World world;
    Physics::SetGravity({0, -9.81f, 0});
    StaticBox("Ground", {0, 0, 0}, {20, 1, 20});
    GameObject& bike = GameObject::Create("Bike");
    bike.transform().SetPosition({0, 3, 0});
    bike.AddComponent<Rigidbody>().constraints = RigidbodyConstraints::FreezeRotation;
    GameObject& hull = GameObject::Create("Hull", &bike.transform());
    hull.AddComponent<SphereCollider>().radius = 0.5f;
    world.RunSeconds(2);
    ASSERT_NEAR(bike.transform().position().y, 1.0f, 0.03f) << "the ball rests on the ground top";

    // Lifts the ball from y = 1 to 2 while the body stays put. It then falls 1 m, taking the
    // body's origin down to 0, below the ground top, where the body has no shape to stop it.
    hull.transform().SetLocalPosition({0, 1, 0});  // the ball now hangs a metre above the origin
    world.RunSeconds(2);
    EXPECT_NEAR(hull.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(bike.transform().position().y, 0.0f, 0.03f);
}

TEST(RigidbodyTest, ColliderMovedUnderAnotherBodyBelongsToThatBody) {
    engine::testing::World world;
    Physics::SetGravity({0, -9.81f, 0});
    StaticBox("Ground", {0, 0, 0}, {20, 1, 20});
    GameObject& first = GameObject::Create("First");
    first.transform().SetPosition({-3, 3, 0});
    first.AddComponent<Rigidbody>();
    GameObject& second = GameObject::Create("Second");
    second.transform().SetPosition({3, 3, 0});
    second.AddComponent<Rigidbody>();
    GameObject& hull = GameObject::Create("Hull", &first.transform());
    hull.AddComponent<SphereCollider>().radius = 0.5f;
    // Long enough for the hull to be simulated as part of the first body, and short enough that
    // both bodies are still in the air, only about 5 cm lower.
    world.RunSeconds(0.1);
    ASSERT_GT(first.transform().position().y, 2.8f);

    // false keeps the local position and not the world one, so the hull jumps to the second body's
    // origin at x = 3.
    hull.transform().SetParent(&second.transform(), false);
    world.RunSeconds(2);
    EXPECT_NEAR(second.transform().position().y, 1.0f, 0.03f) << "the ball now rests on the ground";
    EXPECT_NEAR(hull.transform().position().x, 3.0f, 1e-3f);
    EXPECT_LT(first.transform().position().y, -5.0f) << "nothing holds the first body up any more";
}

TEST(RigidbodyTest, DestroyedRigidbodyLeavesItsCollidersStatic) {
    engine::testing::World world;
    Physics::SetGravity({0, -9.81f, 0});
    GameObject& ball = Ball("Ball", {0, 2, 0});
    world.RunSeconds(0.2);
    // The ball is still in mid-air, at about y = 1.8, so a body that went on being simulated would
    // visibly keep falling.
    Object::Destroy(ball.GetComponent<Rigidbody>());
    // Lets the destruction take effect before the height is noted. From then on nothing may move
    // the ball, hence the exact comparison.
    world.RunFrames(1);
    const float y = ball.transform().position().y;
    world.RunSeconds(1);
    EXPECT_EQ(ball.transform().position().y, y);
    EXPECT_EQ(ball.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    // Shows that the collider is still there for queries after its body is gone. hit is read only
    // once the ray is known to have struck something.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, ball.GetComponent<Collider>());
}
