// The rivalry race end to end, headless on the fixed clock, through the scenes a player sees:
// the lobby (riders in order after their waits, the way back, a lost connection), the race
// of four laps running on behind the pause menu to its rewards, and a connection lost
// mid-race, for which the game's own server on 127.0.0.1 is stopped.
//
// The device's connection is the real ConnectionTracker over the engine's Ping system, whose
// echo here is an HTTP request to that server's health address: stopping the server is the
// connection going down.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "content/server/GameServer.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Ping.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeController.h"
#include "game/career/StadiumsData.h"
#include "game/core/GameObservers.h"
#include "game/core/SceneNames.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/frontend/UI_ProblemPanel.h"
#include "game/modes/LobbyPlayerController.h"
#include "game/modes/LocalMultiplayerGameController.h"
#include "game/modes/LocalMultiplayerLobby.h"
#include "game/modes/NamePlate.h"
#include "game/net/ConnectionTracker.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/TimeController.h"
#include "game/race/Timer.h"
#include "game/rules/GameModeData.h"
#include "game/services/GetLocalPlayerName.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

using engine::GameObject;
namespace et = engine::testing;

// An echo is a GET of the server's health address: answered (200, "ok") is a round trip,
// anything else (refused, timed out, garbage) a lost echo.
class ServerHealthPing : public engine::PingSource {
public:
    explicit ServerHealthPing(std::string url) : url_(std::move(url)) {}

    void Start(engine::PingId id, const std::string&) override {
        const auto sent = std::chrono::steady_clock::now();
        std::shared_ptr<std::vector<engine::PingAnswer>> done = done_;
        engine::Runtime::current().GetSystem<engine::HttpClient>().Get(
            url_, {}, 1.0f, [done, id, sent](const engine::HttpResult& r) {
                engine::PingResult result;
                result.success = r.ok() && r.body.find("\"ok\"") != std::string::npos;
                const std::chrono::duration<float, std::milli> rtt = std::chrono::steady_clock::now() - sent;
                result.roundTripMs = result.success ? std::max(rtt.count(), 0.01f) : 0.0f;
                if (!result.success) result.error = r.error.empty() ? "no health answer" : r.error;
                done->push_back({id, result});
            });
    }
    void Poll(std::vector<engine::PingAnswer>& finished) override {
        finished.insert(finished.end(), done_->begin(), done_->end());
        done_->clear();
    }
    void Cancel(engine::PingId id) override {
        std::erase_if(*done_, [id](const engine::PingAnswer& a) { return a.id == id; });
    }

private:
    std::string url_;
    std::shared_ptr<std::vector<engine::PingAnswer>> done_ = std::make_shared<std::vector<engine::PingAnswer>>();
};

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

std::string TextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

float AlphaAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : -1.0f;
}

class RivalryTest : public ::testing::Test {
protected:
    // The server outlives the world, so the game's connections are closed before it stops.
    GameServer game;
    testnet::LoopbackServer http;
    et::World world;

    void SetUp() override {
        engine::Application::SetSystemLocale("en", "US");  // no consent to wait for: saves are written
        Globals::SetSeedRandomFromClock(false);
        game.Install(http.server());
        ASSERT_TRUE(http.Start());
        world.runtime().GetSystem<engine::Ping>().SetSource(
            std::make_unique<ServerHealthPing>(http.Url(GameServer::kHealthPath)));
        content::RegisterScenes();
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
        UserPreferences::instance()->playerData.playerName = "KOWALSKI";
        ConnectionTracker* tracker = ConnectionTracker::instance();
        ASSERT_TRUE(testnet::RunFramesUntil(world, [tracker] { return tracker->IsConnected(); }, 10.0))
            << "online while the server answers";
    }

    // The fixed clock runs far ahead of the wall clock, while the server's answers take wall
    // time: each frame leaves the network a moment, as a real frame does, so a healthy
    // connection stays up however fast the race is simulated.
    bool Until(const std::function<bool()>& pred, double gameSeconds) {
        const long frames = static_cast<long>(gameSeconds * 60.0) + 1;
        for (long i = 0; i < frames; ++i) {
            if (pred()) return true;
            world.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return pred();
    }
    void Run(double gameSeconds) { Until([] { return false; }, gameSeconds); }

    bool ArriveAt(const std::string& scene, double seconds = 8.0) {
        return Until(
            [&] {
                const LoadingCanvasController* loading = LoadingCanvasController::Instance();
                return ActiveScene() == scene &&
                       (!loading || loading->state() == LoadingCanvasController::LoadingState::Hidden);
            },
            seconds);
    }

    LocalMultiplayerLobby* OpenLobby() {
        if (!world.runtime().LoadSceneImmediate(std::string(SceneNames::LocalMultiplayerLobby))) return nullptr;
        return engine::FindObjectOfType<LocalMultiplayerLobby>();
    }

    // From the lobby into the stadium it dealt, the computer riding the player's bike.
    LocalMultiplayerGameController* RaceFromTheLobby() {
        LocalMultiplayerLobby* lobby = OpenLobby();
        if (!lobby) return nullptr;
        world.RunFrames(2);
        RaceData::Shared().playerModel = PlayerModel::Autopilot;
        const std::string stadium = RaceData::Shared().levelData.stadium;
        if (!ArriveAt(stadium, 15.0)) return nullptr;
        return engine::FindObjectOfType<LocalMultiplayerGameController>();
    }
};

TEST_F(RivalryTest, TheLobbyShowsThePlayerThenEachRivalAfterItsWaitAndOpensTheDealtStadium) {
    LocalMultiplayerLobby* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    const double opened = engine::Time::time();
    std::vector<double> arrivals;
    ASSERT_TRUE(Until(
        [&] {
            while (arrivals.size() < lobby->spawnedPlayers.size()) arrivals.push_back(engine::Time::time() - opened);
            return arrivals.size() == 4;
        },
        12.0));

    // The race the lobby dealt: three rivals from the mode's names, a stadium of the mode,
    // four laps' worth of a basic level that is no career level, the mode's rewards.
    const RaceData& race = RaceData::Shared();
    const GameModeData* mode = engine::Assets::Get<GameModeData>(GameModeData::RivalryResourcePath);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(race.gameMode, GameMode::LocalMultiplayer);
    ASSERT_EQ(race.botsData.size(), 3u);
    EXPECT_EQ(race.levelData.levelID, -1);
    EXPECT_EQ(race.levelData.levelType, LevelType::BASIC);
    std::set<std::string> stadiums;
    for (const StadiumData& s : mode->GetStadiumsData()->stadiums) stadiums.insert(s.stadium);
    EXPECT_TRUE(stadiums.count(race.levelData.stadium)) << race.levelData.stadium;
    EXPECT_EQ(race.raceRewards.placeRewards.size(), mode->GetRaceRewards()->placeRewards.size());

    // The player at 0.25 s on the ringed spot, then each rival after 1.5 to 3 s, by name.
    const double frame = 1.0 / 60.0 + 1e-6;
    EXPECT_NEAR(arrivals[0], LocalMultiplayerLobby::kFirstWait, frame);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_GE(arrivals[i] - arrivals[i - 1], LocalMultiplayerLobby::kBotWaitMin - frame) << "rival " << i;
        EXPECT_LE(arrivals[i] - arrivals[i - 1], LocalMultiplayerLobby::kBotWaitMax + frame) << "rival " << i;
    }
    std::vector<std::string> names, expected = {"KOWALSKI"};
    for (const AIGameplayData& bot : race.botsData) expected.push_back(GetLocalPlayerName::Shown(bot.aiName, 0));
    for (const auto& rider : lobby->spawnedPlayers) {
        ASSERT_TRUE(rider);
        names.push_back(rider->namePlate->nameText->text);
        EXPECT_EQ(rider->localPlateObject->activeSelf(), rider.get() == lobby->spawnedPlayers[0].get());
    }
    EXPECT_EQ(names, expected);

    // Every rival's spinner gone; the riders on their spots; "found" instead of "searching".
    Run(1.6);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(AlphaAt("LobbyCanvas/Waiting/Spinner" + std::to_string(i)), 0.0f);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(lobby->spawnedPlayers[i]->Arrived());
        EXPECT_EQ(lobby->spawnedPlayers[i]->transform().position(), lobby->spawns[i]->position());
    }
    EXPECT_FLOAT_EQ(AlphaAt("LobbyCanvas/Status/Searching"), 0.0f);
    EXPECT_FLOAT_EQ(AlphaAt("LobbyCanvas/Status/Found"), 1.0f);
    EXPECT_EQ(TextAt("LobbyCanvas/Status/Found/Text"), "RIVALS FOUND!");

    // Two seconds after "found" the stadium loads.
    const std::string stadium = race.levelData.stadium;
    EXPECT_EQ(ActiveScene(), std::string(SceneNames::LocalMultiplayerLobby));
    ASSERT_TRUE(ArriveAt(stadium, 6.0));
    EXPECT_NE(engine::FindObjectOfType<LocalMultiplayerGameController>(), nullptr);
}

// The back button, the back key and a lost connection all end in the main menu, and the
// stadium is never loaded.
TEST_F(RivalryTest, TheLobbysWaysBackLeadToTheMainMenuAndNeverToTheRace) {
    enum class Way { BackButton, BackKey, ConnectionLost };
    // The lost connection last: the server stays down.
    for (Way way : {Way::BackButton, Way::BackKey, Way::ConnectionLost}) {
        SCOPED_TRACE(static_cast<int>(way));
        ConnectionTracker* tracker = ConnectionTracker::instance();
        ASSERT_TRUE(testnet::RunFramesUntil(world, [tracker] { return tracker->IsConnected(); }, 10.0));
        LocalMultiplayerLobby* lobby = OpenLobby();
        ASSERT_NE(lobby, nullptr);
        Run(2.0);
        ASSERT_GE(lobby->spawnedPlayers.size(), 1u);
        switch (way) {
            case Way::BackButton:
                ASSERT_TRUE(et::Tap("LobbyCanvas/TopPanel/BackButton"));
                break;
            case Way::BackKey:
                et::TapKey(engine::KeyCode::Escape);
                break;
            case Way::ConnectionLost: {
                http.Stop();
                ASSERT_TRUE(testnet::RunFramesUntil(world, [tracker] { return !tracker->IsConnected(); }, 20.0));
                world.RunFrames(2);
                EXPECT_FALSE(lobby->Running());
                const size_t shown = lobby->spawnedPlayers.size();
                Run(12.0);  // longer than the whole lobby takes
                EXPECT_EQ(lobby->spawnedPlayers.size(), shown) << "the sequence stopped";
                EXPECT_EQ(ActiveScene(), std::string(SceneNames::LocalMultiplayerLobby)) << "until the panel is closed";
                ASSERT_NE(engine::FindObjectOfType<UI_ProblemPanel>(), nullptr);
                ASSERT_TRUE(et::Tap("UI_ProblemPanel_NoInternet/Window/OkButton"));
                break;
            }
        }
        ASSERT_TRUE(ArriveAt(std::string(SceneNames::MainMenu)));
        Run(12.0);
        EXPECT_EQ(ActiveScene(), std::string(SceneNames::MainMenu));
    }
}

TEST_F(RivalryTest, AFourLapRaceRunsOnBehindThePauseMenuWithoutRestartToItsRewardsGrantedOnce) {
    std::vector<std::pair<int, int>> lapsShown;
    int lastLapBanners = 0, finishes = 0;
    GameObservers::UIEvents::FinishedLapsChanged() += [&](int lap, int limit) { lapsShown.emplace_back(lap, limit); };
    GameObservers::UIEvents::OnPlayerLastLap() += [&] { ++lastLapBanners; };
    GameObservers::UIEvents::OnPlayerFinishedRace() += [&](int) { ++finishes; };
    const PlayerData before = UserPreferences::instance()->playerData;

    LocalMultiplayerGameController* mode = RaceFromTheLobby();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(GameObject::Find("LevelTypeBanner"), nullptr) << "no level-type banner";
    ASSERT_TRUE(Until([&] { return mode->raceStarted; }, 8.0));
    world.RunFrames(1);
    for (const auto& bike : mode->spawnedBikes) {
        ASSERT_TRUE(bike);
        EXPECT_TRUE(bike->EngineRunning()) << "every engine at GO";
    }
    Run(4.0);

    // The pause menu stops nothing, and offers no restart.
    ASSERT_TRUE(et::Tap("GAME_ROOM_UI/PauseButton"));
    world.RunFrames(2);
    auto* pause = engine::FindObjectOfType<UI_PauseBehaviour>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(TimeController::IsTimePaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    GameObject* restart = GameObject::Find("PauseMenu/OptionsPanel/Buttons/Restart");
    EXPECT_TRUE(restart == nullptr || !restart->activeInHierarchy());
    const engine::Vector3 at = mode->PlayerBike()->transform().position();
    const float clock = mode->RaceTime();
    Run(2.0);
    EXPECT_GT((mode->PlayerBike()->transform().position() - at).magnitude(), 5.0f) << "the bike rides on";
    EXPECT_NEAR(mode->RaceTime() - clock, 2.0f, 0.05f);
    ASSERT_TRUE(et::Tap("PauseMenu/OptionsPanel/Buttons/Resume"));

    ASSERT_TRUE(Until([&] { return mode->raceFinished; }, 240.0))
        << "lap " << mode->currentLap << " at " << mode->RaceTime() << " s, scene " << ActiveScene()
        << ", engine " << mode->PlayerBike()->EngineRunning() << " speed " << mode->PlayerBike()->Velocity().magnitude();
    EXPECT_EQ(lastLapBanners, 1);
    EXPECT_EQ(finishes, 1);
    ASSERT_FALSE(lapsShown.empty());
    EXPECT_EQ(lapsShown.back(), std::make_pair(5, 4));
    const RaceResult result = RaceResult::Shared();
    ASSERT_GE(result.place, 1);
    ASSERT_LE(result.place, 4);
    const std::optional<RaceReward> reward = RaceData::Shared().raceRewards.GetPlaceReward(result.place);
    ASSERT_TRUE(reward);
    const std::vector<ItemInfo> expected = reward->GetItemsList(mode->GetLocalPlayerNegotiation());
    ASSERT_EQ(result.prize.size(), expected.size());
    int32_t money = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.prize[i].itemType, expected[i].itemType);
        EXPECT_EQ(result.prize[i].value, expected[i].value);
        if (expected[i].itemType == ItemType::MONEY) money += expected[i].value;
    }
    ASSERT_GT(money, 0);
    EXPECT_EQ(Globals::instance()->LastMenu, UIMenuType::Carrier);

    // In the save at once, then the prize scene, and never granted again.
    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, before.money + money);
    EXPECT_EQ(saved->completedGamesNumber, before.completedGamesNumber + 1);
    ASSERT_TRUE(ArriveAt(std::string(SceneNames::SingleplayerPrizeScene), 40.0));
    Run(3.0);
    EXPECT_EQ(UserPreferences::instance()->playerData.money, before.money + money);
    EXPECT_EQ(economy_test::ReadSave(world)->completedGamesNumber, before.completedGamesNumber + 1);
}

TEST_F(RivalryTest, AConnectionLostMidRaceStopsEveryBikeAndNoLaterFinishGrantsAnything) {
    LocalMultiplayerGameController* mode = RaceFromTheLobby();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(Until([&] { return mode->raceStarted; }, 8.0));
    Run(5.0);
    const std::optional<PlayerData> before = economy_test::ReadSave(world);
    ASSERT_TRUE(before);
    const std::string stadium = ActiveScene();

    http.Stop();
    ASSERT_TRUE(testnet::RunFramesUntil(world, [&] { return mode->connectionLost; }, 20.0));
    world.RunFrames(2);
    for (const auto& bike : mode->spawnedBikes) {
        ASSERT_TRUE(bike);
        EXPECT_FALSE(bike->EngineRunning());
    }
    ASSERT_NE(engine::FindObjectOfType<UI_ProblemPanel>(), nullptr);
    EXPECT_EQ(TextAt("UI_ProblemPanel_NoInternet/Window/Title"), "NO CONNECTION");

    // The player's bike crosses the line for every lap, and then is disqualified: neither
    // finishes the abandoned race.
    BikeController* player = mode->PlayerBike();
    for (int lap = 0; lap < 5; ++lap) {
        GameObservers::OnLapFinishedByPlayer().Invoke(*player);
        GameObservers::OnLapFinishedByLocalPlayer().Invoke(*player);
    }
    GameObservers::OnPlayerDisqualified().Invoke(player->transform(), DisqualificationType::Offroad);
    Run(4.0);
    EXPECT_FALSE(mode->raceFinished);
    EXPECT_TRUE(RaceResult::Shared().prize.empty());
    EXPECT_EQ(GameObject::Find("RaceResultPanel"), nullptr) << "no place or reward panel";
    EXPECT_EQ(ActiveScene(), stadium);
    const std::optional<PlayerData> after = economy_test::ReadSave(world);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->money, before->money);
    EXPECT_EQ(after->experience.currentExp, before->experience.currentExp);
    EXPECT_EQ(after->completedGamesNumber, before->completedGamesNumber) << "an abandoned race is not completed";

    // The panel's button is the way out.
    ASSERT_TRUE(et::Tap("UI_ProblemPanel_NoInternet/Window/OkButton"));
    ASSERT_TRUE(ArriveAt(std::string(SceneNames::MainMenu)));
}

}  // namespace
