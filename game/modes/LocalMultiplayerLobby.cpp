/*
 * Fills the race record with rivals, a stadium and rewards, then plays a timed arrival sequence
 * that ends by loading that stadium. Start runs the set-up and, only if it succeeds, the
 * coroutine, which reads the bots and the stadium back from the record. running_ is true while the
 * sequence plays; taking the way back or losing the connection goes through Stop, which clears it
 * and ends the coroutine, so the stadium cannot load once the lobby is being left.
 */
#include "game/modes/LocalMultiplayerLobby.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/career/StadiumsData.h"
#include "game/core/SceneNames.h"
#include "game/core/StringFormater.h"
#include "game/economy/SkinsManager.h"
#include "game/modes/LobbyPlayerController.h"
#include "game/modes/NamePlate.h"
#include "game/net/ConnectionTracker.h"
#include "game/opponents/AIManager.h"
#include "game/race/RaceData.h"
#include "game/services/ErrorsPanelsFactory.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"

RaceData& LocalMultiplayerLobby::Race() const { return raceData ? *raceData : RaceData::Shared(); }

void LocalMultiplayerLobby::OnEnable() {
    // Without a tracker the lobby runs unwatched. The handler captures a bare this, so the
    // subscription is kept in a member and dropped in OnDisable.
    if (ConnectionTracker* tracker = ConnectionTracker::instance())
        connectionSubscription_ =
            tracker->onConnectionStateChanged.Subscribe([this](bool connected) { OnConnectionStateChanged(connected); });
}

void LocalMultiplayerLobby::OnDisable() { connectionSubscription_.Reset(); }

void LocalMultiplayerLobby::Start() {
    if (!SetUpRace()) {
        // Broken mode data: nothing to race, so the lobby is only the way back.
        engine::Debug::LogError("LocalMultiplayerLobby: the rivalry has no bots, stadium or rewards to race");
        // running_ stays false here, so a lost connection opens no panel, while BackToMenu still
        // works because it tests no flag.
        return;
    }
    running_ = true;
    StartCoroutine(LoadPlayersEnumerator());
}

bool LocalMultiplayerLobby::SetUpRace() {
    AIManager* roster = AIManager::instance();
    const StadiumsData* stadiums = localMultiplayerData.GetStadiumsData();
    const RaceRewards* rewards = localMultiplayerData.GetRaceRewards();
    if (!roster || !stadiums || !rewards) return false;
    // The bot counter and the names order advance here, whether or not the race is run.
    std::vector<AIGameplayData> bots;
    for (const auto& bot : roster->GetGameModeAI(localMultiplayerData, kBots))
        if (bot) bots.push_back(*bot);
    const StadiumData* stadium = stadiums->GetRandom();
    // All checks come before the record is touched, so a failed set-up leaves the previous race
    // data whole. Empty roster entries were dropped above, so two usable rivals out of three fail
    // here.
    if (bots.size() != static_cast<size_t>(kBots) || !stadium) return false;

    RaceData& race = Race();
    // Starting from a fresh record keeps the last race's fields from carrying over; world is the
    // exception and has to be moved out before race is overwritten.
    RaceData next;
    next.world = std::move(race.world);  // left as it was: the menu's last country
    next.botsData = std::move(bots);
    next.gameMode = GameMode::LocalMultiplayer;
    next.raceRewards = *rewards;
    next.levelData = LevelData(-1, stadium->stadium, LevelType::BASIC, "", "");
    next.levelData.environmentData = stadium->environmentData;
    next.levelData.lightingPreset = stadium->lightningPreset;
    race = std::move(next);
    return true;
}

LobbyPlayerController* LocalMultiplayerLobby::SpawnRider(int spawnIndex) {
    // A negative index becomes a huge size_t and fails the same range test, which must come first
    // because it guards the indexing after it. A null return loses only this rider; the sequence
    // goes on.
    if (static_cast<size_t>(spawnIndex) >= spawns.size() || !spawns[static_cast<size_t>(spawnIndex)] ||
        !lobbyPlayerTemplate) {
        engine::Debug::LogError("LocalMultiplayerLobby: no spawn or template for rider " + std::to_string(spawnIndex));
        return nullptr;
    }
    engine::GameObject& go = engine::Instantiate(lobbyPlayerTemplate);
    auto* rider = go.GetComponent<LobbyPlayerController>();
    if (!rider) return nullptr;
    // A target already set on the plate wins over the rider's own transform.
    if (NamePlate* plate = rider->namePlate.get())
        if (!plate->follow) plate->follow = &go.transform();
    spawnedPlayers.emplace_back(rider);
    return rider;
}

engine::Coroutine LocalMultiplayerLobby::LoadPlayersEnumerator() {
    co_await engine::WaitForSeconds(kFirstWait);

    // The offset follows the fixed forward axis, not the spawn's rotation: each rider starts at
    // its target minus 7 units of forward and is given both points.
    const engine::Vector3 back = engine::Vector3::forward() * kRideInDistance;
    if (LobbyPlayerController* player = SpawnRider(0)) {
        const engine::Vector3 target = spawns[0]->position();
        const UserPreferences* prefs = UserPreferences::instance();
        const SkinsManager* skins = SkinsManager::instance();
        player->Initialize(target, target - back, prefs ? prefs->playerData.playerName : std::string(),
                           skins ? skins->GetRaceParticipantSkinData() : RaceParticipantSkinData{});
        player->MarkAsLocal();
    }

    for (int i = 0; i < kBots; ++i) {
        // The bot is looked up after the pause, so no reference into botsData is held while the
        // coroutine is suspended.
        co_await engine::WaitForSeconds(engine::Random::Range(kBotWaitMin, kBotWaitMax));
        const AIGameplayData& bot = Race().botsData.at(static_cast<size_t>(i));
        if (LobbyPlayerController* rider = SpawnRider(i + 1)) {
            const engine::Vector3 target = spawns[static_cast<size_t>(i + 1)]->position();
            rider->Initialize(target, target - back, bot.aiName, bot.skinData);
        }
        // Played even when the rider could not be spawned, so no spinner from 1 to 3 is left
        // waiting.
        engine::Tween::PlayByTag(StringFormater::Format("fade_spinner_{0}", i + 1));
    }

    co_await engine::WaitForSeconds(kFoundWait);
    engine::Tween::PlayByTag("match_players_found");
    // With this last pause the whole sequence takes from 0.25 + 3 * 1.5 + 0.2 + 2 = 6.95 to 11.45
    // game seconds.
    co_await engine::WaitForSeconds(kStadiumWait);
    running_ = false;
    LoadingCanvasController::LoadScene(Race().levelData.stadium);
}

void LocalMultiplayerLobby::Stop() {
    running_ = false;
    StopAllCoroutines();
}

void LocalMultiplayerLobby::OnConnectionStateChanged(bool connected) {
    // Once the stadium is on its way (or the lobby has stopped) the race watches for itself.
    if (connected || leaving_ || !running_) return;
    Stop();
    leaving_ = true;
    // The panel may be closed after the lobby is gone, so its callback checks a Ref instead of
    // using this.
    engine::Ref<LocalMultiplayerLobby> self = this;
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::NoInternet, [self] {
        if (self) LoadingCanvasController::LoadScene(std::string(SceneNames::MainMenu));
    });
}

void LocalMultiplayerLobby::BackToMenu() {
    Stop();
    leaving_ = true;
    LoadingCanvasController::LoadScene(std::string(SceneNames::MainMenu));
}
