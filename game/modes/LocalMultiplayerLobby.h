// The rivalry lobby ("LocalMultiplayerLobby"): deals the three rivals of the mode and a random
// stadium of the mode into the run's RaceData when the scene starts, then shows the riders
// arriving one by one, as if matched from elsewhere: the player first, each rival after a
// random pause (its place's waiting spinner fading), "match_players_found", and the stadium.
// The way back (BackToMenu) is open all along; a lost connection stops the sequence and
// leaves the no-internet problem panel, whose closing goes back to "MainMenu".
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/rules/GameModeData.h"

namespace engine {
class Transform;
}
struct RaceData;
class LobbyPlayerController;

class LocalMultiplayerLobby : public engine::Behaviour {
public:
    static constexpr int kBots = 3;
    static constexpr float kFirstWait = 0.25f;       // game seconds before the player's rider
    static constexpr float kBotWaitMin = 1.5f;       // each rival's pause, drawn in [min, max]
    static constexpr float kBotWaitMax = 3.0f;
    static constexpr float kFoundWait = 0.2f;        // after the last rival, before "found"
    static constexpr float kStadiumWait = 2.0f;      // then before the stadium loads
    static constexpr float kRideInDistance = 7.0f;   // riders start this far behind their spot

    GameModeData localMultiplayerData;
    RaceData* raceData = nullptr;  // the run's shared record unless set
    engine::Template lobbyPlayerTemplate;
    // Index 0 for the player, i + 1 for rival i.
    std::vector<engine::Ref<engine::Transform>> spawns;

    // The riders shown so far, in the order they arrived.
    std::vector<engine::Ref<LobbyPlayerController>> spawnedPlayers;

    void Start() override;
    engine::Coroutine LoadPlayersEnumerator();
    void OnConnectionStateChanged(bool connected);
    void BackToMenu();

    RaceData& Race() const;
    // False once the lobby has stopped (the way back taken, the connection lost, no data).
    bool Running() const { return running_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool SetUpRace();
    LobbyPlayerController* SpawnRider(int spawnIndex);
    void Stop();

    engine::Subscription connectionSubscription_;
    bool running_ = false;
    bool leaving_ = false;
};
