// The race camera: each physics step it sits at the followed bike's position plus `offset`
// (world axes, it never turns) and shakes after the local player's bike contacts. A contact
// sets the shake to full at its own strength; the shake dies out linearly over shakeLength.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class BikeController;

class CameraFollowing : public engine::Behaviour {
public:
    static constexpr float shakeTune = 0.05f;  // contact strength to amplitude

    engine::Ref<engine::Transform> toFollow;
    engine::Vector3 offset;
    float shakeStengthMultiplier = 1.0f;
    float frequency = 10.0f;    // noise speed, per second of game time
    float exponent = 1.0f;      // shape of the amplitude
    float shakeLength = 1.0f;   // seconds for a shake to die out
    float shakeStrength = 0.0f;
    float shakePercent = 0.0f;  // 1 right after a contact, down to 0

    // Only the local player's bike (motorID 1) shakes the camera.
    void OnBikeCollision(BikeController& bike, float collisionStrength);
    // The shake displacement now, each axis in -a .. a with a = (strength × percent)^exponent.
    engine::Vector3 ShakeOffset() const;
    float ShakeAmplitude() const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};
