// The computer rider's steering: in every physics step it aims at a point on its racing line,
// feeds the size of the angle between the bike's motion and that point to its PIDController
// and holds left, right or nothing on the BikeController beside it. The bike drives itself
// forward; there is no throttle or brake. At the race start it may fire the start boost with
// its bot's chance.
//
// Spawning (BikeAI::InitializeAsAI) sets, in order: the two equations, the path (the main
// track path), the gameplay data, then calls SetAIPath() to take the bot's line from the
// scene's AIPathsManager.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/paths/PathCreator.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/PIDController.h"
#include "game/core/StadiumEquation.h"

class BikeController;

class BikeAI : public engine::Behaviour {
public:
    engine::Ref<StadiumEquation> insideStadiumEquation;   // parts of the oval, straight ends
    engine::Ref<StadiumEquation> outsideStadiumEquation;  // stored only
    bool newSteering = false;                             // not read
    float angleRange = 0.1f;        // degrees of tolerance of SteeringBasedOnAngle
    float steerRefreshRate = 0.1f;  // not read
    float steer = 0.01f;            // the rider steers while the controller output is above it
    PIDController pid;
    float previousAngle = 0.0f;  // not read

    BikeController* GetBikeController() const { return bikeControls.get(); }
    // The racing line followed; nullptr before spawning.
    engine::PathCreator* GetPathCreator() const { return pathCreator.get(); }
    // Follows that path from the next step on. The sampled line is read from it in every step
    // (the path component rebuilds it only after a change), so it is never stale.
    void SetPathCreator(engine::PathCreator* path);
    const AIGameplayData& GetAIGameplayData() const { return aiGameplayData; }
    void SetAIGameplayData(const AIGameplayData& data) { aiGameplayData = data; }

    // The gains and threshold the game's computer riders race with, set by the AI bike
    // template (the component's own defaults are the plain controller's). No integral term:
    // the integral only ever grows, and any weight on it soon holds one direction for good,
    // weaving on the straights. The proportional to derivative ratio lets go as soon as the
    // motion swings towards the target, so the bends are ridden on left alone. Measured with
    // the base statistics (top speed 22, turning 69 degrees/s, acceleration 100) and the
    // roster's skills: no disqualification in 600 races of 4 laps over the four stadiums.
    static constexpr float kRacingKp = 0.5f;
    static constexpr float kRacingKi = 0.0f;
    static constexpr float kRacingKd = 0.4f;
    static constexpr float kRacingSteer = 0.01f;
    void UseRacingTuning();

    // Takes the bot's racing line from the scene's AIPathsManager; without a manager or a
    // line the path given at spawn stays.
    void SetAIPath();

    // The one way a bike becomes a computer rider: motorID -1 and the participant index; the
    // bike dressed in the bot's skins (bike, body, head, trace); SteerAsComputer with the bot;
    // then the bot's statistics. Lives here, not on BikeController, because a bike knows
    // nothing of the computer rider that steers it.
    static void InitializeAsAI(BikeController& bike, StadiumEquation* insideEquation,
                               StadiumEquation* outsideEquation, engine::PathCreator* pathCreator,
                               const AIGameplayData& gameplayData, int32_t index);
    // The steering part of it, which the autopilot shares on a player's bike (whose owner,
    // skins and statistics stay): the BikeAI on the bike's object (added with the racing
    // tuning when the bike has none) is handed the equations, the track path and the rider,
    // and takes the rider's racing line.
    static BikeAI& SteerAsComputer(BikeController& bike, StadiumEquation* insideEquation,
                                   StadiumEquation* outsideEquation,
                                   engine::PathCreator* pathCreator,
                                   const AIGameplayData& gameplayData);

    void SteerLeft();
    void SteerRight();
    void SteerRelease();
    // A rule the step does not use: below zero, release when previousAngle < angle - angleRange,
    // else left; above zero, release when previousAngle > angle + angleRange, else right; at
    // zero the flags stay.
    void SteeringBasedOnAngle(float previousAngle, float angle);

    // Where a bike at `position` moving at `velocity` (units per second) aims: on a straight
    // (judged one second ahead) the path point nearest to the straight's end on the inside
    // equation, in a bend the path point 2·sqrt(|v|) ahead of the bike's own. The bike itself
    // when there is no path or no inside equation.
    engine::Vector3 TargetPoint(engine::Vector3 position, engine::Vector3 velocity) const;
    // The signed angle in degrees from `velocity` to the target, negative when the target is
    // to the left; 0 for a bike at rest.
    float AngleToTarget(engine::Vector3 position, engine::Vector3 velocity) const;

    // The last step's angle (degrees) and controller output, for tools and tests.
    float LastAngle() const { return lastAngle; }
    float LastOutput() const { return pid.value; }

    // Draws r from [0, 1] and fires the bike's start boost when boostChance > r.
    void OnRaceStart();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::PathCreator> pathCreator;
    AIGameplayData aiGameplayData;
    engine::Ref<BikeController> bikeControls;
    float lastAngle = 0.0f;
};
