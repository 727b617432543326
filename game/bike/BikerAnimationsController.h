// The rider's animation, on the bike's object: leans the bike model and turns the handlebar
// with the bike's slide, spins the wheels with its speed, and plays the flames of a boosted
// start. Rigid rider models without an animator work too: parts left unset when the component
// wakes are found by name among the object's descendants — "Body" leans, "Head" turns like the
// handlebar, "FrontWheel" and "RearWheel" roll. A new bike model (a bike skin) hands over its
// moving parts through SetBikeModelParts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Emitter.h"
#include "engine/ui/Animator.h"
#include "game/economy/IBikeModelReceiver.h"
#include "game/bike/IBikerAnimations.h"

class BikeController;

class BikerAnimationsController : public engine::Behaviour, public IBikerAnimations, public IBikeModelReceiver {
public:
    static constexpr float kRadiansToDegrees = 57.29578f;

    engine::Ref<engine::Animator> bikerAnimator;  // float parameter "Blend"; may be absent
    engine::Ref<engine::Transform> bikeTransform;   // leans about its local z
    engine::Ref<engine::Transform> steerTransform;  // turns about its local y
    engine::Ref<engine::ParticleSystem> fastStartParticles;
    float wheelRadius = 0.3f;  // world units
    engine::Ref<engine::Transform> frontWheel;
    engine::Ref<engine::Transform> backWheel;
    float maxTilt = 30.0f;           // degrees at full slide
    float maxSteerRotation = 20.0f;  // degrees at full slide
    engine::Ref<BikeController> bikeController;  // on this object
    float startTilt = 0.0f;   // the model's local z angle when woken
    float startSteer = 0.0f;  // the handlebar's local y angle when woken

    // b in -1 .. 1: "Blend" = b / 2 + 1/2, lean = startTilt - maxTilt b, turn = startSteer - maxSteerRotation b.
    void SetBlendValue(float blendValue) override;
    void PlayFlamesParticles() override;
    // Parts the new model lacks (null) keep the ones in use.
    void SetBikeModelParts(engine::Transform* steer, engine::Transform* front, engine::Transform* back) override;

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Vector3 tiltEuler_;   // the model's start angles; only z changes
    engine::Vector3 steerEuler_;  // the handlebar's; only y changes
};
