/*
 * Runs the steering lesson as a short solo ride. Set-up waits for a press of the shifter, which
 * begins the countdown; some time after the start a coroutine slows the world to a standstill and
 * shows the steering buttons, and the first steering press, by button or key, brings time back.
 * One completed lap saves the tutorial as done and leads to the main menu, while a
 * disqualification reloads the scene. The slow-down works on TimeController's shared scale, which
 * therefore has to be put back to 1 when this object goes.
 */
#include "game/modes/TutorialGameController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/bike/BikeController.h"
#include "game/bike/BikeInput.h"
#include "game/bike/Shifter.h"
#include "game/career/TutorialsHelper.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/GameObservers.h"
#include "game/core/SceneNames.h"
#include "game/modes/ModeRaceKit.h"
#include "game/race/ILevelTypePanelFactory.h"
#include "game/race/IRaceUI.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/race/TimeController.h"
#include "game/race/Timer.h"
#include "game/race/UI_Input.h"
#include "game/race/UI_InputButton.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"

void TutorialGameController::Initialize(StadiumGameController& controller) {
    stadiumController = controller;
    InitializeGame();
}

void TutorialGameController::InitializeGame() {
    SpawnLocalPlayer();
    InitializeTrackWatchManager();
    // The race info stays hidden until the shifter is pressed, and the steering input until the
    // lesson shows it.
    if (IRaceUI* ui = RaceUI()) {
        ui->DisableRaceInfo();
        ui->SetInputState(false);
    }
    // Kept as a member because the same delegate is needed later to remove the subscription.
    shifterHandler_ = engine::Delegate<void()>::Bind<&TutorialGameController::OnShifterPressed>(this);
    Shifter::OnShifterPressed() += shifterHandler_;
    // True exactly as long as the shifter subscription exists; OnDestroy relies on it to know
    // whether there is one to remove.
    waitingForShifter = true;
    // Without on-screen input nothing is registered and receiving_ stays false; the lesson can
    // then still be ended with the keys, through Update.
    if (UI_Input* input = stadiumController->uiInput.get()) {
        input->RegisterInputReceiver(*this);
        receiving_ = true;
    }
}

void TutorialGameController::SpawnLocalPlayer() {
    StadiumGameController& controller = *stadiumController;
    BikeController* bike = controller.CreatePlayerBike(kPlayerSlot);
    playerBike = bike;
    ModeRaceKit::AssistSteeringWhenAsked(controller, bike);  // never in the tutorial: noted as off
    if (!bike) return;
    if (controller.Race().playerModel == PlayerModel::Autopilot) ModeRaceKit::SteerWithAutopilot(controller, *bike);
    controller.InitializeTachometer(bike->GetPlayerStatistics());
}

void TutorialGameController::InitializeTrackWatchManager() {
    std::vector<BikeController*> bikes;
    if (BikeController* bike = playerBike.get()) bikes.push_back(bike);
    stadiumController->InitializeTrackWatchManager(bikes);
}

void TutorialGameController::OnShifterPressed() {
    if (!waitingForShifter) return;
    waitingForShifter = false;
    // Removed at the first press, so that shifting during the ride does not begin another
    // countdown.
    Shifter::OnShifterPressed().Remove(shifterHandler_);
    BeginRace();
}

void TutorialGameController::BeginRace() {
    StadiumGameController* controller = stadiumController.get();
    if (!controller) return;
    if (IRaceUI* ui = RaceUI()) ui->EnableRaceInfo();
    if (!ModeRaceKit::SpawnCountdown(*this, *controller, [this] { OnRaceStart(); }))
        StartCoroutine(CountdownWithoutTemplate());
}

engine::Coroutine TutorialGameController::CountdownWithoutTemplate() {
    co_await engine::WaitForSeconds(ModeRaceKit::kCountdownSeconds);
    OnRaceStart();
}

void TutorialGameController::OnRaceStart() {
    StadiumGameController* controller = stadiumController.get();
    // A disqualification can come before the start; raceFinished then keeps the countdown's end
    // from starting a ride whose reload is already under way.
    if (!controller || raceStarted || raceFinished) return;
    raceStarted = true;
    if (Timer* clock = controller->timer.get()) clock->Run();
    BikeController* bike = playerBike.get();
    if (bike) controller->RunEngine(*bike);
    // Judged before controller->OnRaceStart(), with which the tachometer goes.
    if (bike && controller->IsPerfectTachometerRotation()) bike->ApplyBoost();
    controller->OnRaceStart();
    GameObservers::OnRaceStart().Invoke();
    StartCoroutine(ShowTutorialInputArrows());
    engine::Tween::PlayByTag("on_race_begin");
}

engine::Coroutine TutorialGameController::ShowTutorialInputArrows() {
    co_await engine::WaitForSeconds(kLessonDelay);
    // TimeController's scale, not the engine's: a pause sets the engine's to 0 and must hold
    // the slow-down where it is, not end it.
    while (TimeController::state().currentTimeScale > 0.0f) {
        // The lap or a disqualification may end the ride during the slow-down; the lesson is then
        // dropped.
        if (raceFinished) co_return;
        if (!TimeController::IsTimePaused()) {
            const float scale = TimeController::state().currentTimeScale;
            // Steps by unscaled time, since the scaled step would shrink along with the scale and
            // the stop would drag out. The lower bound makes the loop end at exactly 0: a scale of
            // 0.02 less a step of 0.05 gives 0, not -0.03.
            TimeController::SetTimeScale(std::max(0.0f, scale - kSlowDownRate * engine::Time::unscaledDeltaTime()));
        }
        co_await engine::NextFrame{};
    }
    if (raceFinished) co_return;
    // From here on SetInput and Update accept a steering press; until now both ignored it.
    lessonShown = true;
    if (IRaceUI* ui = RaceUI()) ui->SetInputState(true);
    // With reduced motion, or without a left button, the pulse is left out and the rest of the
    // lesson is unchanged. The tween repeats without end and has this controller as its target, by
    // which StopLeftButtonBounce finds and kills it.
    if (UI_InputButton* left = AccessibilitySettings::ReduceMotion() ? nullptr : LeftButton()) {
        // Real time: the world stands still while it pulses.
        engine::Tween::Scale(left->transform(), engine::Vector3::one() * kBounceScale, kBounceSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetIgnoreTimeScale(true)
            .SetTarget(*this);
    }
    engine::Tween::PlayByTag("show_controll_tutorial");
}

void TutorialGameController::SetInput(ControllDirection direction, bool state) {
    (void)direction;
    // Only a press after the slow-down, once; before it the buttons are hidden anyway.
    if (!state || !lessonShown || steeringTouched) return;
    // Set first, so that a second press, or a key and a button together, cannot start two
    // restores.
    steeringTouched = true;
    if (receiving_) {
        receiving_ = false;
        if (UI_Input* input = stadiumController ? stadiumController->uiInput.get() : nullptr)
            input->RemoveInputReceiver(*this);
    }
    // Has to get time moving again from 0, and so counts frames and unscaled time. The tip's wait
    // below runs on game time and would not pass while the world stands still.
    StartCoroutine(RestoreTime());
    StopLeftButtonBounce();
    StartCoroutine(HideTipAfter(kHideTipDelay));
}

engine::Coroutine TutorialGameController::RestoreTime() {
    while (TimeController::state().currentTimeScale < 1.0f) {
        if (!TimeController::IsTimePaused()) {
            const float scale = TimeController::state().currentTimeScale;
            // The upper bound lands on exactly 1, which ends the loop and gives normal speed: 0.98
            // plus a step of 0.05 becomes 1, not 1.03.
            TimeController::SetTimeScale(std::min(1.0f, scale + kRestoreRate * engine::Time::unscaledDeltaTime()));
        }
        // Waits by frame, because a wait in game time would not end at a scale of 0.
        co_await engine::NextFrame{};
    }
}

engine::Coroutine TutorialGameController::HideTipAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    HideTutorialTip();
}

void TutorialGameController::HideTutorialTip() { engine::Tween::PlayByTag("hide_controll_tutorial"); }

void TutorialGameController::StopLeftButtonBounce() {
    engine::Tween::Kill(*this);
    if (UI_InputButton* left = LeftButton()) {
        engine::Tween::Kill(left->transform());
        // A tween killed in mid-pulse leaves the button at whatever size it had reached, so the
        // size is put back by hand.
        left->transform().SetLocalScale(engine::Vector3::one());
    }
}

void TutorialGameController::Update() {
    // Behind an open pause menu the keys steer nothing, as the covered buttons do.
    if (!lessonShown || steeringTouched || TimeController::IsTimePaused()) return;
    const BikeController* bike = playerBike.get();
    // The keys are those of the player's own bike; without a bike or a BikeInput on it, the
    // on-screen buttons are left to end the lesson.
    const BikeInput* keys = bike ? bike->GetComponent<BikeInput>() : nullptr;
    if (!keys) return;
    // Passed on to SetInput, so a key ends the lesson by the same steps as a button. If both keys
    // go down in one frame, left is taken.
    if (engine::Input::GetActionDown(keys->leftSteerAction))
        SetInput(ControllDirection::Left, true);
    else if (engine::Input::GetActionDown(keys->rightSteerAction))
        SetInput(ControllDirection::Right, true);
}

void TutorialGameController::OnEnable() {
    lapHandler_ = engine::Delegate<void(BikeController&)>::Bind<&TutorialGameController::OnLapFinishedByPlayer>(this);
    disqualificationHandler_ =
        engine::Delegate<void(engine::Transform&, DisqualificationType)>::Bind<
            &TutorialGameController::OnDisqualification>(this);
    // The listening_ flag prevents a double subscription, and a ride that is over does not listen
    // again when the object is re-enabled.
    if (raceFinished || listening_) return;
    GameObservers::OnLapFinishedByPlayer() += lapHandler_;
    GameObservers::OnPlayerDisqualified() += disqualificationHandler_;
    listening_ = true;
}

void TutorialGameController::OnDisable() { RemoveListeners(); }

void TutorialGameController::OnDestroy() {
    // The shifter event is reached through a static function and does not end with this object; a
    // delegate left in it would call a destroyed controller.
    if (waitingForShifter) Shifter::OnShifterPressed().Remove(shifterHandler_);
    waitingForShifter = false;
    // Left with the world slowed or stopped (the pause menu's main-menu button during the
    // lesson): the next scene runs at normal speed.
    if (TimeController::state().currentTimeScale != 1.0f) TimeController::SetTimeScale(1.0f);
}

void TutorialGameController::RemoveListeners() {
    // Both endings and OnDisable come here, so a second call has to do nothing.
    if (!listening_) return;
    listening_ = false;
    GameObservers::OnLapFinishedByPlayer().Remove(lapHandler_);
    GameObservers::OnPlayerDisqualified().Remove(disqualificationHandler_);
}

void TutorialGameController::Start() {
    StadiumGameController* controller = stadiumController.get();
    if (!controller) return;
    if (Timer* clock = controller->timer.get()) clock->Reset();
    controller->ResetUI();
    if (IRaceUI* ui = RaceUI()) ui->DisablePlacePanel();
    // A repeat from the options screen (level 1 already completed) may pause; a first run
    // rides through, by button, back key or pause key alike.
    const bool repeat = !TutorialsHelper::IsCountryTutorialEnabled();
    if (engine::GameObject* pause = PauseButton()) pause->SetActive(repeat);
    if (IRaceUI* ui = RaceUI()) ui->SetPauseAvailable(repeat);
}

void TutorialGameController::OnLapFinishedByPlayer(BikeController& bike) {
    (void)bike;
    // A single lap ends the tutorial; the level's lap limit is not consulted. A crossing before
    // the start does not count.
    if (!raceStarted || raceFinished) return;
    OnRaceFinished();
}

void TutorialGameController::OnRaceFinished() {
    if (raceFinished) return;
    raceFinished = true;
    if (AudioController* audio = AudioController::Instance()) audio->PauseGameMusic();
    if (UserPreferences* prefs = UserPreferences::instance()) {
        // Saved at the finish line, not on leaving, so the tutorial stays done even if the player
        // quits before the main menu loads.
        prefs->playerData.finishedDriveTutorial = true;
        prefs->Save();
    }
    if (Globals* globals = Globals::instance()) globals->reloadStatistics.Invoke();
    StopRaceClockAndEngine();
    RemoveListeners();
    SpawnResultPanel();
}

void TutorialGameController::SpawnResultPanel() {
    // The place is fixed at 1, as the player rides alone.
    if (StadiumGameController* controller = stadiumController.get())
        if (ILevelTypePanelFactory* panels = controller->raceResultPanelsFactory.get()) panels->ShowPlacePanel(1);
    AnalyticsController::TutorialRaceCompleted();
    StartCoroutine(MainMenuAfter(kMainMenuDelay));
}

engine::Coroutine TutorialGameController::MainMenuAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    LoadMainMenu();
}

void TutorialGameController::LoadMainMenu() {
    // leaving_ is shared with ReloadScene, so whichever asks first loads its scene and a later
    // request is dropped.
    if (leaving_) return;
    leaving_ = true;
    LoadingCanvasController::LoadScene(std::string(SceneNames::MainMenu));
}

void TutorialGameController::OnDisqualification(engine::Transform& driver, DisqualificationType type) {
    (void)type;
    if (raceFinished || driver.gameObject().tag != kPlayerTag) return;
    // Sets the flag itself instead of calling OnRaceFinished, so a disqualified ride saves no
    // completion, shows no panel and starts no trip to the main menu; the scene is reloaded for
    // another try.
    raceFinished = true;
    disqualified = true;
    RemoveListeners();
    StopRaceClockAndEngine();
    StartCoroutine(ReloadAfter(kReloadDelay));
}

engine::Coroutine TutorialGameController::ReloadAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    ReloadScene();
}

void TutorialGameController::ReloadScene() {
    if (leaving_) return;
    leaving_ = true;
    LoadingCanvasController::ReloadCurrentSecene();
}

void TutorialGameController::StopRaceClockAndEngine() {
    StadiumGameController* controller = stadiumController.get();
    if (!controller) return;
    if (Timer* clock = controller->timer.get()) clock->Stop();
    if (BikeController* bike = playerBike.get()) bike->SetEngineRunning(false);
}

engine::GameObject* TutorialGameController::PauseButton() const {
    engine::Transform* hud = stadiumController ? stadiumController->_gameRoomUI.get() : nullptr;
    engine::Transform* found = hud ? hud->Find(kPauseButtonName) : nullptr;
    // The HUD is searched first, then this controller's own transform. If neither holds the button
    // the result is nullptr, and Start leaves it alone.
    if (!found) found = transform().Find(kPauseButtonName);
    return found ? &found->gameObject() : nullptr;
}

UI_InputButton* TutorialGameController::LeftButton() const {
    UI_Input* input = stadiumController ? stadiumController->uiInput.get() : nullptr;
    return input ? input->GetInputButton(ControllDirection::Left) : nullptr;
}

IRaceUI* TutorialGameController::RaceUI() const {
    // Looked up anew at each call and nullptr without a stadium controller, a HUD or the
    // component, so callers have to test it.
    engine::Transform* hud = stadiumController ? stadiumController->_gameRoomUI.get() : nullptr;
    return hud ? hud->gameObject().GetComponent<IRaceUI>() : nullptr;
}
