// Small race fixtures shared by the distance, lap and track-rule tests: an oval track path laid
// out as the stadium builder does it, and bike-like objects with a real rigid body.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeController.h"
#include "game/stats/PlayerStatistics.h"
#include "game/bike/TrackWatch.h"

namespace race_test {

// Bends of `radius` and straights of 2 x `halfStraight` around the origin, laid out as the
// stadium builder lays out a track path: from the +z apex down the x = +radius straight
// (against the riding direction), round the -z bend and up the other straight. Its start and
// finish point (r = L/4) is (radius, 0, 0).
inline engine::PathCreator& OvalTrack(float radius = 10.0f, float halfStraight = 20.0f) {
    using engine::Vector3;
    const float r = radius, l = halfStraight;
    const float k = r * 4.0f * 0.41421354f / 3.0f;  // quarter-circle handle
    const float d = std::min(2.0f * l, k);          // handles on the straights
    const Vector3 a0{0, 0, l + r}, a3{r, 0, l}, a6{r, 0, -l}, a9{0, 0, -l - r}, a12{-r, 0, -l},
        a15{-r, 0, l};
    const Vector3 f{0, 0, 1}, b{0, 0, -1}, right{1, 0, 0}, left{-1, 0, 0};
    const std::vector<Vector3> points = {
        a0,  a0 + right * k, a3 + f * k,     a3,  a3 + b * d,    a6 + f * d,
        a6,  a6 + b * k,     a9 + right * k, a9,  a9 + left * k, a12 + b * k,
        a12, a12 + f * d,    a15 + b * d,    a15, a15 + f * k,   a0 + left * k,
    };
    engine::GameObject& go = engine::GameObject::Create("MainTrack");
    go.tag = "MainTrack";
    engine::PathCreator& creator = go.AddComponent<engine::PathCreator>();
    creator.SetBezierPath(engine::BezierPath::FromPoints(points, true));
    creator.SetVertexSpacing(0.25f);
    return creator;
}

// Statistics of a bike that keeps its velocity: no acceleration, no slide penalty, a cap of
// `topSpeed`.
inline PlayerStatistics SteadyStatistics(float topSpeed = 30.0f, float controll = 0.8f) {
    PlayerStatistics s;
    s.MaximalVelocity.Initialize(topSpeed);
    s.Controll.Initialize(controll);
    return s;
}

struct BikeOptions {
    engine::Vector3 position;
    engine::Vector3 velocity;
    int32_t motorID = -1;
    float controll = 0.8f;
    bool engineRunning = true;
};

// A bike as the templates build it: a rigid body without gravity, y and rotation frozen,
// on layer "Moto", with its collider on a child "Collider" (where BikeCollisionController
// goes), a BikeController facing +z and a TrackWatch.
inline BikeController& MakeBike(const std::string& name, const BikeOptions& o) {
    const int moto = engine::LayerMask::AddLayer("Moto");
    engine::GameObject& go = engine::GameObject::Create(name);
    go.layer = moto;
    go.transform().SetPosition(o.position);
    engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.constraints = engine::RigidbodyConstraints::FreezePositionY |
                       engine::RigidbodyConstraints::FreezeRotation;
    engine::GameObject& collider = engine::GameObject::Create("Collider", &go.transform());
    collider.layer = moto;
    collider.AddComponent<engine::BoxCollider>().size = {1.0f, 1.0f, 2.0f};
    BikeController& bike = go.AddComponent<BikeController>();
    go.AddComponent<TrackWatch>();
    bike.motorID = o.motorID;
    bike.ApplyStatistics(SteadyStatistics(30.0f, o.controll));
    bike.engineRunning = o.engineRunning;
    body.SetVelocity(o.velocity);
    return bike;
}

}  // namespace race_test
