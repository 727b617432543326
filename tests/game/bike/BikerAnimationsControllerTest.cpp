/*
 * Builds a bike and rider from bare game objects and checks the poses that
 * BikerAnimationsController gives them. On activation the controller finds its parts and remembers
 * their start angles; from then on a blend value between -1 and 1 sets the lean of the body, the
 * turn of the head and the animator's parameter. With the engine running, the bike supplies that
 * value from the angle of its slide, while the wheels roll by the speed. Tests advance in physics
 * steps of 0.02 s, since the expected angles are worked out per step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "game/bike/BikeController.h"
#include "game/bike/BikerAnimationsController.h"
#include "game/bike/RaceLayers.h"
#include "game/bike/TrackSensor.h"
#include "tests/game/race/BikeFixture.h"

namespace {

// A bike with a rigid rider: Body (leaning, start lean 5°) with a Head (start turn 10°) and two
// wheels, assembled inactive like a template so the bike finds its animations when it wakes.
class BikerAnimationsControllerTest : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so the world is already there when the first game
    // object is created.
    engine::testing::World world;
    BikeController* bike = nullptr;
    BikerAnimationsController* rider = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* frontWheel = nullptr;
    engine::Transform* rearWheel = nullptr;

    void SetUp() override {
        auto& go = engine::GameObject::Create("Bike");
        go.SetActive(false);
        go.layer = RaceLayers::Moto();
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.useGravity = false;
        // With gravity off and height and rotation frozen, physics can neither drop nor tip the
        // bike and so disturb the measured angles.
        rb.constraints = engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
        go.AddComponent<engine::BoxCollider>().size = {0.6f, 1.0f, 1.8f};
        go.AddComponent<TrackSensor>();
        body = &engine::GameObject::Create("Body", &go.transform()).transform();
        // Set before activation, because the controller records the start angles on waking; a
        // later change would not count as the start lean.
        body->SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
        head = &engine::GameObject::Create("Head", body).transform();
        head->SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
        frontWheel = &engine::GameObject::Create("FrontWheel", &go.transform()).transform();
        rearWheel = &engine::GameObject::Create("RearWheel", &go.transform()).transform();
        auto controller = std::make_shared<engine::AnimatorController>();
        // The name has to match the parameter that the rider writes and the blend test reads back.
        controller->AddParameter("Blend", engine::AnimatorController::ParameterType::Float);
        controller->AddLayer("Base Layer").AddState("Ride", 1.0f);
        animator = &body->gameObject().AddComponent<engine::Animator>();
        animator->SetController(controller);
        rider = &go.AddComponent<BikerAnimationsController>();
        rider->maxTilt = 30.0f;
        rider->maxSteerRotation = 20.0f;
        rider->wheelRadius = 0.3f;
        bike = &go.AddComponent<BikeController>();
        bike->ApplyStatistics(racetest::TestStatistics());  // full slide at 40°
        go.SetActive(true);
    }

    // Euler angles may read back as 0 to 360; DeltaAngle folds them into a signed range, so 335
    // becomes the -25 that the cases expect.
    float Lean() const { return engine::Mathf::DeltaAngle(0.0f, body->localEulerAngles().z); }
    float Turn() const { return engine::Mathf::DeltaAngle(0.0f, head->localEulerAngles().y); }
};

TEST_F(BikerAnimationsControllerTest, FindsTheRiderPartsAndTheirStartAngles) {
    EXPECT_EQ(bike->bikeAnimations.get(), rider);
    EXPECT_EQ(rider->bikeController.get(), bike);
    EXPECT_EQ(rider->bikeTransform.get(), body);
    EXPECT_EQ(rider->steerTransform.get(), head);
    EXPECT_EQ(rider->frontWheel.get(), frontWheel);
    // The field is called backWheel, but the child found for it is named RearWheel.
    EXPECT_EQ(rider->backWheel.get(), rearWheel);
    EXPECT_EQ(rider->bikerAnimator.get(), animator);
    EXPECT_NEAR(rider->startTilt, 5.0f, 1e-3f);
    EXPECT_NEAR(rider->startSteer, 10.0f, 1e-3f);
    EXPECT_NEAR(Lean(), 5.0f, 1e-3f);  // the bike's first blend of 0
}

TEST_F(BikerAnimationsControllerTest, LeanAndTurnFollowTheBlendValue) {
    struct Case {
        float blend, lean, turn;
    };
    // The expected values follow lean = 5 - 30 · blend and turn = 10 - 20 · blend: for -0.25 that
    // is 5 + 7.5 = 12.5 and 10 + 5 = 15.
    for (const Case& c : {Case{0.0f, 5.0f, 10.0f}, Case{1.0f, -25.0f, -10.0f}, Case{-1.0f, 35.0f, 30.0f},
                          Case{0.5f, -10.0f, 0.0f}, Case{-0.25f, 12.5f, 15.0f}}) {
        SCOPED_TRACE(c.blend);
        rider->SetBlendValue(c.blend);
        EXPECT_NEAR(Lean(), c.lean, 1e-3f);
        EXPECT_NEAR(Turn(), c.turn, 1e-3f);
        // The animator takes the blend on a scale of 0 to 1, with 0.5 as upright: -1 becomes 0 and
        // -0.25 becomes 0.375.
        EXPECT_NEAR(animator->GetFloat("Blend"), c.blend * 0.5f + 0.5f, 1e-6f);
        EXPECT_NEAR(body->localEulerAngles().x, 0.0f, 1e-3f);  // only the lean axis moves
    }
}

TEST_F(BikerAnimationsControllerTest, RiderLeansIntoTheBikesSlideEachStep) {
    bike->SetEngineRunning(true);
    bike->SetVelocity({0.0f, 0.0f, 10.0f});  // straight along the heading
    // Velocity and heading agree, so there is no slide and the body keeps its start lean.
    racetest::RunSteps(world, 1);
    EXPECT_NEAR(Lean(), 5.0f, 0.05f);

    float leans[2];
    int i = 0;
    for (const float slideDegrees : {20.0f, -20.0f}) {
        const float rad = slideDegrees * engine::Mathf::Deg2Rad;
        // Turns the heading back to zero, so that the slide depends on the velocity alone,
        // whatever the step before did to the rotation.
        bike->transform().SetEulerAngles({});
        // A speed of 10 pointed 20° off the heading: about 3.42 sideways and 9.40 forward.
        bike->SetVelocity({10.0f * std::sin(rad), 0.0f, 10.0f * std::cos(rad)});
        racetest::RunSteps(world, 1);
        // The start lean is taken off, which leaves the part caused by the slide and lets the two
        // sides be compared by sign.
        leans[i++] = Lean() - 5.0f;
    }
    // 20° of 40° is half a slide: 15° of lean, in opposite directions for opposite slides.
    EXPECT_NEAR(std::fabs(leans[0]), 15.0f, 1.5f);
    EXPECT_NEAR(std::fabs(leans[1]), 15.0f, 1.5f);
    EXPECT_LT(leans[0] * leans[1], 0.0f);
}

TEST_F(BikerAnimationsControllerTest, WheelsRollWithTheSpeed) {
    bike->SetEnabled(false);  // keeps the velocity the test gives it
    bike->SetVelocity({0.0f, 0.0f, 15.0f});
    const engine::Quaternion start = frontWheel->localRotation();
    racetest::RunSteps(world, 1);
    // 15 / 0.3 = 50 rad/s: 57.3° per step of 0.02 s.
    EXPECT_NEAR(engine::Quaternion::Angle(start, frontWheel->localRotation()), 57.29578f, 0.05f);
    EXPECT_NEAR(engine::Quaternion::Angle(start, rearWheel->localRotation()), 57.29578f, 0.05f);
    // A rotation about x leaves the x axis in place, so this component stays 1 however far the
    // wheel has rolled.
    const engine::Vector3 axle = frontWheel->localRotation() * engine::Vector3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(axle.x, 1.0f, 1e-4f);  // about the local x axis

    racetest::RunSteps(world, 1);
    // Measured from the start, two steps give 2 · 57.29578. Quaternion::Angle reports at most 180,
    // so after a fourth step the 229.2° turned would read as 130.8.
    EXPECT_NEAR(engine::Quaternion::Angle(start, frontWheel->localRotation()), 114.59156f, 0.1f);

    bike->SetVelocity({});
    const engine::Quaternion still = rearWheel->localRotation();
    // At zero speed the wheels must hold the angle they reached, not return to the start.
    racetest::RunSteps(world, 3);
    EXPECT_LT(engine::Quaternion::Angle(still, rearWheel->localRotation()), 1e-3f);
}

TEST_F(BikerAnimationsControllerTest, ANewBikeModelHandsOverItsMovingParts) {
    // A bike skin puts a new model on: its wheels roll from then on, its handlebar turns; a
    // part the model lacks keeps the one in use.
    engine::Transform& model = engine::GameObject::Create("NewBike", &bike->transform()).transform();
    engine::Transform& newFront = engine::GameObject::Create("FrontWheel", &model).transform();
    engine::Transform& handlebar = engine::GameObject::Create("Handlebar", &model).transform();
    handlebar.SetLocalEulerAngles({0.0f, 4.0f, 0.0f});
    IBikeModelReceiver& receiver = *rider;
    // The handlebar's own 4° replaces the head's 10° as the start angle, so a full blend turns it
    // to 4 - 20 = -16°.
    receiver.SetBikeModelParts(&handlebar, &newFront, nullptr);
    EXPECT_EQ(rider->frontWheel.get(), &newFront);
    EXPECT_EQ(rider->backWheel.get(), rearWheel);
    EXPECT_EQ(rider->steerTransform.get(), &handlebar);
    EXPECT_NEAR(rider->startSteer, 4.0f, 1e-3f);
    rider->SetBlendValue(1.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, handlebar.localEulerAngles().y), 4.0f - 20.0f, 1e-3f);

    bike->SetEnabled(false);
    bike->SetVelocity({0.0f, 0.0f, 15.0f});
    const engine::Quaternion oldFront = frontWheel->localRotation();
    racetest::RunSteps(world, 1);
    // The new wheel was created without a rotation, so its angle from identity is the whole roll
    // of one step.
    EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::identity(), newFront.localRotation()), 57.29578f, 0.05f);
    EXPECT_LT(engine::Quaternion::Angle(oldFront, frontWheel->localRotation()), 1e-3f);  // the old one is left
}

}  // namespace
