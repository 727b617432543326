/*
 * Steers a bike by script, one decision per physics step. The step reads the bike's position and
 * heading, turns them into left, right or nothing, and writes that to the bike controller. The
 * decision itself is const and depends only on its arguments, the two stadium equations and the
 * tuning fields; without the inside equation nothing is pressed. The start boost is separate,
 * driven by the race start event while the component is enabled.
 */
#include "content/sim/SimplePlayerModel.h"

#include "engine/core/GameObject.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeController.h"
#include "game/core/StadiumEquation.h"

namespace content {

void SimplePlayerModel::OnEnable() {
    bike_ = GetComponent<BikeController>();
    // Kept in a field so that OnDisable removes the same delegate that was added here.
    startHandler_ = engine::Delegate<void()>::Bind<&SimplePlayerModel::OnRaceStart>(this);
    GameObservers::OnRaceStart() += startHandler_;
}

void SimplePlayerModel::OnDisable() { GameObservers::OnRaceStart().Remove(startHandler_); }

void SimplePlayerModel::OnRaceStart() {
    // The comparison is strict, so a chance of 0 never boosts, and neither does the default roll
    // of 1 with a chance up to 1.
    if (BikeController* bike = bike_.get(); bike && startRoll < perfectStartChance) bike->ApplyBoost();
}

bool SimplePlayerModel::HoldsLeft(engine::Vector3 position) const {
    const StadiumEquation* inside = insideEquation.get();
    if (!inside) return false;
    const StadiumPartProgress part = inside->GetStadiumPartProgress(position);
    if (!part.IsBend()) return false;
    const float out = -inside->DistanceFromInside(position);  // world units out from the infield
    const StadiumEquation* outside = outsideEquation.get();
    // Distance out from the infield plus distance left to the outer edge gives the road's width at
    // this spot.
    const float width = outside ? out + outside->DistanceFromInside(position) : 0.0f;
    // With the defaults and a width of 10, a bike 7.5 out holds until 0.85 + 0.02 * (7.5 - 5.5) =
    // 0.89, one 3.5 out until 0.81.
    return part.progress < releaseProgress + releasePerUnit * (out - releaseAcross * width);
}

SimplePlayerModel::Steer SimplePlayerModel::Steering(engine::Vector3 position, engine::Vector3 forward) const {
    const StadiumEquation* inside = insideEquation.get();
    if (!inside) return Steer::None;
    const StadiumPartProgress part = inside->GetStadiumPartProgress(position);
    if (part.IsBend()) return HoldsLeft(position) ? Steer::Left : Steer::None;
    // The lower straight runs towards +z on the +x side and ends at the right bend's start; the
    // upper one runs back on the -x side.
    const bool lower = part.stadiumPart == StadiumPart::LowerStraight;
    const engine::Vector3 end = lower ? inside->GetPositionOfRightBendAtDistance(0.0f, 0.0f)
                                      : inside->GetPositionOfLeftBendAtDistance(0.0f, 0.0f);
    const StadiumEquation* outside = outsideEquation.get();
    const float width = outside ? outside->radius - inside->radius : 1.0f;
    const engine::Vector3 target = end + engine::Vector3(lower ? 1.0f : -1.0f, 0.0f, 0.0f) * (straightLane * width);
    engine::Vector3 aim = target - position;
    // Height is dropped from both vectors so that the angle is pure heading.
    aim.y = 0.0f;
    forward.y = 0.0f;
    const float angle = engine::Vector3::SignedAngle(forward, aim, engine::Vector3::up());
    if (angle > straightTolerance) return Steer::Right;
    if (angle < -straightTolerance) return Steer::Left;
    return Steer::None;
}

void SimplePlayerModel::FixedUpdate() {
    BikeController* bike = bike_.get();
    if (!bike) return;
    const Steer steer = Steering(transform().position(), transform().forward());
    // Both sides are written every step, so Steer::None releases an earlier press.
    bike->SetLeftSteer(steer == Steer::Left);
    bike->SetRightSteer(steer == Steer::Right);
}

}  // namespace content
