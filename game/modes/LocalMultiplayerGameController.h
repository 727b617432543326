// One rivalry race (GameMode::LocalMultiplayer): the player against the three computer riders
// the lobby presented, on the lobby's stadium, always four laps. The race controller owns
// everything physical; this orders it like a career race with its own rules: the countdown at
// once (no level-type banner), every engine at "GO", the mode's reward table and no career
// progress, and the way to "SingleplayerPrizeScene".
//
// It runs only while the device is online: a lost connection (ConnectionTracker) stops every
// bike, drops the race's lap and disqualification listeners (so no later finish grants
// anything) and leaves the no-internet problem panel, whose closing goes to "MainMenu".
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/DisqualificationType.h"
#include "game/core/SceneNames.h"
#include "game/modes/ModeRaceKit.h"
#include "game/race/RaceParticipants.h"

namespace engine {
class Transform;
}
class BikeController;
class StadiumGameController;
struct RaceData;
struct RaceResult;

class LocalMultiplayerGameController : public engine::Behaviour {
public:
    static constexpr int kRiders = 4;
    static constexpr const char* kPrizeSceneName = SceneNames::SingleplayerPrizeScene.data();
    static constexpr const char* kPlayerTag = "Player";
    // A rating panel left open holds the prize scene back at most this long (real seconds).
    static constexpr float kRatingPanelWaitLimit = ModeRaceKit::kRatingPanelWaitLimit;

    RaceParticipants participants;
    std::array<engine::Ref<BikeController>, kRiders> spawnedBikes;  // by start slot
    int localPlayerIndex = -1;
    engine::Ref<StadiumGameController> stadiumController;
    int currentLap = 1;
    bool raceStarted = false;
    bool raceFinished = false;    // finished or disqualified: the result stands
    bool connectionLost = false;  // abandoned: nothing is granted or counted

    // Set-up: the slots, the bikes, the participants, the running order, then the countdown.
    void Initialize(StadiumGameController& controller);

    void OnEnable() override;
    void OnDisable() override;
    // Resets the race clock and the HUD.
    void Start() override;

    // The countdown's end: clock, all four engines, the perfect start, the tachometer away,
    // OnRaceStart, the "on_race_begin" tweens.
    void OnRaceStart();
    void OnLapFinishedByPlayer(BikeController& bike);
    void OnLapFinishedByLocalPlayer(BikeController& bike);
    void OnDisqualification(engine::Transform& driver, DisqualificationType type);
    // false: the race is abandoned (see above); true changes nothing.
    void OnConnectionStateChanged(bool connected);
    // Loads "MainMenu" behind the loading screen.
    void BackToMenu();

    float RaceTime() const;
    RaceData& Race() const;
    RaceResult& Result() const;
    BikeController* PlayerBike() const;
    // The player's Negotiation statistic: the multiplier of the money reward.
    float GetLocalPlayerNegotiation() const;

private:
    void InitializeGame();
    void SpawnCountdownTimer();
    engine::Coroutine CountdownWithoutTemplate();
    void RunEngines();
    void StopEngines();
    void OnRaceFinished();
    void RemoveListeners();
    void GrantResult(int place, int rewardPosition);
    engine::Coroutine RequestRatingAfter(float seconds);
    engine::Coroutine FinishGameAfter(float seconds);
    void FinishGame();

    engine::Subscription lapSubscription_;
    engine::Subscription localLapSubscription_;
    engine::Subscription disqualificationSubscription_;
    engine::Subscription connectionSubscription_;
};
