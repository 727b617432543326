// A hand-made oval for the computer rider tests: the inside and outside equations of a track
// of centre radius `radius` and width `width` with straights of 2 × `halfStraight` along z, a
// racing line on the centre of the road laid out as the stadium builder lays paths out
// (distance falling in the riding direction), and computer-rider bikes of real physics.
#pragma once
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/opponents/BikeAI.h"
#include "game/bike/BikeController.h"
#include "game/bike/RaceLayers.h"
#include "game/core/StadiumEquation.h"
#include "game/scenery/PathPerfectAlign.h"

namespace opponents_test {

struct Oval {
    float radius = 18.0f;        // of the centre path's bends
    float halfStraight = 22.0f;  // half a straight
    float width = 10.0f;         // of the road

    StadiumEquation* inside = nullptr;
    StadiumEquation* outside = nullptr;
    engine::PathCreator* centre = nullptr;

    // Needs a World.
    void Build() {
        inside = &Equation("INSIDE_EQUATION", radius - width * 0.5f);
        outside = &Equation("OUSTIDE_EQUATION", radius + width * 0.5f);
        centre = &Line("MainTrack", 0.0f);
    }

    // A closed path `offset` units outwards of the centre path.
    engine::PathCreator& Line(const char* name, float offset) const {
        engine::GameObject& go = engine::GameObject::Create(name);
        auto& creator = go.AddComponent<engine::PathCreator>();
        auto& align = go.AddComponent<PathPerfectAlign>();
        align.radius = radius + offset;
        align.length = halfStraight;
        const auto points = align.OvalPoints(engine::Vector3::zero());
        creator.SetBezierPath(engine::BezierPath::FromPoints({points.begin(), points.end()}, true));
        return creator;
    }

    StadiumEquation& Equation(const char* name, float r) const {
        engine::GameObject& go = engine::GameObject::Create(name);
        auto& equation = go.AddComponent<StadiumEquation>();
        equation.radius = r;
        equation.length = 2.0f * halfStraight;
        equation.ResetBendCircleCenters();
        return equation;
    }

    // On the road: outside the infield and inside the outer edge.
    bool OnTrack(engine::Vector3 p) const {
        return inside->DistanceFromInside(p) <= 0.0f && outside->DistanceFromInside(p) >= 0.0f;
    }
};

// Anticlockwise laps seen from above, from the angle round the oval's centre: +1 per lap
// ridden in the race's direction, -1 per lap ridden the wrong way.
class LapCounter {
public:
    void Add(engine::Vector3 p) {
        const float angle = std::atan2(p.z, p.x);
        if (started_) {
            float step = angle - last_;
            if (step > kPi) step -= 2.0f * kPi;
            if (step < -kPi) step += 2.0f * kPi;
            total_ += step;
        }
        started_ = true;
        last_ = angle;
    }
    float laps() const { return total_ / (2.0f * kPi); }

private:
    static constexpr float kPi = 3.14159265f;
    bool started_ = false;
    float last_ = 0.0f;
    float total_ = 0.0f;
};

// Statistics of a race bike, close to the game's base values.
inline PlayerStatistics RiderStatistics() {
    PlayerStatistics s;
    s.MaximalVelocity.SetBaseValue(25.0f);
    s.Acceleration.SetBaseValue(10.0f);
    s.TurningRadius.SetBaseValue(90.0f);
    s.TurningResistance.SetBaseValue(1.0f);
    s.MaxVelocityDampeningAngle.SetBaseValue(60.0f);
    s.BoostAcceleration.SetBaseValue(6.0f);
    return s;
}

// A computer rider at `position` heading along +z (the lower straight's riding direction),
// steered along `line` by the oval's equations.
inline BikeAI& MakeRider(const Oval& oval, engine::PathCreator& line, engine::Vector3 position,
                         const char* name = "AIBike") {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.layer = RaceLayers::Moto();
    go.transform().SetPosition(position);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.constraints = engine::RigidbodyConstraints::FreezePositionY |
                       engine::RigidbodyConstraints::FreezeRotation;
    go.AddComponent<engine::BoxCollider>().size = {0.7f, 1.2f, 1.8f};
    BikeController& bike = go.AddComponent<BikeController>();
    bike.motorID = -1;
    bike.ApplyStatistics(RiderStatistics());
    go.AddComponent<BikeAI>();  // the component's own gains, not the racing tuning
    return BikeAI::SteerAsComputer(bike, oval.inside, oval.outside, &line, AIGameplayData{});
}

}  // namespace opponents_test
