/*
 * Runs a career race from placing the bikes to storing the result and leaving for the prize scene.
 * Initialize fills the slots and participants, then the level-type panel leads to the countdown
 * and the countdown to OnRaceStart. Lap events feed the participants until the player's last lap
 * or a disqualification sets raceFinished, which closes the race to later events. Both endings
 * pass through GrantResult and FinishGameAfter, except in a replay, which returns before anything
 * is granted.
 */
#include "game/modes/StoryModeGameController.h"

#include "game/modes/GameModeControllers.h"
#include "game/modes/ModeRaceKit.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/bike/BikeController.h"
#include "game/career/GameProgress.h"
#include "game/career/RaceReward.h"
#include "game/career/RecordsManager.h"
#include "game/core/GameObservers.h"
#include "game/core/GameplayActions.h"
#include "game/economy/SkinsManager.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "game/race/Timer.h"
#include "game/race/TrackWatchManager.h"
#include "game/rules/GameEndPermissions.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"

bool StoryModeGameController::SetUpRace(int levelID, PlayerModel playerModel) {
    return SetUpLevelRace(levelID, GameMode::StoryMode, playerModel);
}

// stadiumController has to be set first: the set-up, Race and Result dereference it without a
// check.
void StoryModeGameController::Initialize(StadiumGameController& controller) {
    stadiumController = controller;
    InitializeGame();
    BeginRace();
}

void StoryModeGameController::InitializeGame() {
    StadiumGameController& controller = *stadiumController;
    RaceData& race = Race();
    participants = RaceParticipants{};
    participants.ReserveLaps(controller.GetLapLimit() + 1);
    spawnedBikes = {};
    localPlayerIndex = engine::Random::Range(0, kRiders);

    BikeController* player = controller.CreatePlayerBike(localPlayerIndex);
    // Called before the null test on purpose: with no bike it still clears the assist flag in the
    // race record.
    ModeRaceKit::AssistSteeringWhenAsked(controller, player);
    if (player) {
        spawnedBikes[static_cast<size_t>(localPlayerIndex)] = player;
        if (race.playerModel == PlayerModel::Autopilot) ModeRaceKit::SteerWithAutopilot(controller, *player);
        const SkinsManager* skins = SkinsManager::instance();
        participants.AddParticipant(localPlayerIndex, true,
                                    skins ? skins->GetRaceParticipantSkinData() : RaceParticipantSkinData{});
        controller.InitializeTachometer(player->GetPlayerStatistics());
    }

    // slot walks the start places and k the bots, so the player's place uses up no bot: with the
    // player in slot 1, bots 0, 1 and 2 go to slots 0, 2 and 3.
    int k = 0;
    for (int slot = 0; slot < kRiders; ++slot) {
        if (slot == localPlayerIndex) continue;
        // With too few bots the remaining slots stay null and the race goes on; loops over
        // spawnedBikes therefore have to skip empty entries.
        if (static_cast<size_t>(k) >= race.botsData.size()) {
            engine::Debug::LogError("StoryModeGameController: the race has " +
                                    std::to_string(race.botsData.size()) + " bots for 3 slots");
            break;
        }
        const AIGameplayData& bot = race.botsData[static_cast<size_t>(k++)];
        BikeController* bike = controller.CreateAIBike(slot, bot);
        // k has already moved on, so a bike that could not be created costs its bot too, and the
        // next slot gets the next bot.
        if (!bike) continue;
        participants.AddParticipant(slot, false, bot.skinData);
        spawnedBikes[static_cast<size_t>(slot)] = bike;
    }

    std::vector<BikeController*> bikes;
    for (const auto& bike : spawnedBikes)
        if (bike) bikes.push_back(bike.get());
    controller.InitializeTrackWatchManager(bikes);
}

void StoryModeGameController::BeginRace() {
    // The panel calls back later, perhaps after this controller is gone, hence the Ref instead of
    // a bare this.
    engine::Ref<StoryModeGameController> self = this;
    stadiumController->SpawnLevelTypePanel(Race().levelData.levelType, stadiumController->GetLapLimit(),
                                           [self] {
                                               if (self) self->SpawnCountdownTimer();
                                           });
}

void StoryModeGameController::SpawnCountdownTimer() {
    StadiumGameController* controller = stadiumController.get();
    // A late callback from the panel must not begin another countdown once the race is running.
    if (!controller || raceStarted) return;
    if (!ModeRaceKit::SpawnCountdown(*this, *controller, [this] { OnRaceStart(); }))
        StartCoroutine(CountdownWithoutTemplate());
}

engine::Coroutine StoryModeGameController::CountdownWithoutTemplate() {
    co_await engine::WaitForSeconds(ModeRaceKit::kCountdownSeconds);
    OnRaceStart();
}

void StoryModeGameController::OnEnable() {
    if (raceFinished) return;  // the result stands; nothing more to listen to
    listeners_.Listen(ModeRaceListeners::LapHandler::Bind<&StoryModeGameController::OnLapFinishedByPlayer>(this),
                      ModeRaceListeners::DisqualificationHandler::Bind<&StoryModeGameController::OnDisqualification>(this),
                      ModeRaceListeners::LapHandler::Bind<&StoryModeGameController::OnLapFinishedByLocalPlayer>(this));
}

void StoryModeGameController::OnDisable() { RemoveListeners(); }

void StoryModeGameController::RemoveListeners() { listeners_.Remove(); }

void StoryModeGameController::Start() {
    StadiumGameController* controller = stadiumController.get();
    if (!controller) return;
    // Only resets the clock; it starts running in OnRaceStart.
    if (Timer* clock = controller->timer.get()) clock->Reset();
    controller->ResetUI();
}

void StoryModeGameController::OnRaceStart() {
    StadiumGameController* controller = stadiumController.get();
    // A disqualification is accepted during the countdown as well and sets raceFinished, so "GO"
    // then starts nothing. raceStarted makes a second call harmless.
    if (!controller || raceStarted || raceFinished) return;
    raceStarted = true;
    if (Timer* clock = controller->timer.get()) clock->Run();
    for (int slot = 0; slot < kRiders; ++slot) {
        if (!spawnedBikes[static_cast<size_t>(slot)]) continue;
        // The player's delay is 0, for which RunEngineAfter skips its wait; each bot draws its own
        // delay, so they do not all pull away together.
        const float delay = slot == localPlayerIndex ? 0.0f : Race().levelData.GetRandomStartDelay();
        StartCoroutine(RunEngineAfter(slot, delay));
    }
    // A replay gets the boost too, because the ride depends on it, but the perfect start is not
    // counted again.
    if (controller->IsPerfectTachometerRotation()) {
        if (BikeController* player = PlayerBike()) player->ApplyBoost();
        if (!Race().replay) Trackers::GameplayActions::OnPerfectStarts();
    }
    controller->OnRaceStart();
    GameObservers::OnRaceStart().Invoke();
    engine::Tween::PlayByTag("on_race_begin");
}

engine::Coroutine StoryModeGameController::RunEngineAfter(int slot, float seconds) {
    if (seconds > 0.0f) co_await engine::WaitForSeconds(seconds);
    // Bike and controller are looked up after the wait, since either may have gone in the
    // meantime.
    BikeController* bike = spawnedBikes[static_cast<size_t>(slot)].get();
    StadiumGameController* controller = stadiumController.get();
    // A disqualified player's engine stays off, however late the bots start.
    if (!bike || !controller || (raceFinished && slot == localPlayerIndex)) co_return;
    controller->RunEngine(*bike);
}

void StoryModeGameController::OnLapFinishedByPlayer(BikeController& bike) {
    // Laps count only between "GO" and the finish. For the player's last lap this event has to
    // arrive before the local one, whose handler sets raceFinished; after that the time would be
    // ignored here.
    if (!raceStarted || raceFinished) return;
    participants.OnLapFinishedByPlayer(bike.ParticipantID(), RaceTime());
}

void StoryModeGameController::OnLapFinishedByLocalPlayer(BikeController& bike) {
    if (!raceStarted || raceFinished || bike.gameObject().tag != kPlayerTag) return;
    const int limit = stadiumController->GetLapLimit();
    // The comparisons use the lap just completed, before the counter moves. With a limit of 4,
    // crossing the line at currentLap 3 announces the last lap and crossing at 4 finishes the
    // race; the interface is then told 5 of 4.
    const int c = currentLap;
    if (limit == c + 1) GameObservers::UIEvents::OnPlayerLastLap().Invoke();
    if (limit == c) OnRaceFinished();
    currentLap = c + 1;
    GameObservers::UIEvents::FinishedLapsChanged().Invoke(c + 1, limit);
}

void StoryModeGameController::OnRaceFinished() {
    StadiumGameController& controller = *stadiumController;
    // Set before anything else, so that lap or disqualification events raised during the steps
    // below are turned away.
    raceFinished = true;
    // Stopped before any time is read, so the filled-in lap times and the record below use the
    // same finishing time.
    if (Timer* clock = controller.timer.get()) clock->Stop();
    std::vector<BikeController*> bikes;
    for (const auto& bike : spawnedBikes)
        if (bike) bikes.push_back(bike.get());
    controller.StopEngines(bikes);
    if (TrackWatchManager* order = controller.GetTrackWatchManager()) order->SetEnabled(false);
    RemoveListeners();

    const int limit = controller.GetLapLimit();
    // The order matters: bots still on the track lack lap times, so these are filled in first,
    // then the places are set, and only then can the player's place be read.
    participants.FillLackingTimes(RaceTime(), limit);
    participants.SetPlaces();
    const int place = participants.GetPlayerPosition(localPlayerIndex);
    GameObservers::UIEvents::OnPlayerFinishedRace().Invoke(place);
    // A replay shows the finish; it grants, records and saves nothing and goes nowhere.
    if (Race().replay) return;
    GameEndPermissions::IncreaseCompletedGames();

    RaceData& race = Race();
    const int levelID = race.levelData.LevelID();
    // The first three places complete the level, with 4 - place giving 3, 2 and 1; fourth counts
    // as failed. The completion is reported to analytics only when CompleteLvl returns true.
    if (place < 4) {
        GameProgress* progress = GameProgress::instance();
        if (progress && progress->CompleteLvl(levelID, 4 - place))
            AnalyticsController::LevelCompleted(race.world.WorldID(), levelID, place);
    } else {
        AnalyticsController::LevelFailed(race.world.WorldID(), levelID);
    }
    // Submitted whatever the place, so a fourth place also offers its time as a record.
    if (RecordsManager* records = RecordsManager::instance()) records->SetRecord(levelID, RaceTime());

    Result().disqualified = false;
    // A real finish uses its place both for the stored result and for the reward lookup, unlike a
    // disqualification.
    GrantResult(place, place);

    if (AudioController* audio = AudioController::Instance()) audio->PauseGameMusic();
    if (place == 1) Trackers::GameplayActions::OnRacesWon();
    // Depends on the level type alone, so a lost boss race changes the menu's starting point as
    // well.
    if (race.levelData.levelType == LevelType::BOSS) {
        if (Globals* globals = Globals::instance()) {
            globals->LastVisitedWorld = 0;  // none: the menu reopens on the country list
            globals->LastMenu = UIMenuType::Carrier;
        }
    }
    if (AudioController* audio = AudioController::Instance()) audio->SetGameAudio(false);
    // The rating request comes after 1 second and the scene change after 2, so a panel opened by
    // the request is already up when GoToPrizeScene looks for it and holds the scene back.
    if (place == 1) StartCoroutine(RequestRatingAfter(1.0f));
    StartCoroutine(FinishGameAfter(2.0f));
}

void StoryModeGameController::OnDisqualification(engine::Transform& driver, DisqualificationType type) {
    // raceFinished lets only the first ending count: a disqualification after the finish, or a
    // second one, is ignored. Bots are filtered out by the tag.
    if (raceFinished || driver.gameObject().tag != kPlayerTag) return;
    raceFinished = true;
    if (BikeController* player = PlayerBike()) player->ToggleEngine();
    GameObservers::OnLocalPlayerDisqualified().Invoke(type);
    RemoveListeners();
    // Takes the place of FillLackingTimes and SetPlaces; the clock and the bots are not stopped on
    // this path.
    participants.SetPlayerDisqualificationPlaces();
    if (Race().replay) return;
    GameEndPermissions::IncreaseCompletedGames();

    Result().disqualified = true;
    Result().disqualificationType = type;
    // Fourth is the place stored, but the reward is looked up with -1, which keeps it apart from a
    // real fourth place, where both values are 4.
    GrantResult(4, -1);

    if (AudioController* audio = AudioController::Instance()) {
        audio->PauseGameMusic();
        audio->SetGameAudio(false);
    }
    StartCoroutine(FinishGameAfter(2.0f));
}

void StoryModeGameController::GrantResult(int place, int rewardPosition) {
    RaceData& race = Race();
    RaceResult& result = Result();
    const std::optional<RaceReward> reward = race.world.GetRewardForPosition(race.levelData.levelType, rewardPosition);
    // A missing reward is logged and becomes an empty prize, so the result is still written and
    // the player still reaches the prize scene.
    if (!reward)
        engine::Debug::LogError("StoryModeGameController: world " + std::to_string(race.world.WorldID()) +
                                " has no reward for position " + std::to_string(rewardPosition));
    result.prize = reward ? reward->GetItemsList(GetLocalPlayerNegotiation()) : std::vector<ItemInfo>{};
    result.prizeDoubled = false;
    result.place = place;
    result.participants = participants;
    // Pays out the very list stored in the result, with the negotiation multiplier already passed
    // in, so what is recorded and what is granted agree.
    StadiumGameController::ApplyRewards(result.prize);
}

engine::Coroutine StoryModeGameController::RequestRatingAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    GameEndPermissions::RequestRateAppPanel();
}

engine::Coroutine StoryModeGameController::FinishGameAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    FinishGame();
}

void StoryModeGameController::FinishGame() { ModeRaceKit::GoToPrizeScene(*this); }

float StoryModeGameController::RaceTime() const { return ModeRaceKit::RaceTime(stadiumController.get()); }

// Valid only after Initialize and while the race controller lives, as the reference is taken
// without a check; the same holds for Result.
RaceData& StoryModeGameController::Race() const { return stadiumController->Race(); }

RaceResult& StoryModeGameController::Result() const { return stadiumController->Result(); }

BikeController* StoryModeGameController::PlayerBike() const {
    // Guards the array against an index not yet drawn. A valid slot can still hold no bike, so
    // callers have to test the result.
    if (localPlayerIndex < 0 || localPlayerIndex >= kRiders) return nullptr;
    return spawnedBikes[static_cast<size_t>(localPlayerIndex)].get();
}

float StoryModeGameController::GetLocalPlayerNegotiation() const {
    BikeController* player = PlayerBike();
    // Without a bike the multiplier falls back to 1, which leaves the reward unscaled.
    return player ? player->GetPlayerStatistics().Negotiation.Value() : 1.0f;
}
