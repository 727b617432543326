/*
 * Moves one bike by turning its transform and rewriting its Rigidbody's velocity in the physics
 * step. Awake gathers the components the other methods use, and a statistics record has to be in
 * place before the numbers in FixedUpdate mean anything. The input setters and ApplyBoost leave
 * flags and an extra acceleration behind, which FixedUpdate picks up while the engine runs. The
 * step then turns, pushes, moves the cap, limits the speed, leans the model and ends the boost, in
 * that order, because the later stages build on the earlier ones.
 */
#include "game/bike/BikeController.h"
#include "game/bike/SteeringAssist.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/services/UserPreferences.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/bike/CaluclateCurrentPlayerStatistics.h"
#include "game/stats/PlayerBaseStatisticsManager.h"
#include "game/core/StadiumEquation.h"
#include "game/bike/TrackWatch.h"

using engine::Vector3;

void BikeController::Awake() {
    _rigidBody = GetComponent<engine::Rigidbody>();
    _transform = &transform();
    trackSensor = GetComponent<TrackSensor>();
    trackWatch_ = GetComponent<TrackWatch>();
    bikeAnimations = GetComponent<IBikerAnimations>();
    bikeAudio = GetComponentInChildren<IBikeAudio>(true);
}

void BikeController::OnEnable() {
    // The lean is reset on the first enable only, so switching the bike off and on again keeps its
    // current pose.
    if (animationsReset_) return;
    animationsReset_ = true;
    if (IBikerAnimations* animations = bikeAnimations.get()) animations->SetBlendValue(0.0f);
}

Vector3 BikeController::Velocity() const {
    return _rigidBody ? _rigidBody->velocity() : Vector3::zero();
}

void BikeController::SetVelocity(Vector3 v) {
    if (_rigidBody) _rigidBody->SetVelocity(v);
}

void BikeController::InitializeAsPlayer(int32_t index) {
    motorID = 1;
    participantID = index;
    if (auto* skins = GetComponentInChildren<DriverSkinsController>(true))
        skins->EquipPlayerSkinSet();
    ReloadPlayerStatistics();
}

void BikeController::SetTrackWatch(TrackWatch* watch) {
    trackWatch_ = watch;
}

TrackWatch* BikeController::InitializeTrackWatch(engine::PathCreator& pathCreator) {
    TrackWatch* watch = trackWatch_.get();
    if (watch) watch->Initialize(pathCreator);
    return watch;
}

namespace {

// Takes the skills by mutable reference because the calculation may complete them in place. A
// missing manager is replaced by an empty record, so a scene without them still gets statistics.
PlayerStatistics RiderStatistics(PlayerSkills& skills) {
    static const PlayerStatistics kNone;
    auto* base = PlayerBaseStatisticsManager::instance();
    auto* tables = SkillsInfoManager::instance();
    static const SkillsInfo kNoTables;
    return CaluclateCurrentPlayerStatistics().Calculate(
        base ? base->GetStatistics() : kNone, skills, tables ? tables->GetSkillsInfo() : kNoTables);
}

}  // namespace

void BikeController::ReloadPlayerStatistics() {
    UserPreferences* prefs = UserPreferences::instance();
    // A fresh local record, so whatever the calculation fills in is dropped afterwards and cannot
    // reach a later call.
    PlayerSkills none;
    ApplyStatistics(RiderStatistics(prefs ? prefs->playerData.playerSkills : none));
    if (engine::Camera* camera = engine::Camera::main())
        camera->fieldOfView = _playerStatistics.ViewRange.Value();
}

void BikeController::SetPlayerStatistics(PlayerSkills& skills) {
    ApplyStatistics(RiderStatistics(skills));
}

void BikeController::ApplyStatistics(PlayerStatistics statistics) {
    _playerStatistics = std::move(statistics);
    // Sets the cap directly instead of letting it climb at 6 units/s per second: from 0, a maximum
    // of 30 would take 5 s to reach.
    velocityLimit = _playerStatistics.MaximalVelocity.Value();
    velocityLimitTarget = velocityLimit;
}

void BikeController::InitializeAudio(Tachometer& tachometer) {
    if (IBikeAudio* audio = bikeAudio.get()) audio->SetTachometer(&tachometer);
}

void BikeController::SetInput(ControllDirection direction, bool state) {
    if (direction == ControllDirection::Right)
        rightSteer = state;
    else if (direction == ControllDirection::Left)
        leftSteer = state;
}

void BikeController::ApplyBoost() {
    optionalBoost = _playerStatistics.BoostAcceleration.Value();
    if (IBikerAnimations* animations = bikeAnimations.get()) animations->PlayFlamesParticles();
    if (IBikeAudio* audio = bikeAudio.get()) audio->PlayBoostAudio();
}

void BikeController::InstantlyReduceSpeed(float reducionValue) {
    SetVelocity(Velocity() * reducionValue);
}

float BikeController::GetLimitTarget(Vector3 velocity, Vector3 forward) const {
    const float dampening = _playerStatistics.MaxVelocityDampeningAngle.Value();
    if (dampening == 0.0f) return 1.0f;
    // With a resistance of 0.5 and a dampening angle of 90, a slide of 46 degrees counts as 36,
    // and 1 - 0.5 x 36 / 90 leaves a factor of 0.8.
    const float slide = std::max(Vector3::Angle(velocity, forward) - kFreeSlideDegrees, 0.0f);
    return std::fabs(1.0f - _playerStatistics.TurningResistance.Value() * slide / dampening);
}

float BikeController::LimitMaxVelocity(Vector3 velocity,
                                       const engine::Transform& bikeTransform) const {
    const float slideFactor = GetLimitTarget(velocity, bikeTransform.forward());
    const float trackFactor =
        trackSensor ? trackSensor->GetTrackProgress(bikeTransform.position()) : 1.0f;
    return std::fabs(trackFactor * slideFactor * _playerStatistics.MaximalVelocity.Value());
}

float BikeController::SmoothLimitedVelocity(float limit, float target, float dt) {
    // Since the step is not clamped, the cap hovers around its target. With dt 0.02 and a target
    // of 20, it goes 19.95, 20.07, 19.87, 19.99.
    if (limit < target) return limit + kLimitRisePerSecond * dt;
    if (limit > target) return limit - kLimitFallPerSecond * dt;
    return limit;
}

void BikeController::AdjustModelAnimations(Vector3 velocity, Vector3 forward) {
    IBikerAnimations* animations = bikeAnimations.get();
    if (!animations) return;
    const float dampening = _playerStatistics.MaxVelocityDampeningAngle.Value();
    // The sign tells the side of the slide. Unlike the speed cap, the lean has no free 10 degrees
    // and starts with the slightest slide.
    const float angle = Vector3::SignedAngle(velocity, forward, Vector3::up());
    animations->SetBlendValue(
        dampening != 0.0f ? engine::Mathf::Clamp(angle / dampening, -1.0f, 1.0f) : 0.0f);
}

void BikeController::FixedUpdate() {
    engine::Rigidbody* body = _rigidBody.get();
    engine::Transform* bike = _transform.get();
    if (!body || !bike) return;

    // 1. Engine off: coast, nothing else.
    if (!engineRunning) {
        // The factor applies per step and ignores dt, so coasting depends on the physics rate: 50
        // steps leave about 22% of the velocity. Steering, cap and boost stay as they are
        // meanwhile.
        body->SetVelocity(body->velocity() * kCoastingFactor);
        return;
    }
    const float dt = engine::Time::deltaTime();

    // 2. Steering about the up axis; right wins when both are held.
    if (rightSteer || leftSteer) {
        // TurningRadius acts as a turning rate here: 90 with a step of 0.02 s adds 1.8 to the y
        // angle.
        const float turn = _playerStatistics.TurningRadius.Value() * dt * (rightSteer ? 1.0f : -1.0f);
        SteeringAssist* assist = steeringAssist.get();
        if (!assist || !assist->ReleasesTurn(*this, turn)) {
            Vector3 euler = bike->eulerAngles();
            euler.y += turn;
            bike->SetEulerAngles(euler);
        }
    }
    const Vector3 forward = bike->forward();

    // 3. Push along the new heading; the velocity itself is not turned.
    Vector3 velocity = body->velocity();
    velocity += forward * (_playerStatistics.Acceleration.Value() + optionalBoost) * dt;

    // 4.-6. Cap target, smoothed cap, cap.
    velocityLimitTarget = LimitMaxVelocity(velocity, *bike);
    velocityLimit = SmoothLimitedVelocity(velocityLimit, velocityLimitTarget, dt);
    const float speed = velocity.magnitude();
    // Scaling keeps the direction of the slide: at speed 25 under a cap of 20 the vector is
    // multiplied by 0.8. The test against zero protects the division.
    if (speed > velocityLimit && speed > 0.0f) velocity = velocity * (velocityLimit / speed);
    body->SetVelocity(velocity);

    // 7. Rider lean.
    AdjustModelAnimations(velocity, forward);

    // 8. The boost ends when the bike first reaches its cap.
    if (velocity.magnitude() >= velocityLimit) optionalBoost = 0.0f;
}
