// The starting tachometer: the needle rises while the shifter is held and falls when it is
// released, faster inside the perfect band. A needle inside the band when the countdown ends
// gives a perfect start. Values are engine revolutions; times are seconds of game time.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/stats/PlayerStatistics.h"

// Raised with the needle value whenever it changes.
using TachometerValueChanged = engine::Event<float>;

class Tachometer : public engine::Behaviour {
public:
    TachometerValueChanged OnTachometerSpeedValueChanged;
    float rotationSpeed = 0.0f;      // the needle
    float rotationSpeedGain = 0.0f;  // how fast the needle rises, per second
    float cooldown = 0.0f;           // seconds during which the throttle does nothing
    float maxRotationSpeed = 3000.0f;
    float maxRotationSpeedGain = 1700.0f;
    float rotationSpeedDecrease = 1500.0f;                   // fall per second outside the band
    float onPerfectRotationSpeedRotationDecrease = 2500.0f;  // fall per second inside it
    float rotationSpeedGainRatio = 900.0f;  // growth of the gain per second of throttle
    float maxReachedCooldown = 0.15f;       // cooldown started when the needle hits the top
    float minPerfectRotationSpeed = 2100.0f;
    float maxPerfectRotationSpeed = 2500.0f;
    bool rotationSpeedApplied = false;  // the throttle acted in this physics step

    float MinimalPerfectRotationSpeed() const { return minPerfectRotationSpeed; }
    float MaximalPerfectRotationSpeed() const { return maxPerfectRotationSpeed; }
    float MaximalRotationSpeed() const { return maxRotationSpeed; }
    float TachometerProgress() const { return rotationSpeed / maxRotationSpeed; }
    // Both edges included.
    bool IsPerfectRotationSpeed() const {
        return minPerfectRotationSpeed <= rotationSpeed && rotationSpeed <= maxPerfectRotationSpeed;
    }
    bool IsCooldown() const { return cooldown > 0.0f; }

    // From the local player's statistics: the band is BoostRange wide below its upper edge;
    // the needle falls at EngineRotationLoss outside it and 1000 per second faster inside.
    void Initialize(const PlayerStatistics& playerStatistics);
    // One physics step of throttle, `time` seconds long.
    void ApplyRotationSpeed(float time);

    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool announced_ = false;
};
