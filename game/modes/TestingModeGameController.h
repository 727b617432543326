// The bot-testing mode (GameMode::Testing): computer riders in every start slot but the
// player's, the countdown, the race to the lap limit, then the standings and lap times in
// RaceResult. Riders that finish ride on (their result stands) until everyone has finished or
// been disqualified, or until the time limit of race time.
//
// Everything it does differently per race comes from the race's RaceData when it is
// initialised: the player's bike (PlayerModel and slot; the autopilot steers it as a computer
// rider) and the rules in RaceData::testing. Bot i rides as RaceData::botsData[i] (a rider
// without an entry rides as a default bot with id i). Without a countdown template the start
// comes countdownSeconds after the mode starts. The local player's laps reach the HUD
// (FinishedLapsChanged, OnPlayerLastLap) as in a career race.
#pragma once
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "game/core/DisqualificationType.h"
#include "game/modes/ModeRaceListeners.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"

namespace engine {
class Transform;
}
class BikeController;

class TestingModeGameController : public engine::Behaviour {
public:
    static constexpr int kRiders = StadiumGameController::bikesCount;  // unless the rules say
    static constexpr int kMaxRiders = 8;

    engine::Ref<StadiumGameController> stadiumController;
    float countdownSeconds = 4.0f;  // without a countdown template, seconds of game time to "GO"
    // Taken from the race's RaceData by Initialize.
    int playerSlot = -1;  // the slot of the player's bike; -1 for none
    TestingRaceRules rules;

    int riders = kRiders;  // bikes in this race: the rules' count, 2 to kMaxRiders
    std::array<engine::Ref<BikeController>, kMaxRiders> bikes;  // by start slot
    std::array<std::optional<DisqualificationType>, kMaxRiders> disqualifications;
    std::array<bool, kMaxRiders> finished{};
    bool raceStarted = false;
    bool raceFinished = false;

    // Raised once the standings are in RaceResult.
    engine::Event<> OnRaceFinished;

    // Takes the race's choices from its RaceData and creates the riders, their participant
    // records and the running order.
    void Initialize(StadiumGameController& controller);

    void OnEnable() override;
    void OnDisable() override;
    // Resets the clock and the HUD, shows the level-type banner (when the HUD has one) and
    // then starts the countdown.
    void Start() override;
    void FixedUpdate() override;

    // "GO": the clock runs, engines start, a perfect start boosts the local bike, the
    // tachometer goes and OnRaceStart is raised.
    void StartRace();
    // Stops the clock and the engines, switches the running order off, fills in times and
    // places and writes RaceResult.
    void FinishRace();

    // Every rider has finished or been disqualified.
    bool EveryoneDone() const;
    // The bike in a slot; nullptr for an empty or destroyed one.
    BikeController* Bike(int slot) const;
    int LapLimit() const;

private:
    void BeginCountdown();
    engine::Coroutine CountdownWithoutTemplate();
    engine::Coroutine StartEngineAfter(int slot, float seconds);
    void OnLapFinished(BikeController& bike);
    void OnDisqualified(engine::Transform& bike, DisqualificationType type);
    float RaceTime() const;

    ModeRaceListeners listeners_;
};
