/*
 * Poses the bike model from a blend value and rolls its wheels from the bike's speed. Awake finds
 * the parts and stores their start angles, which SetBlendValue then uses as the rest pose, so it
 * has to run first. SetBikeModelParts swaps parts later and renews the handlebar's rest angle.
 */
#include "game/bike/BikerAnimationsController.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/bike/BikeController.h"

namespace {
// Searches depth first, so a match deep under the first child wins over a direct child further on.
// The starting object itself is not tested.
engine::Transform* FindDescendant(engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = *parent.GetChild(i);
        if (child.gameObject().name == name) return &child;
        if (engine::Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

void FindIfUnset(engine::Ref<engine::Transform>& part, engine::Transform& root, std::string_view name) {
    if (!part) part = FindDescendant(root, name);
}
}  // namespace

void BikerAnimationsController::Awake() {
    bikeController = GetComponent<BikeController>();
    if (!bikerAnimator) bikerAnimator = GetComponentInChildren<engine::Animator>(true);
    FindIfUnset(bikeTransform, transform(), "Body");
    FindIfUnset(steerTransform, transform(), "Head");
    FindIfUnset(frontWheel, transform(), "FrontWheel");
    FindIfUnset(backWheel, transform(), "RearWheel");
    if (bikeTransform) {
        tiltEuler_ = bikeTransform->localEulerAngles();
        startTilt = tiltEuler_.z;
    }
    if (steerTransform) {
        steerEuler_ = steerTransform->localEulerAngles();
        startSteer = steerEuler_.y;
    }
}

void BikerAnimationsController::SetBlendValue(float blendValue) {
    if (bikerAnimator) bikerAnimator->SetFloat("Blend", blendValue * 0.5f + 0.5f);
    if (bikeTransform) {
        // Built from the stored angles, not the current ones, so repeated calls do not add up.
        // With startTilt 0 and maxTilt 30, a value of 0.5 gives z = -15 and "Blend" 0.75.
        engine::Vector3 e = tiltEuler_;
        e.z = startTilt - maxTilt * blendValue;
        bikeTransform->SetLocalEulerAngles(e);
    }
    if (steerTransform) {
        engine::Vector3 e = steerEuler_;
        e.y = startSteer - maxSteerRotation * blendValue;
        steerTransform->SetLocalEulerAngles(e);
    }
}

void BikerAnimationsController::FixedUpdate() {
    if (!bikeController || wheelRadius <= 0.0f) return;
    const float speed = bikeController->Velocity().magnitude();
    // At speed 6 and radius 0.3 the wheel turns 20 radians per second, about 22.9 degrees in a
    // step of 0.02 s.
    const float degrees = engine::Time::deltaTime() * (speed / wheelRadius) * kRadiansToDegrees;
    for (engine::Transform* wheel : {frontWheel.get(), backWheel.get()})
        if (wheel) wheel->Rotate(engine::Vector3(degrees, 0.0f, 0.0f));
}

void BikerAnimationsController::SetBikeModelParts(engine::Transform* steer, engine::Transform* front,
                                                  engine::Transform* back) {
    if (steer) {
        steerTransform = steer;
        // The new part's angle at this moment becomes its rest angle, so it should be handed over
        // unturned.
        steerEuler_ = steer->localEulerAngles();
        startSteer = steerEuler_.y;
    }
    if (front) frontWheel = front;
    if (back) backWheel = back;
}

void BikerAnimationsController::PlayFlamesParticles() {
    if (fastStartParticles) fastStartParticles->Play();
}
