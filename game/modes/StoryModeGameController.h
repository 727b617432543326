// One career race (GameMode::StoryMode), from the stadium scene's start to the prize scene.
// The race controller owns everything physical; this orders it: the player's random start
// slot, the three bots in the other slots, the level-type banner and the countdown, what a lap
// of the player's means, and at the end the stars, the local record, the rewards (granted and
// saved once), the analytics event and the way to "SingleplayerPrizeScene".
//
// The player's bike is tagged "Player"; laps and disqualifications of other bikes only record
// lap times. With PlayerModel::Autopilot in the race's RaceData the player's bike is steered as
// a computer rider (the simulator's career runs and the tests).
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "game/modes/ModeRaceListeners.h"
#include "engine/core/Object.h"
#include "game/core/DisqualificationType.h"
#include "game/core/SceneNames.h"
#include "game/modes/ModeRaceKit.h"
#include "game/race/RaceData.h"
#include "game/race/RaceParticipants.h"

namespace engine {
class Transform;
}
class BikeController;
class StadiumGameController;
struct RaceData;
struct RaceResult;

class StoryModeGameController : public engine::Behaviour {
public:
    static constexpr int kRiders = 4;
    static constexpr const char* kPrizeSceneName = SceneNames::SingleplayerPrizeScene.data();
    static constexpr const char* kPlayerTag = "Player";
    // A rating panel left open holds the prize scene back at most this long (real seconds);
    // then it is closed and the game goes on.
    static constexpr float kRatingPanelWaitLimit = ModeRaceKit::kRatingPanelWaitLimit;

    RaceParticipants participants;
    std::array<engine::Ref<BikeController>, kRiders> spawnedBikes;  // by start slot
    int localPlayerIndex = -1;
    engine::Ref<StadiumGameController> stadiumController;
    int currentLap = 1;
    bool raceStarted = false;
    bool raceFinished = false;  // finished or disqualified: the result stands

    // Fills the run's RaceData for a career race of that level, as choosing it on the map
    // does: mode StoryMode, the level's world and the level, three bots dealt by the roster,
    // the given player model. False (logged, RaceData untouched) for a level no world holds.
    static bool SetUpRace(int levelID, PlayerModel playerModel = PlayerModel::Device);

    // Set-up: the slots, the bikes, the participants, the running order, then the banner and
    // the countdown.
    void Initialize(StadiumGameController& controller);

    void OnEnable() override;
    void OnDisable() override;
    // Resets the race clock and the HUD.
    void Start() override;

    // The countdown's end: clock, engines (bots after their level's delays), the perfect
    // start, the tachometer away, OnRaceStart, the "on_race_begin" tweens.
    void OnRaceStart();
    void OnLapFinishedByPlayer(BikeController& bike);
    void OnLapFinishedByLocalPlayer(BikeController& bike);
    void OnDisqualification(engine::Transform& driver, DisqualificationType type);

    float RaceTime() const;
    RaceData& Race() const;
    RaceResult& Result() const;
    BikeController* PlayerBike() const;
    // The player's Negotiation statistic: the multiplier of the money reward.
    float GetLocalPlayerNegotiation() const;

private:
    void InitializeGame();
    void BeginRace();
    void SpawnCountdownTimer();
    engine::Coroutine CountdownWithoutTemplate();
    engine::Coroutine RunEngineAfter(int slot, float seconds);
    void OnRaceFinished();
    void RemoveListeners();
    void GrantResult(int place, int rewardPosition);
    engine::Coroutine RequestRatingAfter(float seconds);
    engine::Coroutine FinishGameAfter(float seconds);
    void FinishGame();

    ModeRaceListeners listeners_;
};
