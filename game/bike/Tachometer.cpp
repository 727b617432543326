/*
 * Moves the needle once per physics step, either up through ApplyRotationSpeed or down in
 * FixedUpdate. rotationSpeedApplied links the two, so a step with throttle has no fall.
 */
#include "game/bike/Tachometer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void Tachometer::Initialize(const PlayerStatistics& playerStatistics) {
    minPerfectRotationSpeed = maxPerfectRotationSpeed - playerStatistics.BoostRange.Value();
    rotationSpeedDecrease = playerStatistics.EngineRotationLoss.Value();
    onPerfectRotationSpeedRotationDecrease = rotationSpeedDecrease + 1000.0f;
}

void Tachometer::ApplyRotationSpeed(float time) {
    if (cooldown > 0.0f) return;
    // The gain grows before it moves the needle, so the rise speeds up. From rest, a 0.02 second
    // step gives a gain of 18 and moves the needle by 0.36.
    rotationSpeedGain =
        std::min(rotationSpeedGain + rotationSpeedGainRatio * time, maxRotationSpeedGain);
    rotationSpeed =
        engine::Mathf::Clamp(rotationSpeed + rotationSpeedGain * time, 0.0f, maxRotationSpeed);
    OnTachometerSpeedValueChanged.Invoke(rotationSpeed);
    rotationSpeedApplied = true;
    if (rotationSpeed >= maxRotationSpeed) cooldown = maxReachedCooldown;
}

void Tachometer::OnEnable() {
    // The starting value is announced on the first enable only.
    if (announced_) return;
    announced_ = true;
    OnTachometerSpeedValueChanged.Invoke(rotationSpeed);
}

void Tachometer::FixedUpdate() {
    if (rotationSpeedApplied) {
        rotationSpeedApplied = false;
        return;
    }
    if (rotationSpeed == 0.0f) return;
    const float dt = engine::Time::deltaTime();
    // Throttle is refused during the cooldown and leaves the flag unset, so this countdown runs
    // even while the shifter is held.
    if (cooldown > 0.0f) cooldown -= dt;
    const float rate =
        IsPerfectRotationSpeed() ? onPerfectRotationSpeedRotationDecrease : rotationSpeedDecrease;
    rotationSpeed = std::max(rotationSpeed - rate * dt, 0.0f);
    // The gain can't exceed the needle, so after a deep fall the rise has to build up again.
    rotationSpeedGain = std::min(rotationSpeedGain, rotationSpeed);
    OnTachometerSpeedValueChanged.Invoke(rotationSpeed);
}
