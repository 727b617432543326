// A timed solo ride (GameMode::Training) on a career level's stadium: the player's bike in
// slot 0, the countdown at once, the level's laps, then the finish panel with the time. No
// bots; nothing is granted or saved. A disqualification also ends on the finish panel, with
// the time reached.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "game/modes/ModeRaceListeners.h"
#include "engine/core/Object.h"
#include "game/core/DisqualificationType.h"

namespace engine {
class Transform;
}
class BikeController;
class StadiumGameController;

class TrainingGameController : public engine::Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";

    std::array<engine::Ref<BikeController>, 1> spawnedBikes;
    engine::Ref<StadiumGameController> stadiumController;
    int currentLap = 1;
    bool raceStarted = false;
    bool raceFinished = false;
    // The time shown on the finish panel, formatted; empty before the finish.
    std::string finishTimeText;

    void Initialize(StadiumGameController& controller);
    void InitializeGame();
    void SpawnLocalPlayer();
    void InitializeTrackWatchManager();
    // The countdown at once: a training has no level-type banner.
    void BeginRace();

    void OnEnable() override;
    void OnDisable() override;
    // Race clock to 0, the HUD reset.
    void Start() override;

    void OnRaceStart();
    void OnLapFinishedByPlayer(BikeController& bike);
    void OnRaceFinished();
    void OnDisqualification(engine::Transform& driver, DisqualificationType type);
    void RemoveListeners();
    void SpawnResultPanel();

    float RaceTime() const;
    BikeController* PlayerBike() const { return spawnedBikes[0].get(); }

private:
    engine::Coroutine CountdownWithoutTemplate();

    ModeRaceListeners listeners_;
};
