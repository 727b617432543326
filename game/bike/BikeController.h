// One bike of a race, the player's or a computer rider's. Each physics step it turns while a
// steering input is held, pushes along its heading and caps its speed; the velocity keeps its
// direction while the bike turns, so the bike slides, and sliding costs top speed. With the
// engine off it coasts (0.97 of its velocity per step). It owns the rider's statistics.
//
// The bike's object carries a Rigidbody (no gravity, y position and all rotation frozen: the
// heading is set by code), its colliders on layer "Moto", a TrackSensor and this controller.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/InterfaceRef.h"
#include "game/core/PlayerSkills.h"
#include "game/bike/IBikeAudio.h"
#include "game/bike/IBikerAnimations.h"
#include "game/bike/IInputReceiver.h"
#include "game/stats/PlayerStatistics.h"
#include "game/bike/TrackSensor.h"

class StadiumEquation;
class SteeringAssist;
class Tachometer;
class TrackWatch;

namespace engine {
class PathCreator;
}

class BikeController : public engine::Behaviour, public IInputReceiver {
public:
    static constexpr float kCoastingFactor = 0.97f;     // of the velocity per step, engine off
    static constexpr float kLimitRisePerSecond = 6.0f;  // speed cap smoothing, units/s per s
    static constexpr float kLimitFallPerSecond = 10.0f;
    static constexpr float kFreeSlideDegrees = 10.0f;  // slides up to this cost nothing

    float optionalBoost = 0.0f;  // extra acceleration of a good start, units/s²
    int32_t motorID = 1;         // 1 a player on this device, -1 a computer rider
    int32_t participantID = 0;   // index among the race's participants
    bool engineRunning = false;
    bool leftSteer = false;
    bool rightSteer = false;
    float velocityLimit = 0.0f;                     // the speed cap in force, units/s
    float velocityLimitTarget = 0.0f;               // what velocityLimit moves towards
    InterfaceRef<IBikerAnimations> bikeAnimations;  // on this object; may be absent
    InterfaceRef<IBikeAudio> bikeAudio;             // in the children; may be absent
    engine::Ref<TrackSensor> trackSensor;           // on this object
    // When set, asked before every turn; a turn it holds back is skipped for that step.
    engine::Ref<SteeringAssist> steeringAssist;

    bool IsLocalPlayer() const { return motorID == 1; }
    int32_t ParticipantID() const { return participantID; }
    engine::Rigidbody* RigidBody() const { return _rigidBody.get(); }
    engine::Vector3 Velocity() const;
    void SetVelocity(engine::Vector3 v);
    float MaximumVel() const { return _playerStatistics.MaximalVelocity.Value(); }
    bool EngineRunning() const { return engineRunning; }
    void SetEngineRunning(bool running) { engineRunning = running; }

    // The bike's distance and lap tracker, found on this object when the bike wakes.
    TrackWatch* GetTrackWatch() const { return trackWatch_.get(); }
    void SetTrackWatch(TrackWatch* watch);

    // The bike's own statistics; rules add their modifiers here.
    PlayerStatistics& GetPlayerStatistics() { return _playerStatistics; }
    const PlayerStatistics& GetPlayerStatistics() const { return _playerStatistics; }
    void SetPlayerStatistics(PlayerStatistics statistics) {
        _playerStatistics = std::move(statistics);
    }

    // motorID 1 and the participant index; dresses the bike in the player's worn skins, then
    // ReloadPlayerStatistics().
    void InitializeAsPlayer(int32_t index);
    // Statistics from the base statistics, the player's saved skills (completed and so changed
    // in the save in memory) and the skill tables; the cap starts at MaximalVelocity and the
    // main camera takes ViewRange as its field of view.
    void ReloadPlayerStatistics();
    // As ReloadPlayerStatistics with a computer rider's skills, leaving the camera alone.
    void SetPlayerStatistics(PlayerSkills& skills);
    // Takes a statistics record and starts the cap at its MaximalVelocity.
    void ApplyStatistics(PlayerStatistics statistics);

    // Starts the bike's TrackWatch on the track path and returns it (nullptr without one).
    TrackWatch* InitializeTrackWatch(engine::PathCreator& pathCreator);
    void InitializeAudio(Tachometer& tachometer);
    void ToggleEngine() { engineRunning = !engineRunning; }
    void SetLeftSteer(bool state) { leftSteer = state; }
    void SetRightSteer(bool state) { rightSteer = state; }
    void SetInput(ControllDirection direction, bool state) override;
    // optionalBoost = BoostAcceleration until the bike first reaches its cap; flames and sound.
    void ApplyBoost();
    // Multiplies the velocity by `reducionValue` at once (bike collisions).
    void InstantlyReduceSpeed(float reducionValue);

    // The speed cap for a velocity and heading: |track factor x slide factor x MaximalVelocity|.
    float LimitMaxVelocity(engine::Vector3 velocity, const engine::Transform& bikeTransform) const;
    // The slide factor: |1 - TurningResistance x max(angle - 10, 0) / MaxVelocityDampeningAngle|,
    // the angle in degrees between velocity and heading; 1 while MaxVelocityDampeningAngle is 0.
    float GetLimitTarget(engine::Vector3 velocity, engine::Vector3 forward) const;
    // Moves the cap towards its target: up by 6 x dt, down by 10 x dt, not clamped at it.
    static float SmoothLimitedVelocity(float limit, float target, float dt);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void AdjustModelAnimations(engine::Vector3 velocity, engine::Vector3 forward);

    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<TrackWatch> trackWatch_;
    PlayerStatistics _playerStatistics;
    bool animationsReset_ = false;
};
