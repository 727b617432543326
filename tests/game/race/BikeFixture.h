// A real bike (Rigidbody with frozen height and rotation, a box collider on "Moto", a
// TrackSensor and a BikeController) and a real oval track road, for the race tests.
#pragma once
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/PathCreator.h"
#include "engine/paths/RoadMeshCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/OvalPath.h"
#include "engine/testing/World.h"
#include "game/bike/BikeController.h"
#include "game/bike/RaceLayers.h"
#include "game/bike/TrackSensor.h"

namespace racetest {

// Statistics for a bike test: top speed 30, acceleration 10, 90 degrees per second of turning,
// full slide cost at 40 degrees.
inline PlayerStatistics TestStatistics() {
    PlayerStatistics s;
    s.MaximalVelocity.SetBaseValue(30.0f);
    s.Acceleration.SetBaseValue(10.0f);
    s.TurningRadius.SetBaseValue(90.0f);
    s.TurningResistance.SetBaseValue(1.0f);
    s.MaxVelocityDampeningAngle.SetBaseValue(40.0f);
    s.BoostAcceleration.SetBaseValue(5.0f);
    return s;
}

inline BikeController& MakeBike(engine::Vector3 position = {}, const char* name = "Bike") {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.layer = RaceLayers::Moto();
    go.transform().SetPosition(position);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.constraints = engine::RigidbodyConstraints::FreezePositionY |
                       engine::RigidbodyConstraints::FreezeRotation;
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = {0.6f, 1.0f, 1.8f};
    go.AddComponent<TrackSensor>();
    BikeController& bike = go.AddComponent<BikeController>();
    bike.ApplyStatistics(TestStatistics());
    return bike;
}

// A closed oval path running clockwise seen from above (so its normals point inwards): bends
// of radius r around (0, 0, +-halfStraight), with a road of width `width` along it.
struct OvalTrack {
    float r = 30.0f;
    float halfStraight = 40.0f;
    float width = 10.0f;

    engine::RoadMeshCreator& Build() const {
        engine::GameObject& go = engine::GameObject::Create("MainTrack");
        go.tag = "MainTrack";
        auto& creator = go.AddComponent<engine::PathCreator>();
        creator.SetBezierPath(engine::testing::MakeOvalBezier(r, halfStraight));
        auto& road = go.AddComponent<engine::RoadMeshCreator>();
        road.roadWidth = width;
        road.autoUpdate = false;
        road.SetPathCreator(&creator);
        return road;
    }
};

inline long long FixedSteps(engine::testing::World& world) {
    return world.runtime().time().fixedStepCount;
}

// Runs frames until `steps` more physics steps have run (a frame of 1/60 s runs at most one).
inline void RunSteps(engine::testing::World& world, long long steps) {
    const long long until = FixedSteps(world) + steps;
    world.RunUntil([&] { return FixedSteps(world) >= until; }, 1e6);
}

}  // namespace racetest
