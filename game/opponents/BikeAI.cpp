/*
 * Steers a computer bike by holding or releasing its left and right controls. Each FixedUpdate
 * measures the angle from the velocity to a target point on the path, feeds its size to the PID
 * controller and steers only when the output exceeds a threshold; the angle's sign picks the side.
 * SteerAsComputer finds or adds the component and fills in its data, and InitializeAsAI wraps that
 * with the bike's ids, outfit and statistics.
 */
#include "game/opponents/BikeAI.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameObservers.h"
#include "game/opponents/AIPathsManager.h"
#include "game/bike/BikeController.h"
#include "game/economy/DriverSkinsController.h"

void BikeAI::Awake() {
    bikeControls = GetComponent<BikeController>();
    GameObservers::OnRaceStart() += engine::Delegate<void()>::Bind<&BikeAI::OnRaceStart>(this);
}

void BikeAI::OnDestroy() {
    // Has to name the same method and object as in Awake; otherwise the event would keep calling a
    // destroyed component.
    GameObservers::OnRaceStart() -= engine::Delegate<void()>::Bind<&BikeAI::OnRaceStart>(this);
}

void BikeAI::UseRacingTuning() {
    pid.Kp = kRacingKp;
    pid.Ki = kRacingKi;
    pid.Kd = kRacingKd;
    steer = kRacingSteer;
}

void BikeAI::SetPathCreator(engine::PathCreator* path) {
    pathCreator = path;
}

void BikeAI::SetAIPath() {
    AIPathsManager* manager = engine::FindObjectOfType<AIPathsManager>();
    if (!manager) return;
    AIPath* line = manager->FindPath(aiGameplayData.aiData.aiID);
    // Without a manager or a usable line the current path is kept, which in SteerAsComputer is the
    // one passed in.
    if (line && line->Path()) SetPathCreator(line->Path());
}

void BikeAI::SteerLeft() {
    if (!bikeControls) return;
    // One side is set and the other cleared together, so both are never left held when the
    // direction flips.
    bikeControls->SetLeftSteer(true);
    bikeControls->SetRightSteer(false);
}

void BikeAI::SteerRight() {
    if (!bikeControls) return;
    bikeControls->SetRightSteer(true);
    bikeControls->SetLeftSteer(false);
}

void BikeAI::SteerRelease() {
    if (!bikeControls) return;
    bikeControls->SetLeftSteer(false);
    bikeControls->SetRightSteer(false);
}

void BikeAI::SteeringBasedOnAngle(float previous, float angle) {
    if (angle < 0.0f) {
        // Lets go once the angle is closing fast enough. With angleRange 2, a change from -15 to
        // -10 releases, while -11 to -10 keeps steering left. An angle of exactly 0 leaves the
        // controls as they are.
        if (previous < angle - angleRange)
            SteerRelease();
        else
            SteerLeft();
    } else if (angle > 0.0f) {
        if (previous > angle + angleRange)
            SteerRelease();
        else
            SteerRight();
    }
}

engine::Vector3 BikeAI::TargetPoint(engine::Vector3 position, engine::Vector3 velocity) const {
    const engine::PathCreator* creator = pathCreator.get();
    const StadiumEquation* inside = insideStadiumEquation.get();
    // With nothing to follow, the bike's own position is returned, which makes the aim vector
    // zero.
    if (!creator || !inside) return position;
    const engine::VertexPath& line = creator->path();

    // The stadium part is chosen by where the velocity leads, not by where the bike is, so the aim
    // moves on to the bend before the straight ends.
    const engine::Vector3 ahead = position + velocity;
    const StadiumPartProgress part = inside->GetStadiumPartProgress(ahead);
    if (part.IsLowerStraight())
        return line.GetClosestPointOnPath(inside->GetPositionOfRightBendAtDistance(0.0f, 0.0f));
    if (part.IsUpperStraight())
        return line.GetClosestPointOnPath(inside->GetPositionOfLeftBendAtDistance(0.0f, 0.0f));
    // Distance falls in the riding direction: the look-ahead is subtracted.
    const float d = line.GetClosestDistanceAlongPath(position);
    // The look-ahead grows with the square root of speed: 8 units at speed 16, 12 at speed 36. It
    // is measured from the bike's present position, not from the point ahead.
    return line.GetPointAtDistance(d - 2.0f * std::sqrt(velocity.magnitude()));
}

float BikeAI::AngleToTarget(engine::Vector3 position, engine::Vector3 velocity) const {
    const engine::Vector3 aim = TargetPoint(position, velocity) - position;
    // Measured around the up axis; FixedUpdate takes a positive angle as a target to the right.
    return engine::Vector3::SignedAngle(velocity, aim, engine::Vector3::up());
}

void BikeAI::FixedUpdate() {
    BikeController* bike = bikeControls.get();
    if (!bike) return;
    const engine::Vector3 position = transform().position();
    const engine::Vector3 velocity = bike->Velocity();
    const float angle = AngleToTarget(position, velocity);
    lastAngle = angle;
    // Only the size goes in, scaled to 0..1: both 90 and -90 degrees give 0.5. The side is decided
    // afterwards from the sign.
    const float out = pid.Update(std::fabs(angle / 180.0f), engine::Time::deltaTime());
    if (out > steer) {
        if (angle > 0.0f)
            SteerRight();
        else
            SteerLeft();
    } else {
        SteerRelease();
    }
}

void BikeAI::OnRaceStart() {
    const float r = engine::Random::value();
    // A chance of 0.35 boosts on a draw of 0.2 but not on 0.6. The strict comparison means a
    // chance of 0 never boosts, even on a draw of 0.
    if (aiGameplayData.aiData.boostChance > r && bikeControls) bikeControls->ApplyBoost();
}

void BikeAI::InitializeAsAI(BikeController& bike, StadiumEquation* insideEquation,
                            StadiumEquation* outsideEquation, engine::PathCreator* pathCreator,
                            const AIGameplayData& gameplayData, int32_t index) {
    bike.motorID = -1;
    bike.participantID = index;
    if (auto* skins = bike.GetComponentInChildren<DriverSkinsController>(true))
        skins->EquipParticipantSkin(gameplayData.skinData);
    SteerAsComputer(bike, insideEquation, outsideEquation, pathCreator, gameplayData);
    PlayerSkills skills = gameplayData.aiData.AiSkills();
    bike.SetPlayerStatistics(skills);
}

BikeAI& BikeAI::SteerAsComputer(BikeController& bike, StadiumEquation* insideEquation,
                                StadiumEquation* outsideEquation, engine::PathCreator* pathCreator,
                                const AIGameplayData& gameplayData) {
    BikeAI* ai = bike.GetComponent<BikeAI>();
    if (!ai) {
        ai = &bike.gameObject().AddComponent<BikeAI>();
        // Only a newly added component gets the racing tuning; one already on the bike keeps its
        // own values.
        ai->UseRacingTuning();
    }
    ai->insideStadiumEquation = insideEquation;
    ai->outsideStadiumEquation = outsideEquation;
    ai->SetPathCreator(pathCreator);
    ai->SetAIGameplayData(gameplayData);
    // Comes last because it looks the line up by the aiID stored just above and may replace the
    // path set before it.
    ai->SetAIPath();
    return *ai;
}
