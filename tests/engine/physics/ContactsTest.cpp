/*
 * Runs small simulated scenes and checks which contact callbacks arrive, on which object, how
 * often and with what data. A World is built before any GameObject, Recorders are attached before
 * the world steps, and the logs are read afterwards. A Recorder's log holds "Kind:other" strings
 * in order of arrival, while its enters list holds the Collision values. Folded reduces a log to
 * its sequence of events, and Count checks the numbers the folding hides. The later scenes change
 * layers, destroy or deactivate objects during a contact, or send bodies against thin mesh walls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/testing/World.h"

using namespace engine;
using namespace physics_test;

namespace {

// Drives a kinematic body along x at a constant speed through MovePosition.
class KinematicMover : public Behaviour {
public:
    // In m/s. It matches the velocity given to the dynamic mover, so one set of expected positions
    // and Stay counts fits both passes.
    float speed = 10;
    void FixedUpdate() override {
        Rigidbody& rb = *GetComponent<Rigidbody>();
        // The target is one step ahead of the current position: at 10 m/s and a 0.02 s step it
        // lies 0.2 m further on. The object must already have a Rigidbody, since the pointer is
        // dereferenced unchecked.
        rb.MovePosition(rb.position() + Vector3{speed * Time::deltaTime(), 0, 0});
    }
};

// "Kind:other" entries of one kind prefix, in order, with repeated Stays folded into one.
std::vector<std::string> Folded(const std::vector<std::string>& log) {
    // Compares an entry only with the last one kept, so Enter, Stay, Stay, Exit gives three
    // entries, while Stay, Exit, Stay keeps all three and a contact that flickers still shows. An
    // empty log gives an empty result.
    std::vector<std::string> out;
    for (const std::string& e : log)
        if (out.empty() || out.back() != e) out.push_back(e);
    return out;
}

}  // namespace

TEST(ContactsTest, BodyPassingThroughATriggerReportsEnterStayExitOnBothObjects) {
    for (bool kinematic : {false, true}) {
        engine::testing::World world;
        Physics::SetGravity(Vector3::zero());
        GameObject& gate = StaticBox("Gate", {0, 0, 0}, {2, 2, 2});
        gate.GetComponent<BoxCollider>()->isTrigger = true;
        Recorder& gateLog = gate.AddComponent<Recorder>();

        GameObject& mover = Ball("Mover", {-5, 0, 0});
        Recorder& moverLog = mover.AddComponent<Recorder>();
        if (kinematic) {
            mover.GetComponent<Rigidbody>()->isKinematic = true;
            mover.AddComponent<KinematicMover>();
        } else {
            mover.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
        }

        // The ball overlaps the gate while its centre is between x = -1.5 and 1.5, which is from
        // 0.35 s to 0.65 s. After 1.5 s it should be near x = 10, so the assertion below proves it
        // went all the way through before the logs are compared.
        world.RunSeconds(1.5);
        ASSERT_GT(mover.transform().position().x, 5.0f) << "kinematic " << kinematic;
        const std::vector<std::string> expectedMover = {"TriggerEnter:Gate", "TriggerStay:Gate",
                                                        "TriggerExit:Gate"};
        const std::vector<std::string> expectedGate = {"TriggerEnter:Mover", "TriggerStay:Mover",
                                                       "TriggerExit:Mover"};
        EXPECT_EQ(Folded(*moverLog.log), expectedMover) << "kinematic " << kinematic;
        EXPECT_EQ(Folded(*gateLog.log), expectedGate) << "kinematic " << kinematic;
        // 3 m of overlap (ball 1 m, gate 2 m) at 10 m/s: about 15 steps inside.
        EXPECT_NEAR(gateLog.Count("TriggerStay:Mover"), 14, 2);
        // Folding hides a Stay lost on one side, so the raw counts of both objects are compared as
        // well.
        EXPECT_EQ(moverLog.Count("TriggerStay:Gate"), gateLog.Count("TriggerStay:Mover"));
        // In the kinematic pass nobody sets a velocity: the 10 m/s must follow from the
        // MovePosition targets, and gets the wider tolerance.
        EXPECT_NEAR(mover.GetComponent<Rigidbody>()->velocity().x, 10.0f, kinematic ? 0.01f : 1e-4f)
            << "a trigger doesn't slow anything";
    }
}

TEST(ContactsTest, CollisionReportsImpactSpeedAndEnterStayExitOnBothObjects) {
    engine::testing::World world;
    Physics::SetGravity(Vector3::zero());
    // The wall's near face is at x = 4.5, so the ball of radius 0.5 touches it with its centre at
    // x = 4, after 0.4 s.
    GameObject& wall = StaticBox("Wall", {5, 0, 0}, {1, 4, 4});
    Recorder& wallLog = wall.AddComponent<Recorder>();
    GameObject& ball = Ball("Ball", {0, 0, 0});
    Recorder& ballLog = ball.AddComponent<Recorder>();
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.SetVelocity({10, 0, 0});

    world.RunSeconds(1);
    // Exactly one Enter also rules out a bounce followed by a second hit. It has to be an ASSERT,
    // because enters[0] is read below.
    ASSERT_EQ(ballLog.enters.size(), 1u);
    ASSERT_EQ(wallLog.enters.size(), 1u);
    EXPECT_LT(rb.velocity().magnitude(), 0.5f) << "the ball stopped at the wall";

    const Collision& hit = ballLog.enters[0];
    EXPECT_NEAR(hit.relativeVelocity.magnitude(), 10.0f, 0.05f) << "speed before the impact step";
    EXPECT_NEAR(hit.relativeVelocity.x, -10.0f, 0.05f) << "the wall's velocity minus the ball's";
    // Collider, object and transform describe the other side of the contact, as seen by the ball.
    // The wall has a collider but no body, hence the null rigidbody.
    EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
    EXPECT_EQ(hit.gameObject, &wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &wall.transform());
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.x, -1.0f, 1e-3f) << "from the wall towards the ball";
    EXPECT_NEAR(hit.GetContact(0).point.x, 4.5f, 0.05f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, ball.GetComponent<Collider>());
    // Impulse is mass times change of velocity, 1 * (0 - 10) = -10, and points the way the ball
    // was pushed.
    EXPECT_NEAR(hit.impulse.x, -10.0f, 0.5f) << "1 kg stopped from 10 m/s";

    // The same contact seen from the wall: the roles swap, so relative velocity and normal change
    // sign, and the rigidbody is now the ball's.
    const Collision& felt = wallLog.enters[0];
    EXPECT_NEAR(felt.relativeVelocity.x, 10.0f, 0.05f);
    EXPECT_EQ(felt.rigidbody, &rb);
    EXPECT_NEAR(felt.GetContact(0).normal.x, 1.0f, 1e-3f);

    // About 0.6 s remain after the impact, some 30 steps of 0.02 s, so more than 10 Stays leaves
    // room for settling. A body that fell asleep without reporting Stay would fail here.
    EXPECT_GT(ballLog.Count("CollisionStay:Wall"), 10) << "resting against the wall";
    EXPECT_EQ(wallLog.Count("CollisionStay:Ball"), ballLog.Count("CollisionStay:Wall"));

    // Moving away ends the contact and must add one Exit. Any renewed touch would show up as a
    // further entry in the folded logs.
    rb.SetVelocity({-5, 0, 0});
    world.RunSeconds(0.5);
    EXPECT_EQ(Folded(*ballLog.log),
              (std::vector<std::string>{"CollisionEnter:Wall", "CollisionStay:Wall",
                                        "CollisionExit:Wall"}));
    EXPECT_EQ(Folded(*wallLog.log),
              (std::vector<std::string>{"CollisionEnter:Ball", "CollisionStay:Ball",
                                        "CollisionExit:Ball"}));
}

// The gap between the surfaces is 3 m and closes at 10 m/s, so they meet after 0.3 s. Each side
// sees the other's velocity minus its own: -4 - 6 = -10 for A and 6 - (-4) = 10 for B.
TEST(ContactsTest, BodiesHittingEachOtherSeeOppositeRelativeVelocities) {
    engine::testing::World world;
    Physics::SetGravity(Vector3::zero());
    GameObject& a = Ball("A", {0, 0, 0});
    GameObject& b = Ball("B", {4, 0, 0});
    Recorder& la = a.AddComponent<Recorder>();
    Recorder& lb = b.AddComponent<Recorder>();
    a.GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    b.GetComponent<Rigidbody>()->SetVelocity({-4, 0, 0});

    world.RunSeconds(1);
    ASSERT_EQ(la.enters.size(), 1u);
    ASSERT_EQ(lb.enters.size(), 1u);
    EXPECT_NEAR(la.enters[0].relativeVelocity.x, -10.0f, 0.05f);
    EXPECT_NEAR(lb.enters[0].relativeVelocity.x, 10.0f, 0.05f);
    EXPECT_EQ(la.enters[0].rigidbody, b.GetComponent<Rigidbody>());
}

TEST(ContactsTest, IgnoredLayerPairNeitherCollidesNorReports) {
    const int moto = LayerMask::AddLayer("Moto");
    const int band = LayerMask::AddLayer("Band");
    ASSERT_GE(moto, 0);
    ASSERT_GE(band, 0);
    // The pass with ignore false is the control: it shows that the same scene does collide, and it
    // sets the pair explicitly instead of relying on the matrix's earlier state.
    for (bool ignore : {false, true}) {
        engine::testing::World world;
        Physics::IgnoreLayerCollision(moto, band, ignore);
        // Asked with the layers swapped, because the setting belongs to the unordered pair. The
        // next line checks that a layer's contact with itself is left alone.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(band, moto), ignore);
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(moto, moto));
        GameObject& floor = StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
        floor.layer = band;
        Recorder& floorLog = floor.AddComponent<Recorder>();
        GameObject& ball = Ball("Ball", {0, 2, 0});
        ball.layer = moto;
        Recorder& ballLog = ball.AddComponent<Recorder>();

        // Unhindered, the ball drops about 11 m in 1.5 s, far below -2. Otherwise it rests at y =
        // 1: floor top 0.5 plus radius 0.5.
        world.RunSeconds(1.5);
        if (ignore) {
            EXPECT_LT(ball.transform().position().y, -2.0f) << "fell through";
            EXPECT_TRUE(ballLog.log->empty());
            EXPECT_TRUE(floorLog.log->empty());
        } else {
            EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
            EXPECT_EQ(ballLog.Count("CollisionEnter:Floor"), 1);
        }
    }
}

TEST(ContactsTest, ChangingTheMatrixOrALayerAtRunTimeTakesEffect) {
    const int moto = LayerMask::AddLayer("Moto");
    const int band = LayerMask::AddLayer("Band");
    engine::testing::World world;
    GameObject& floor = StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
    floor.layer = band;
    GameObject& ball = Ball("Ball", {0, 2, 0});
    world.RunSeconds(1);
    ASSERT_NEAR(ball.transform().position().y, 1.0f, 0.03f);

    // The ball is already resting on the floor, so an existing contact has to be dropped. The
    // matrix entry alone doesn't touch the ball, which is still on its first layer; the layer
    // change on the next line brings the pair into force.
    Physics::IgnoreLayerCollision(moto, band);
    ball.layer = moto;  // now ignored: drops through
    // Falling the 1 m from rest to y = 0 takes about 0.45 s, so the change has to act within the
    // first couple of steps.
    world.RunSeconds(0.5);
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST(ContactsTest, TriggerTouchedByACompoundReportsOncePerCollider) {
    engine::testing::World world;
    Physics::SetGravity(Vector3::zero());
    GameObject& gate = StaticBox("Gate", {0, 0, 0}, {1, 4, 4});
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    Recorder& gateLog = gate.AddComponent<Recorder>();

    GameObject& bike = GameObject::Create("Bike");
    bike.transform().SetPosition({-4, 0, 0});
    Rigidbody& rb = bike.AddComponent<Rigidbody>();
    Recorder& bikeLog = bike.AddComponent<Recorder>();
    // The spheres' centres are 1 m apart and each overlaps the gate over 1.8 m of travel, so for a
    // while both are inside. Contacts must be tracked per collider: one flag per body would lose
    // an Enter or an Exit.
    GameObject& front = GameObject::Create("Front", &bike.transform());
    front.transform().SetLocalPosition({0.5f, 0, 0});
    front.AddComponent<SphereCollider>().radius = 0.4f;
    Recorder& frontLog = front.AddComponent<Recorder>();
    GameObject& rear = GameObject::Create("Rear", &bike.transform());
    rear.transform().SetLocalPosition({-0.5f, 0, 0});
    rear.AddComponent<SphereCollider>().radius = 0.4f;
    rb.SetVelocity({10, 0, 0});

    world.RunSeconds(1);
    // The gate's entries carry the name of the collider's own object, Front or Rear, not that of
    // the body's object, Bike.
    EXPECT_EQ(gateLog.Count("TriggerEnter:Front"), 1);
    EXPECT_EQ(gateLog.Count("TriggerEnter:Rear"), 1);
    EXPECT_EQ(gateLog.Count("TriggerExit:Front"), 1);
    EXPECT_EQ(gateLog.Count("TriggerExit:Rear"), 1);
    EXPECT_EQ(bikeLog.Count("TriggerEnter:Gate"), 2) << "the body's object hears both colliders";
    EXPECT_EQ(frontLog.Count("TriggerEnter:Gate"), 1) << "a collider's object hears its own";
}

TEST(ContactsTest, ObjectDestroyedMidContactGetsNoFurtherCallbacks) {
    engine::testing::World world;
    GameObject& floor = StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
    Recorder& floorLog = floor.AddComponent<Recorder>();
    GameObject& ball = Ball("Ball", {0, 1.2f, 0});
    auto ballEvents = ball.AddComponent<Recorder>().log;  // outlives the ball
    world.RunSeconds(0.5);
    ASSERT_EQ(floorLog.Count("CollisionEnter:Ball"), 1);
    ASSERT_GT(floorLog.Count("CollisionStay:Ball"), 0);

    // Destroy is followed by one frame before the counts are taken, so whatever is still logged
    // while the destruction takes effect belongs to the baseline.
    Object::Destroy(ball);
    world.RunFrames(1);
    const size_t floorSeen = floorLog.log->size(), ballSeen = ballEvents->size();
    world.RunSeconds(0.5);
    EXPECT_EQ(ballEvents->size(), ballSeen);
    EXPECT_EQ(floorLog.log->size(), floorSeen) << "no Exit and no Stay for a destroyed collider";
    EXPECT_EQ(floorLog.Count("CollisionExit:Ball"), 0);
}

namespace {
// Destroys whatever touches it, at once, from inside the callback.
class Crusher : public Behaviour {
public:
    // The other object is gone when this returns, so nothing reached through c that belongs to it
    // may be used afterwards.
    void OnCollisionEnter(const Collision& c) override { Object::DestroyImmediate(c.gameObject); }
};
}  // namespace

TEST(ContactsTest, DestroyImmediateOfTheOtherObjectInsideACallbackIsSafe) {
    engine::testing::World world;
    GameObject& floor = StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
    floor.AddComponent<Crusher>();
    Recorder& floorLog = floor.AddComponent<Recorder>();
    // Shared ownership keeps each log readable after its ball and Recorder are destroyed.
    std::vector<std::shared_ptr<std::vector<std::string>>> logs;
    // The balls start at x = -2, 0 and 2 at equal height: too far apart to touch each other, but
    // landing in the same step. The first destruction then happens while contacts of the other
    // balls may still be waiting for their callbacks.
    for (int i = 0; i < 3; ++i) {
        GameObject& ball =
            Ball("Ball" + std::to_string(i), {static_cast<float>(i) * 2.0f - 2.0f, 1.2f, 0});
        logs.push_back(ball.AddComponent<Recorder>().log);
    }
    world.RunSeconds(1);
    EXPECT_EQ(FindObjectsOfType<Rigidbody>().size(), 0u);
    // rfind from position 0 is a prefix test. An empty log passes too, as a ball may be destroyed
    // before its own Recorder is called.
    for (auto& log : logs)
        for (const std::string& e : *log) EXPECT_EQ(e.rfind("CollisionEnter", 0), 0u) << e;
    EXPECT_EQ(floorLog.Count("CollisionStay:Ball0"), 0);
}

TEST(ContactsTest, DeactivatedColliderLeavesItsPairsSilently) {
    engine::testing::World world;
    Physics::SetGravity(Vector3::zero());
    GameObject& gate = StaticBox("Gate", {0, 0, 0}, {2, 2, 2});
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    Recorder& gateLog = gate.AddComponent<Recorder>();
    GameObject& ball = Ball("Ball", {0, 0, 0});
    world.RunFrames(3);
    ASSERT_EQ(gateLog.Count("TriggerEnter:Ball"), 1);

    // The ball sits still in the middle of the gate, so only the deactivation can end the contact,
    // and it does so without an Exit.
    ball.SetActive(false);
    world.RunFrames(3);
    EXPECT_EQ(gateLog.Count("TriggerExit:Ball"), 0);
    const size_t seen = gateLog.log->size();
    world.RunFrames(3);
    EXPECT_EQ(gateLog.log->size(), seen);

    // Count adds up over the whole log: the second Enter shows that the old pair was forgotten,
    // not resumed.
    ball.SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(gateLog.Count("TriggerEnter:Ball"), 2) << "a fresh contact when it comes back";
}

TEST(ContactsTest, FastBodyDoesNotTunnelThroughAMeshWall) {
    // The band: a vertical wall of two triangles, no thickness.
    auto wallMesh = std::make_shared<Mesh>();
    wallMesh->vertices = {{0, -5, -5}, {0, 5, -5}, {0, 5, 5}, {0, -5, 5}};
    wallMesh->SetTriangles({0, 1, 2, 0, 2, 3});
    // In a 0.02 s step the bike covers 0.6 m at 30 m/s and 1.8 m at 90 m/s. The second is more
    // than the capsule's 0.8 m thickness, so testing overlap only at the ends of steps could miss
    // the wall.
    for (float speed : {30.0f, 90.0f}) {
        engine::testing::World world;
        Physics::SetGravity(Vector3::zero());
        GameObject& band = GameObject::Create("Band");
        band.transform().SetPosition({10, 0, 0});
        band.AddComponent<MeshCollider>().sharedMesh = wallMesh;
        GameObject& bike = GameObject::Create("Bike");
        Rigidbody& rb = bike.AddComponent<Rigidbody>();
        auto& capsule = bike.AddComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        // Axis 2 is z, so the capsule lies parallel to the wall and meets it with its side, 0.4 m
        // from the centre.
        capsule.direction = 2;
        Recorder& log = bike.AddComponent<Recorder>();
        rb.SetVelocity({speed, 0, 0});

        world.RunSeconds(1);
        EXPECT_LT(bike.transform().position().x, 10.0f) << "speed " << speed;
        // The capsule arrives where the wall's two triangles share their diagonal, yet one pair of
        // colliders must give a single Enter.
        ASSERT_EQ(log.enters.size(), 1u) << "speed " << speed;
        EXPECT_NEAR(log.enters[0].relativeVelocity.magnitude(), speed, 0.05f * speed);
        EXPECT_NEAR(log.enters[0].GetContact(0).normal.x, -1.0f, 0.01f);
    }
}

TEST(ContactsTest, BodyInsideARingWallMeetsItOnlyWhereItReachesIt) {
    // A square ring of four walls in one mesh, turned and moved off the origin: a body inside
    // it lies within the mesh's bounds the whole time, but near its triangles only at the end.
    auto ring = std::make_shared<Mesh>();
    const float half = 10.0f;
    std::vector<int> tris;
    // c points outwards to the side and along runs parallel to it. For side 0 they are (1, 0, 0)
    // and (0, 0, 1), giving corners at x = 10, y = ±2, z = ±10.
    for (int side = 0; side < 4; ++side) {
        const float a = Mathf::PI * 0.5f * static_cast<float>(side);
        const Vector3 c{std::cos(a), 0, std::sin(a)}, along{-std::sin(a), 0, std::cos(a)};
        const Vector3 mid = c * half;
        // Taken before this side's corners are added, so it is the index of the first one: side 1
        // starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
        const int first = static_cast<int>(ring->vertices.size());
        for (Vector3 corner : {mid - along * half + Vector3{0, -2, 0}, mid - along * half + Vector3{0, 2, 0},
                               mid + along * half + Vector3{0, 2, 0}, mid + along * half + Vector3{0, -2, 0}})
            ring->vertices.push_back(corner);
        for (int i : {0, 1, 2, 0, 2, 3}) tris.push_back(first + i);
    }
    ring->SetTriangles(tris);
    for (float speed : {6.0f, 40.0f}) {
        // A frame as long as the fixed step makes RunFrames(1) exactly one physics step, which
        // lets the loop below measure time by counting.
        engine::testing::World world{engine::testing::WorldOptions{.frameSeconds = 0.02}};
        Physics::SetGravity(Vector3::zero());
        GameObject& wall = GameObject::Create("Ring");
        wall.transform().SetPosition({50, 0, -20});
        wall.transform().SetRotation(Quaternion::Euler(0, 30, 0));
        wall.AddComponent<MeshCollider>().sharedMesh = ring;
        GameObject& box = GameObject::Create("Box");
        box.transform().SetPosition({50, 0, -20});
        Rigidbody& rb = box.AddComponent<Rigidbody>();
        rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
        box.AddComponent<BoxCollider>().size = {1, 1, 1};
        Recorder& log = box.AddComponent<Recorder>();
        // The ring's local x axis in world space, so the box heads for the middle of side 0
        // despite the ring's turn.
        const Vector3 heading = wall.transform().rotation() * Vector3::right();
        rb.SetVelocity(heading * speed);

        // The box's face reaches the wall after (half - 0.5) / speed seconds.
        const float reach = (half - 0.5f) / speed;
        // -1 means no contact yet. The limit of 200 steps is 4 s, well beyond the 1.58 s the
        // slower box needs, so a missed wall ends in a failed assertion and not an endless loop.
        int firstContactStep = -1;
        for (int step = 0; step < 200 && firstContactStep < 0; ++step) {
            world.RunFrames(1);
            if (!log.enters.empty()) firstContactStep = step;
        }
        ASSERT_GE(firstContactStep, 0) << "speed " << speed;
        // Step 0 ends at 0.02 s, hence the + 1.
        const float contactTime = 0.02f * static_cast<float>(firstContactStep + 1);
        EXPECT_NEAR(contactTime, reach, 0.05f) << "speed " << speed;
        EXPECT_EQ(log.Count("CollisionEnter:Ring"), 1) << "speed " << speed;
        // Distance travelled from the ring's centre along the heading; the wall stands at 10 on
        // this axis.
        const float across = Vector3::Dot(box.transform().position() - Vector3{50, 0, -20}, heading);
        EXPECT_LT(across, half) << "speed " << speed << ": the box went through the wall";
    }
}
