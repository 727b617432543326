/*
 * Moves the camera with its target and adds a noise-driven shake. While the component is enabled,
 * the collision event sets the strength and percentage that FixedUpdate turns into an offset and
 * then lets decay.
 */
#include "game/race/CameraFollowing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeController.h"

namespace {
// OnEnable and OnDisable both build their handler here, so the one removed names the same method
// and camera as the one added.
auto CollisionHandler(CameraFollowing* camera) {
    return engine::Delegate<void(BikeController&, float)>::Bind<&CameraFollowing::OnBikeCollision>(camera);
}
}  // namespace

void CameraFollowing::OnEnable() { GameObservers::OnBikeCollision() += CollisionHandler(this); }

void CameraFollowing::OnDisable() { GameObservers::OnBikeCollision() -= CollisionHandler(this); }

void CameraFollowing::OnBikeCollision(BikeController& bike, float collisionStrength) {
    if (bike.motorID != 1 || AccessibilitySettings::ReduceMotion()) return;
    shakePercent = 1.0f;
    shakeStrength = shakeStengthMultiplier * collisionStrength * shakeTune;
}

float CameraFollowing::ShakeAmplitude() const { return std::pow(shakeStrength * shakePercent, exponent); }

engine::Vector3 CameraFollowing::ShakeOffset() const {
    const float t = engine::Time::time() * frequency;
    const float a = ShakeAmplitude();
    // Maps noise of about 0..1 to -a..a; a separate noise row per axis keeps the three from moving
    // in step.
    auto axis = [&](float i) { return (2.0f * engine::Mathf::PerlinNoise(i, t) - 1.0f) * a; };
    return {axis(0.0f), axis(1.0f), axis(2.0f)};
}

void CameraFollowing::FixedUpdate() {
    if (toFollow) transform().SetPosition(toFollow->position() + offset + ShakeOffset());
    const float step = engine::Time::deltaTime();
    // A shakeLength of zero ends the shake at once instead of dividing by zero.
    shakePercent = shakeLength > 0.0f ? std::max(0.0f, shakePercent - step / shakeLength) : 0.0f;
}
