// Records the race of its scene for replaying: added to the race controller's object before
// the bikes exist (StadiumGameController::OnRaceSetUp), so its physics step runs before every
// bike's and reads the steering each step goes on. It keeps the set-up, every frame's time
// in ticks and the player's inputs per step; when the race is over it hands the recording to
// ReplayFiles, which keeps the last race and the best of each level.
//
// A race on a clock that does not run in whole ticks (or at a time scale other than 1 or 0)
// cannot be ridden again exactly: it is logged once and not kept.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/core/DisqualificationType.h"
#include "game/replay/GhostLap.h"
#include "game/replay/RaceReplay.h"

class BikeController;
class StadiumGameController;
class Tachometer;

class ReplayRecorder : public engine::Behaviour {
public:
    // Game seconds kept after the finish: the riders over the line, not the way out of the
    // scene (a career race leaves for its prize scene two seconds after the finish).
    static constexpr float kTailSeconds = 1.5f;

    engine::Ref<StadiumGameController> stadiumController;
    RaceReplay replay;
    bool replayable = true;  // every frame so far came in whole ticks at time scale 1
    bool kept = false;       // the recording has been handed on
    // Where a finished recording goes; ReplayFiles::Keep unless set (RaceReplays, tests).
    std::function<void(const RaceReplay&, const GhostLap*)> onRecorded;

    void Initialize(StadiumGameController& controller);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // Hands the recording on now when the race is over and it is not yet kept (the player
    // asks to watch it before its tail has run); whether a kept recording can be watched.
    bool KeepNow();

    BikeController* PlayerBike() const { return player_.get(); }
    // Every rider's place, time and position now, by slot; `raceObject` is on the race
    // controller's object (a career race's places come from its mode controller).
    static std::vector<ReplayRider> Riders(const engine::Component& raceObject, float raceTime);
    // The best lap of this race so far, with the player's path (empty before a whole lap).
    const GhostLap& BestLap() const { return bestLap_; }

private:
    void FindPlayer();
    bool RaceOver(bool& finished, int& place) const;
    void Finish();
    void Mark();
    void OnLap(BikeController& bike);
    void OnDisqualified(DisqualificationType type);

    engine::Ref<BikeController> player_;
    engine::Ref<Tachometer> tachometer_;
    bool throttleHeldLastStep_ = false;
    long long lastUpdateFrame_ = -1;
    double endedAt_ = -1.0;  // game time when the race was over; < 0 while it runs
    bool disqualified_ = false;
    bool listening_ = false;
    float lapStartTime_ = 0.0f;
    bool inBend_ = false;
    GhostLap currentLap_;
    GhostLap bestLap_;
    engine::Delegate<void()> startHandler_;
    engine::Delegate<void(BikeController&)> lapHandler_;
    engine::Delegate<void(DisqualificationType)> disqualificationHandler_;
};
