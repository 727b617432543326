/*
 * Runs a solo ride against the clock. Initialize stores the stadium controller, which the set-up
 * steps dereference directly, then creates the bike and begins the countdown, whose end calls
 * OnRaceStart. Lap events advance currentLap until the limit, and OnRaceFinished then stops the
 * clock and shows the time. A disqualification leads to the same ending, and raceStarted and
 * raceFinished let the start and the end happen once.
 */
#include "game/modes/TrainingGameController.h"

#include "game/modes/ModeRaceKit.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/bike/BikeController.h"
#include "game/core/GameObservers.h"
#include "game/core/StringFormater.h"
#include "game/race/ILevelTypePanelFactory.h"
#include "game/race/IRaceUI.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/race/Timer.h"
#include "game/services/AudioController.h"

void TrainingGameController::Initialize(StadiumGameController& controller) {
    stadiumController = controller;
    InitializeGame();
    BeginRace();
}

void TrainingGameController::InitializeGame() {
    SpawnLocalPlayer();
    InitializeTrackWatchManager();
}

void TrainingGameController::SpawnLocalPlayer() {
    StadiumGameController& controller = *stadiumController;
    BikeController* bike = controller.CreatePlayerBike(0);
    spawnedBikes[0] = bike;
    ModeRaceKit::AssistSteeringWhenAsked(controller, bike);
    if (!bike) return;
    if (controller.Race().playerModel == PlayerModel::Autopilot) ModeRaceKit::SteerWithAutopilot(controller, *bike);
    controller.InitializeTachometer(bike->GetPlayerStatistics());
}

void TrainingGameController::InitializeTrackWatchManager() {
    std::vector<BikeController*> bikes;
    // If no bike was created, the running order is still set up, with an empty list.
    if (BikeController* bike = PlayerBike()) bikes.push_back(bike);
    stadiumController->InitializeTrackWatchManager(bikes);
}

void TrainingGameController::BeginRace() {
    // False means no countdown could be spawned; a plain timed wait then leads to the same
    // OnRaceStart.
    if (!ModeRaceKit::SpawnCountdown(*this, *stadiumController, [this] { OnRaceStart(); }))
        StartCoroutine(CountdownWithoutTemplate());
}

engine::Coroutine TrainingGameController::CountdownWithoutTemplate() {
    co_await engine::WaitForSeconds(ModeRaceKit::kCountdownSeconds);
    OnRaceStart();
}

void TrainingGameController::OnEnable() {
    // Enabling the controller again after the ride must not bring the listeners back.
    if (raceFinished) return;
    listeners_.Listen(ModeRaceListeners::LapHandler::Bind<&TrainingGameController::OnLapFinishedByPlayer>(this),
                      ModeRaceListeners::DisqualificationHandler::Bind<&TrainingGameController::OnDisqualification>(this));
}

void TrainingGameController::OnDisable() { RemoveListeners(); }

void TrainingGameController::RemoveListeners() { listeners_.Remove(); }

void TrainingGameController::Start() {
    StadiumGameController* controller = stadiumController.get();
    if (!controller) return;
    if (Timer* clock = controller->timer.get()) clock->Reset();
    controller->ResetUI();
    // Alone against the clock: there is no place to show.
    if (engine::Transform* hud = controller->_gameRoomUI.get())
        if (IRaceUI* ui = hud->gameObject().GetComponent<IRaceUI>()) ui->DisablePlacePanel();
}

void TrainingGameController::OnRaceStart() {
    StadiumGameController* controller = stadiumController.get();
    // raceFinished is tested as well because a disqualification is accepted before the start; the
    // countdown still running must not then start a ride that is over.
    if (!controller || raceStarted || raceFinished) return;
    raceStarted = true;
    if (Timer* clock = controller->timer.get()) clock->Run();
    BikeController* bike = PlayerBike();
    if (bike) controller->RunEngine(*bike);
    // Judged before controller->OnRaceStart(), with which the tachometer goes.
    if (bike && controller->IsPerfectTachometerRotation()) bike->ApplyBoost();
    controller->OnRaceStart();
    GameObservers::OnRaceStart().Invoke();
    engine::Tween::PlayByTag("on_race_begin");
}

void TrainingGameController::OnLapFinishedByPlayer(BikeController& bike) {
    if (!raceStarted || raceFinished || bike.gameObject().tag != kPlayerTag) return;
    const int limit = stadiumController->GetLapLimit();
    // The lap just completed, counted from 1. With a limit of 3, the first crossing has c = 1 and
    // shows 2 of 3, the second has c = 2 and announces the last lap, and the third has c = 3 and
    // finishes. The HUD number is capped, so that last crossing shows 3 of 3, not 4.
    const int c = currentLap;
    if (limit == c + 1) GameObservers::UIEvents::OnPlayerLastLap().Invoke();
    if (limit == c) OnRaceFinished();
    currentLap = c + 1;
    GameObservers::UIEvents::FinishedLapsChanged().Invoke(std::min(c + 1, limit), limit);
}

void TrainingGameController::OnRaceFinished() {
    if (raceFinished) return;
    raceFinished = true;
    StadiumGameController& controller = *stadiumController;
    AudioController* audio = AudioController::Instance();
    if (audio) audio->SetGameFilterEnabled(true);
    // Stopped before the panel is made, so the time formatted there is the time of the finish.
    if (Timer* clock = controller.timer.get()) clock->Stop();
    if (BikeController* bike = PlayerBike()) bike->SetEngineRunning(false);
    RemoveListeners();
    SpawnResultPanel();
    if (audio) audio->SetGameAudio(false);
}

void TrainingGameController::SpawnResultPanel() {
    // The text is stored before the panel factory is looked up, so it is available even where no
    // panel can be shown.
    finishTimeText = StringFormater::FormatSecondsWithMilliseconds(RaceTime());
    if (ILevelTypePanelFactory* panels = stadiumController->raceResultPanelsFactory.get())
        panels->ShowTrainingFinishPanel(finishTimeText);
}

void TrainingGameController::OnDisqualification(engine::Transform& driver, DisqualificationType type) {
    if (raceFinished || driver.gameObject().tag != kPlayerTag) return;
    if (BikeController* bike = PlayerBike()) bike->ToggleEngine();
    GameObservers::OnLocalPlayerDisqualified().Invoke(type);
    if (AudioController* audio = AudioController::Instance()) audio->SetGameAudio(false);
    RemoveListeners();
    // This also sets the engine off outright, so it ends up off whichever way the toggle above
    // left it.
    OnRaceFinished();
}

float TrainingGameController::RaceTime() const { return ModeRaceKit::RaceTime(stadiumController.get()); }
