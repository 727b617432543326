// Rides the recorded race in its scene: added to the race controller's object before the
// bikes (StadiumGameController::OnRaceSetUp) when RaceData says the race is a replay, so its
// physics step runs first and sets the steering and the throttle every step goes on. The
// player's bike gets the recorded skills and skins; the keys and the on-screen buttons steer
// nothing; the lifetime counters are muted while it lives. At the end of the recorded frames
// it compares the standings with the recorded ones and logs whether the race ran the same.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/replay/RaceReplay.h"

class BikeController;
class Shifter;
class StadiumGameController;

class ReplayPlayer : public engine::Behaviour {
public:
    engine::Ref<StadiumGameController> stadiumController;
    std::shared_ptr<const RaceReplay> replay;
    size_t step = 0;  // physics steps run so far
    // Set once the recorded frames have all run: whether the riders stand where they stood.
    bool checked = false;
    bool sameAsRecorded = false;

    void Initialize(StadiumGameController& controller, std::shared_ptr<const RaceReplay> recording);
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // Once the recorded frames have all run: compares the standings and logs the outcome.
    void CheckAgainstRecording();

    BikeController* PlayerBike() const { return player_.get(); }
    // The riders' places and positions now, as the recording keeps them.
    std::vector<ReplayRider> Riders() const;

private:
    void TakeOverPlayer();

    engine::Ref<BikeController> player_;
    engine::Ref<Shifter> shifter_;
};
