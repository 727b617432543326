/*
 * Runs a test race from creating the bikes to the final standings. Initialize copies the rules,
 * fills the bikes array and registers the riders in RaceResult, so it has to come before Start,
 * whose banner and countdown lead to StartRace. Lap and disqualification events then mark slots in
 * finished and disqualifications, and FixedUpdate polls those marks and the clock until FinishRace
 * ranks the riders. The start slot ties it together: it indexes the three arrays and is expected
 * to equal the bike's ParticipantID. raceStarted and raceFinished keep late events and second
 * calls from running a stage again.
 */
#include "game/modes/TestingModeGameController.h"

#include "game/modes/ModeRaceKit.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/bike/BikeController.h"
#include "game/bike/TrackWatch.h"
#include "game/core/GameObservers.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/BikeAI.h"
#include "game/race/CountDownTimer.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/Timer.h"
#include "game/race/TrackWatchManager.h"

void TestingModeGameController::Initialize(StadiumGameController& controller) {
    stadiumController = controller;
    RaceData& race = controller.Race();
    playerSlot = race.PlayerSlot();
    rules = race.testing;
    // The count bounds loops over arrays of kMaxRiders entries, so it is held to 2 to 8: rules
    // asking for 1 rider give 2, rules asking for 12 give 8.
    riders = std::clamp(rules.riders, 2, kMaxRiders);
    ModeRaceKit::AssistSteeringWhenAsked(controller, nullptr);  // never in a practice race: noted as off
    RaceResult& result = controller.Result();
    // The old result is cleared before the laps are reserved and the riders added, because both
    // fill this fresh record.
    result = RaceResult{};
    // Lap records grow during the race; riders who finish ride on, so leave room beyond the limit.
    result.participants.ReserveLaps(2 * LapLimit());

    // Holds just the bikes that were created, without gaps, for the running order; the bikes array
    // keeps its empty slots so that the index stays the slot number.
    std::vector<BikeController*> created;
    for (int slot = 0; slot < riders; ++slot) {
        // Bot entries are looked up by slot, not dealt in sequence. With four riders, the player
        // in slot 0 and three entries, slots 1 and 2 use entries 1 and 2, entry 0 goes unused and
        // slot 3 gets the default bot.
        const bool hasBot = static_cast<size_t>(slot) < race.botsData.size();
        BikeController* bike = nullptr;
        RaceParticipantSkinData skin;
        if (slot == playerSlot) {
            bike = controller.CreatePlayerBike(slot);
            if (bike && race.playerModel == PlayerModel::Autopilot) ModeRaceKit::SteerWithAutopilot(controller, *bike);
        } else if (hasBot) {
            bike = controller.CreateAIBike(slot, race.GetBot(slot));
            skin = race.GetBot(slot).skinData;
        } else {
            AIGameplayData fallback;
            fallback.aiData.aiID = slot;
            bike = controller.CreateAIBike(slot, fallback);
        }
        bikes[static_cast<size_t>(slot)] = bike;
        // A slot without a bike gets no participant record, so it takes no place in the standings.
        if (!bike) continue;
        created.push_back(bike);
        result.participants.AddParticipant(bike->ParticipantID(), bike->IsLocalPlayer(), skin);
    }
    // A playerSlot of -1 makes Bike return nullptr, so a race of bots alone sets up no tachometer.
    if (BikeController* local = Bike(playerSlot))
        controller.InitializeTachometer(local->GetPlayerStatistics());
    controller.InitializeTrackWatchManager(created);
}

void TestingModeGameController::OnEnable() {
    listeners_.Listen(ModeRaceListeners::LapHandler::Bind<&TestingModeGameController::OnLapFinished>(this),
                      ModeRaceListeners::DisqualificationHandler::Bind<&TestingModeGameController::OnDisqualified>(this));
}

void TestingModeGameController::OnDisable() { listeners_.Remove(); }

void TestingModeGameController::Start() {
    StadiumGameController* controller = stadiumController.get();
    if (!controller) return;
    // The clock is held at zero here and set running in StartRace, so the banner and countdown do
    // not count as race time.
    if (Timer* clock = controller->timer.get()) {
        clock->Stop();
        clock->Reset();
    }
    controller->ResetUI();
    // The level's banner first where the HUD has one; the countdown once it has gone.
    engine::Ref<TestingModeGameController> self = this;
    // The callback tests a Ref to this controller, so a banner that ends after the controller has
    // been destroyed starts no countdown.
    controller->SpawnLevelTypePanel(controller->Race().levelData.levelType, LapLimit(), [self] {
        if (self) self->BeginCountdown();
    });
}

void TestingModeGameController::BeginCountdown() {
    StadiumGameController* controller = stadiumController.get();
    // StartRace is public and may have been called while the banner was up; the countdown is then
    // skipped.
    if (!controller || raceStarted) return;
    if (!ModeRaceKit::SpawnCountdown(*this, *controller, [this] { StartRace(); }))
        StartCoroutine(CountdownWithoutTemplate());
}

engine::Coroutine TestingModeGameController::CountdownWithoutTemplate() {
    co_await engine::WaitForSeconds(countdownSeconds);
    StartRace();
}

void TestingModeGameController::StartRace() {
    StadiumGameController* controller = stadiumController.get();
    if (raceStarted || !controller) return;
    raceStarted = true;
    if (Timer* clock = controller->timer.get()) clock->Run();
    // x and y are the ends of the range from which a bot's delay is drawn. With (0.2, 0.8) one bot
    // may start after 0.3 s and another after 0.7 s; the local player's delay stays 0.
    const engine::Vector2 delays = controller->Race().levelData.botsDelay;
    for (int slot = 0; slot < riders; ++slot) {
        BikeController* bike = Bike(slot);
        if (!bike) continue;
        const float delay = rules.levelStartDelays && !bike->IsLocalPlayer()
                                ? engine::Random::Range(delays.x, delays.y)
                                : 0.0f;
        if (delay > 0.0f)
            StartCoroutine(StartEngineAfter(slot, delay));
        else
            controller->RunEngine(*bike);
    }
    // The perfect start is judged before controller->OnRaceStart(), the step with which the
    // tachometer goes.
    if (BikeController* local = Bike(playerSlot))
        if (controller->IsPerfectTachometerRotation()) local->ApplyBoost();
    controller->OnRaceStart();
    GameObservers::OnRaceStart().Invoke();
}

engine::Coroutine TestingModeGameController::StartEngineAfter(int slot, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    BikeController* bike = Bike(slot);
    // The race may have ended or this rider may have been disqualified during the wait. Without
    // the test, the late start would switch on an engine that was already shut off for good.
    if (bike && !raceFinished && !disqualifications[static_cast<size_t>(slot)])
        bike->engineRunning = true;
}

float TestingModeGameController::RaceTime() const { return ModeRaceKit::RaceTime(stadiumController.get()); }

int TestingModeGameController::LapLimit() const {
    // A positive lap count in the rules overrides the stadium's own; 0 or less falls back to it,
    // and to 1 when there is no stadium controller.
    if (rules.laps > 0) return rules.laps;
    StadiumGameController* controller = stadiumController.get();
    return controller ? controller->GetLapLimit() : 1;
}

BikeController* TestingModeGameController::Bike(int slot) const {
    if (slot < 0 || slot >= riders) return nullptr;
    return bikes[static_cast<size_t>(slot)].get();
}

void TestingModeGameController::OnLapFinished(BikeController& bike) {
    if (!raceStarted || raceFinished) return;
    const int slot = bike.ParticipantID();
    // The lap event is shared, so the bike itself is compared with the one in its slot; a matching
    // ID alone does not make it a rider of this race.
    if (Bike(slot) != &bike) return;
    const size_t i = static_cast<size_t>(slot);
    // A rider's result stands once the slot is marked: laps ridden after the finish are not
    // recorded.
    if (finished[i] || disqualifications[i]) return;
    RaceParticipants& participants = stadiumController->Result().participants;
    participants.OnLapFinishedByPlayer(bike.ParticipantID(), RaceTime());
    const RaceParticipantData* data = participants.Find(bike.ParticipantID());
    // Counts the laps recorded so far, including this one. With a limit of 3, the second lap gives
    // 2, and 2 + 1 == 3 announces the last lap; the third gives 3 and marks the rider finished.
    const int done = data ? static_cast<int>(data->lapsTimes.size()) : 0;
    const bool last = done >= LapLimit();
    if (last) finished[i] = true;
    if (bike.IsLocalPlayer()) {
        // The HUD's lap counter and last-lap banner, as in a career race.
        if (done + 1 == LapLimit()) GameObservers::UIEvents::OnPlayerLastLap().Invoke();
        GameObservers::UIEvents::FinishedLapsChanged().Invoke(done + 1, LapLimit());
        // Ends the race for the bots too. Without this rule they ride on until FixedUpdate finds
        // everyone done or the time up.
        if (last && rules.finishWithLocalPlayer) FinishRace();
    }
}

void TestingModeGameController::OnDisqualified(engine::Transform& bikeTransform,
                                               DisqualificationType type) {
    if (!raceStarted || raceFinished) return;
    // The event carries a transform, not a bike, so the slots are searched for the bike that owns
    // it. A rider already finished or disqualified is passed over, which lets the first outcome
    // stand.
    for (int slot = 0; slot < riders; ++slot) {
        BikeController* bike = Bike(slot);
        const size_t i = static_cast<size_t>(slot);
        if (!bike || &bike->transform() != &bikeTransform || finished[i] || disqualifications[i])
            continue;
        disqualifications[i] = type;
        bike->engineRunning = false;
        if (bike->IsLocalPlayer()) {
            stadiumController->Result().disqualificationType = type;
            GameObservers::OnLocalPlayerDisqualified().Invoke(type);
            if (rules.finishWithLocalPlayer) {
                FinishRace();
                return;
            }
        }
    }
}

bool TestingModeGameController::EveryoneDone() const {
    for (int slot = 0; slot < riders; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        // An empty slot counts as done; otherwise a bike that failed to spawn or was destroyed
        // would hold the race open until the time limit.
        if (Bike(slot) && !finished[i] && !disqualifications[i]) return false;
    }
    return true;
}

void TestingModeGameController::FixedUpdate() {
    if (!raceStarted || raceFinished) return;
    if (EveryoneDone() || RaceTime() >= rules.timeLimit) FinishRace();
}

void TestingModeGameController::FinishRace() {
    StadiumGameController* controller = stadiumController.get();
    if (raceFinished || !controller) return;
    raceFinished = true;
    if (Timer* clock = controller->timer.get()) clock->Stop();
    for (int slot = 0; slot < riders; ++slot)
        if (BikeController* bike = Bike(slot)) bike->engineRunning = false;
    if (TrackWatchManager* order = controller->GetTrackWatchManager()) order->SetEnabled(false);

    RaceResult& result = controller->Result();
    RaceParticipants& participants = result.participants;
    // Missing lap times are filled in before SetPlaces, so that riders stopped short of the limit
    // can be ranked with the rest.
    participants.FillLackingTimes(RaceTime(), LapLimit());
    participants.SetPlaces();
    // Disqualified riders rank behind everyone who rode on, among themselves by time.
    std::vector<RaceParticipantData*> order(static_cast<size_t>(participants.Count()), nullptr);
    // Sorts the records by their provisional place, place 1 at index 0. A place outside 1 to Count
    // is left out, which keeps the index within the vector.
    for (auto& entry : participants) {
        RaceParticipantData& data = entry.second;
        if (data.place >= 1 && data.place <= participants.Count())
            order[static_cast<size_t>(data.place - 1)] = &data;
    }
    auto isDisqualified = [&](const RaceParticipantData& data) {
        const int slot = data.participantIndex;
        return slot >= 0 && slot < riders &&
               disqualifications[static_cast<size_t>(slot)].has_value();
    };
    int place = 1;
    // Two passes renumber the places without gaps. If A, B, C and D are 1 to 4 by time and B is
    // disqualified, the first pass gives A 1, C 2 and D 3, and the second gives B 4.
    for (bool disqualifiedPass : {false, true})
        for (RaceParticipantData* data : order)
            if (data && isDisqualified(*data) == disqualifiedPass) data->SetPlace(place++);

    if (BikeController* local = Bike(playerSlot)) {
        // Read after the renumbering, so the HUD and RaceResult show the place with
        // disqualifications counted.
        result.place = participants.GetPlayerPosition(local->ParticipantID());
        GameObservers::UIEvents::OnPlayerFinishedRace().Invoke(result.place);
    }
    OnRaceFinished.Invoke();
}
