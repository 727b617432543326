/*
 * Runs a rivalry race of the player against bots, from placing the bikes to granting the prize.
 * After Initialize a countdown leads to OnRaceStart; from then on lap events feed the
 * participants' times and the player's lap counter. The race ends in one of three ways: the player
 * finishes, is disqualified, or loses the connection. raceFinished and connectionLost guard the
 * handlers, so whichever ending comes first shuts out the others.
 */
#include "game/modes/LocalMultiplayerGameController.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/bike/BikeController.h"
#include "game/career/RaceReward.h"
#include "game/core/GameObservers.h"
#include "game/core/GameplayActions.h"
#include "game/economy/SkinsManager.h"
#include "game/modes/ModeRaceKit.h"
#include "game/net/ConnectionTracker.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "game/race/Timer.h"
#include "game/race/TrackWatchManager.h"
#include "game/rules/GameEndPermissions.h"
#include "game/services/AudioController.h"
#include "game/services/ErrorsPanelsFactory.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"

// The stadium controller must be stored first, since InitializeGame dereferences it, and the bikes
// have to exist before a countdown that ends by starting their engines.
void LocalMultiplayerGameController::Initialize(StadiumGameController& controller) {
    stadiumController = controller;
    InitializeGame();
    SpawnCountdownTimer();
}

void LocalMultiplayerGameController::InitializeGame() {
    StadiumGameController& controller = *stadiumController;
    const RaceData& race = Race();
    participants = RaceParticipants{};
    participants.ReserveLaps(controller.GetLapLimit() + 1);
    // A slot number is both the index in spawnedBikes and the key given to the participants, so
    // the two are emptied and filled together.
    spawnedBikes = {};
    localPlayerIndex = engine::Random::Range(0, kRiders);

    BikeController* player = controller.CreatePlayerBike(localPlayerIndex);
    ModeRaceKit::AssistSteeringWhenAsked(controller, player);  // never in the rivalry race: noted as off
    if (player) {
        spawnedBikes[static_cast<size_t>(localPlayerIndex)] = player;
        if (race.playerModel == PlayerModel::Autopilot) ModeRaceKit::SteerWithAutopilot(controller, *player);
        const SkinsManager* skins = SkinsManager::instance();
        participants.AddParticipant(localPlayerIndex, true,
                                    skins ? skins->GetRaceParticipantSkinData() : RaceParticipantSkinData{});
        controller.InitializeTachometer(player->GetPlayerStatistics());
    }

    // k counts bots and slot counts start places, so they drift apart after the player's slot:
    // with the player in slot 1, bot 0 rides in slot 0 and bot 1 in slot 2.
    int k = 0;
    for (int slot = 0; slot < kRiders; ++slot) {
        if (slot == localPlayerIndex) continue;
        if (static_cast<size_t>(k) >= race.botsData.size()) {
            engine::Debug::LogError("LocalMultiplayerGameController: the race has " +
                                    std::to_string(race.botsData.size()) + " bots for 3 slots");
            break;
        }
        const AIGameplayData& bot = controller.GetAIGameplayData(k++);
        BikeController* bike = controller.CreateAIBike(slot, bot);
        // k has already moved on, so a bot whose bike could not be made is skipped, not tried in
        // the next slot.
        if (!bike) continue;
        participants.AddParticipant(slot, false, bot.skinData);
        spawnedBikes[static_cast<size_t>(slot)] = bike;
    }

    std::vector<BikeController*> bikes;
    for (const auto& bike : spawnedBikes)
        if (bike) bikes.push_back(bike.get());
    controller.InitializeTrackWatchManager(bikes);
}

void LocalMultiplayerGameController::SpawnCountdownTimer() {
    StadiumGameController* controller = stadiumController.get();
    if (!controller || raceStarted) return;
    // When no countdown could be spawned, the coroutine waits kCountdownSeconds and starts the
    // race itself.
    if (!ModeRaceKit::SpawnCountdown(*this, *controller, [this] { OnRaceStart(); }))
        StartCoroutine(CountdownWithoutTemplate());
}

engine::Coroutine LocalMultiplayerGameController::CountdownWithoutTemplate() {
    co_await engine::WaitForSeconds(ModeRaceKit::kCountdownSeconds);
    OnRaceStart();
}

void LocalMultiplayerGameController::OnEnable() {
    // The result stands, or the race was abandoned: nothing more to listen to.
    if (raceFinished || connectionLost) return;
    localLapSubscription_ =
        GameObservers::OnLapFinishedByLocalPlayer().Subscribe([this](BikeController& b) { OnLapFinishedByLocalPlayer(b); });
    lapSubscription_ =
        GameObservers::OnLapFinishedByPlayer().Subscribe([this](BikeController& b) { OnLapFinishedByPlayer(b); });
    disqualificationSubscription_ = GameObservers::OnPlayerDisqualified().Subscribe(
        [this](engine::Transform& driver, DisqualificationType type) { OnDisqualification(driver, type); });
    if (ConnectionTracker* tracker = ConnectionTracker::instance())
        connectionSubscription_ =
            tracker->onConnectionStateChanged.Subscribe([this](bool connected) { OnConnectionStateChanged(connected); });
}

void LocalMultiplayerGameController::OnDisable() { RemoveListeners(); }

// Used on disable and at all three endings, so later events no longer reach this controller.
void LocalMultiplayerGameController::RemoveListeners() {
    localLapSubscription_.Reset();
    lapSubscription_.Reset();
    disqualificationSubscription_.Reset();
    connectionSubscription_.Reset();
}

void LocalMultiplayerGameController::Start() {
    StadiumGameController* controller = stadiumController.get();
    if (!controller) return;
    if (Timer* clock = controller->timer.get()) clock->Reset();
    controller->ResetUI();
}

void LocalMultiplayerGameController::OnRaceStart() {
    StadiumGameController* controller = stadiumController.get();
    // A countdown may run out after the connection has gone, or a second call may come; neither
    // may start the race.
    if (!controller || raceStarted || raceFinished || connectionLost) return;
    raceStarted = true;
    if (Timer* clock = controller->timer.get()) clock->Run();
    RunEngines();
    // The tachometer is judged at the moment of the start: a perfect rotation gives the player's
    // bike a boost and is reported to the gameplay trackers.
    if (controller->IsPerfectTachometerRotation()) {
        if (BikeController* player = PlayerBike()) player->ApplyBoost();
        Trackers::GameplayActions::OnPerfectStarts();
    }
    controller->OnRaceStart();
    GameObservers::OnRaceStart().Invoke();
    engine::Tween::PlayByTag("on_race_begin");
}

void LocalMultiplayerGameController::RunEngines() {
    // Matched riders start together: no bot waits.
    for (const auto& bike : spawnedBikes)
        if (bike) stadiumController->RunEngine(*bike);
}

void LocalMultiplayerGameController::StopEngines() {
    std::vector<BikeController*> bikes;
    for (const auto& bike : spawnedBikes)
        if (bike) bikes.push_back(bike.get());
    if (stadiumController) stadiumController->StopEngines(bikes);
}

void LocalMultiplayerGameController::OnLapFinishedByPlayer(BikeController& bike) {
    if (!raceStarted || raceFinished || connectionLost) return;
    participants.OnLapFinishedByPlayer(bike.ParticipantID(), RaceTime());
}

void LocalMultiplayerGameController::OnLapFinishedByLocalPlayer(BikeController& bike) {
    if (!raceStarted || raceFinished || connectionLost || bike.gameObject().tag != kPlayerTag) return;
    // With a limit of 3, crossing the line while currentLap is 2 announces the last lap, and
    // crossing at 3 finishes the race. The counter still moves on afterwards, so the last UI event
    // carries 4 and 3.
    const int limit = stadiumController->GetLapLimit();
    const int c = currentLap;
    if (limit == c + 1) GameObservers::UIEvents::OnPlayerLastLap().Invoke();
    if (limit == c) OnRaceFinished();
    currentLap = c + 1;
    GameObservers::UIEvents::FinishedLapsChanged().Invoke(c + 1, limit);
}

void LocalMultiplayerGameController::OnRaceFinished() {
    StadiumGameController& controller = *stadiumController;
    // Set before the other steps, so a lap or disqualification event raised during them is
    // ignored.
    raceFinished = true;
    if (Timer* clock = controller.timer.get()) clock->Stop();
    StopEngines();
    if (TrackWatchManager* order = controller.GetTrackWatchManager()) order->SetEnabled(false);
    RemoveListeners();
    // The completed race, the prize and the races-won count reach the save in one write.
    UserPreferences::SaveBatch batch;
    GameEndPermissions::IncreaseCompletedGames();

    // The order matters: lacking times are filled using the player's finishing time, then places
    // are set, and after that the player's place can be read.
    participants.FillLackingTimes(RaceTime(), controller.GetLapLimit());
    participants.SetPlaces();
    const int place = participants.GetPlayerPosition(localPlayerIndex);
    GameObservers::UIEvents::OnPlayerFinishedRace().Invoke(place);

    GrantResult(place, place);

    if (AudioController* audio = AudioController::Instance()) audio->PauseGameMusic();
    if (place == 1) Trackers::GameplayActions::OnRacesWon();
    if (Globals* globals = Globals::instance()) {
        globals->LastVisitedWorld = 0;  // none: the menu reopens on the career's country list
        globals->LastMenu = UIMenuType::Carrier;
    }
    if (AudioController* audio = AudioController::Instance()) audio->SetGameAudio(false);
    // The rating request comes after 1 second, ahead of the move to the prize scene at 2 seconds.
    if (place == 1) StartCoroutine(RequestRatingAfter(1.0f));
    StartCoroutine(FinishGameAfter(2.0f));
}

void LocalMultiplayerGameController::OnDisqualification(engine::Transform& driver, DisqualificationType type) {
    // A driver without the player tag is ignored, so a disqualified bot does not end the player's
    // race.
    if (raceFinished || connectionLost || driver.gameObject().tag != kPlayerTag) return;
    raceFinished = true;
    if (BikeController* player = PlayerBike()) player->ToggleEngine();
    GameObservers::OnLocalPlayerDisqualified().Invoke(type);
    RemoveListeners();
    UserPreferences::SaveBatch batch;
    GameEndPermissions::IncreaseCompletedGames();

    // Places are set before GrantResult, which puts the participants into the result.
    participants.SetPlayerDisqualificationPlaces();
    Result().disqualificationType = type;
    GrantResult(4, -1);

    if (AudioController* audio = AudioController::Instance()) {
        audio->PauseGameMusic();
        audio->SetGameAudio(false);
    }
    StartCoroutine(FinishGameAfter(2.0f));
}

void LocalMultiplayerGameController::OnConnectionStateChanged(bool connected) {
    // A returning connection changes nothing: connectionLost is not cleared here, so the race
    // stays abandoned.
    if (connected || raceFinished || connectionLost) return;
    connectionLost = true;
    engine::Debug::LogWarning("Rivalry race: connection lost, the race is abandoned");
    // Also ends a fallback countdown that is still waiting.
    StopAllCoroutines();
    // The listeners go with the race: a bike crossing the line or being disqualified after
    // this must not finish it and grant its prize.
    RemoveListeners();
    StopEngines();
    if (StadiumGameController* controller = stadiumController.get())
        if (Timer* clock = controller->timer.get()) clock->Stop();
    // The panel may outlive this controller, so its callback holds a Ref and tests it before going
    // to the menu.
    engine::Ref<LocalMultiplayerGameController> self = this;
    ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::NoInternet, [self] {
        if (self) self->BackToMenu();
    });
}

void LocalMultiplayerGameController::BackToMenu() {
    LoadingCanvasController::LoadScene(std::string(SceneNames::MainMenu));
}

// place goes into the result, while rewardPosition picks the prize: a finisher passes the same
// number twice, a disqualified player passes 4 and -1. With no reward for the position an error is
// logged and the result is still written, with an empty prize. The prize is applied here, before
// the prize scene is loaded.
void LocalMultiplayerGameController::GrantResult(int place, int rewardPosition) {
    const RaceData& race = Race();
    RaceResult& result = Result();
    const std::optional<RaceReward> reward = race.raceRewards.GetPlaceReward(rewardPosition);
    if (!reward)
        engine::Debug::LogError("LocalMultiplayerGameController: the rivalry rewards have none for position " +
                                std::to_string(rewardPosition));
    result.prize = reward ? reward->GetItemsList(GetLocalPlayerNegotiation()) : std::vector<ItemInfo>{};
    result.prizeDoubled = false;
    result.place = place;
    result.participants = participants;
    StadiumGameController::ApplyRewards(result.prize);
}

engine::Coroutine LocalMultiplayerGameController::RequestRatingAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    GameEndPermissions::RequestRateAppPanel();
}

engine::Coroutine LocalMultiplayerGameController::FinishGameAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    FinishGame();
}

void LocalMultiplayerGameController::FinishGame() { ModeRaceKit::GoToPrizeScene(*this); }

float LocalMultiplayerGameController::RaceTime() const { return ModeRaceKit::RaceTime(stadiumController.get()); }

// Valid once Initialize has stored the stadium controller; Race and Result dereference it without
// a test.
RaceData& LocalMultiplayerGameController::Race() const { return stadiumController->Race(); }

RaceResult& LocalMultiplayerGameController::Result() const { return stadiumController->Result(); }

BikeController* LocalMultiplayerGameController::PlayerBike() const {
    // The result is null both for an index outside the slots and for a slot whose bike was not
    // created, so callers test it.
    if (localPlayerIndex < 0 || localPlayerIndex >= kRiders) return nullptr;
    return spawnedBikes[static_cast<size_t>(localPlayerIndex)].get();
}

float LocalMultiplayerGameController::GetLocalPlayerNegotiation() const {
    BikeController* player = PlayerBike();
    // 1.0 stands in when the player has no bike, so the prize can still be worked out.
    return player ? player->GetPlayerStatistics().Negotiation.Value() : 1.0f;
}
