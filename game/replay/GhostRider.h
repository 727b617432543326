// The ghost of the player's best lap of the level: a see-through bike that rides that lap
// again, starting with each of the player's laps, step for step as the lap was recorded.
// It has no collider and no rigid body, takes no part in the running order and draws no
// random numbers, so the race runs as it would without it. Each time the player rides into
// a bend it says how far ahead (negative) or behind the ghost the player is there
// (OnSplit, in seconds).
//
// In a training always; in a career race when the device's setting kGhostInCareerSetting
// is on. Added by the race's set-up before the bikes, when the level has a ghost lap.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameMode.h"
#include "game/replay/GhostLap.h"

namespace engine {
class Transform;
}
class BikeController;
class StadiumGameController;

class GhostRider : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Replay/GhostBike";
    static constexpr const char* kGhostInCareerSetting = "GhostInCareerRaces";

    engine::Ref<StadiumGameController> stadiumController;
    GhostLap lap;
    engine::Ref<engine::Transform> ghost;  // the see-through bike (from kTemplatePath)
    bool riding = false;     // a lap of the player's is under way
    size_t step = 0;         // physics steps into the ghost's lap
    engine::Event<float> OnSplit;

    // Whether the ghost rides in races of that mode on this device.
    static bool RidesIn(GameMode mode);
    static void SetGhostInCareerRaces(bool on);

    void Initialize(StadiumGameController& controller, GhostLap bestLap);
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // The last split: the player's lap time at the bend less the ghost's; empty before one.
    std::optional<float> LastSplit() const { return lastSplit_; }

private:
    void StartLap();
    void OnLap(BikeController& bike);
    void Place();

    engine::Ref<BikeController> player_;
    float lapStartTime_ = 0.0f;
    size_t bendsEntered_ = 0;
    bool inBend_ = false;
    std::optional<float> lastSplit_;
    bool listening_ = false;
    engine::Delegate<void()> startHandler_;
    engine::Delegate<void(BikeController&)> lapHandler_;
};
