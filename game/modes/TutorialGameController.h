// The drive tutorial (GameMode::Tutorial) in "Stadium_Tutorial": the player's bike alone in
// slot 1, one lap. The countdown waits for the first press of the throttle; 0.7 s after "GO"
// the world slows to a standstill, the steering buttons appear with the left one bouncing and
// the tip over them, and the first steering input (touch or key) brings the time back. The
// finish marks the tutorial done in the save, reloads the rider statistics from the normal
// table, shows the place panel of first place and goes on to "MainMenu"; riding off the track
// or the wrong way starts the tutorial again. No rewards, progress or records.
//
// The time-scale ramps go through TimeController, so a pause menu opened during them freezes
// them where they are.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/bike/ControllDirection.h"
#include "game/bike/IInputReceiver.h"
#include "game/core/DisqualificationType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BikeController;
class IRaceUI;
class StadiumGameController;
class UI_InputButton;

class TutorialGameController : public engine::Behaviour, public IInputReceiver {
public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kPauseButtonName = "UI_PauseGame";
    static constexpr int kPlayerSlot = 1;
    static constexpr float kLessonDelay = 0.7f;       // game seconds from "GO" to the slow-down
    static constexpr float kSlowDownRate = 1.5f;      // time scale per real second
    static constexpr float kRestoreRate = 2.0f;       // time scale per real second
    static constexpr float kHideTipDelay = 2.0f;      // game seconds after the first steering input
    static constexpr float kMainMenuDelay = 2.0f;     // game seconds after the finish
    static constexpr float kReloadDelay = 1.0f;       // game seconds after a disqualification
    static constexpr float kBounceScale = 1.15f;      // the left button's pulse
    static constexpr float kBounceSeconds = 0.4f;     // real seconds per half pulse

    engine::Ref<BikeController> playerBike;
    engine::Ref<StadiumGameController> stadiumController;

    // Where the lesson stands; read by tests and the HUD's screenshots.
    bool waitingForShifter = false;  // before the first throttle press
    bool raceStarted = false;
    bool lessonShown = false;        // the world stands still, the buttons and tip show
    bool steeringTouched = false;    // the first steering input came
    bool raceFinished = false;
    bool disqualified = false;

    void Initialize(StadiumGameController& controller);
    void InitializeGame();
    void SpawnLocalPlayer();
    void InitializeTrackWatchManager();
    void OnShifterPressed();
    // The race information shown again and the countdown.
    void BeginRace();
    void OnRaceStart();
    engine::Coroutine ShowTutorialInputArrows();
    // The first steering input after the slow-down: time back, the bounce stopped, the tip
    // hidden 2 s later. Later inputs reach only the bike.
    void SetInput(ControllDirection direction, bool state) override;
    engine::Coroutine RestoreTime();
    void HideTutorialTip();
    void OnLapFinishedByPlayer(BikeController& bike);
    void OnRaceFinished();
    void OnDisqualification(engine::Transform& driver, DisqualificationType type);
    void RemoveListeners();
    void ReloadScene();
    void SpawnResultPanel();
    void LoadMainMenu();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Race clock to 0, the HUD reset, the place display off; pausing (button and keys) only
    // on a repeat.
    void Start() override;
    // Steering keys count as the first steering touch while the lesson waits for one.
    void Update() override;

    // The HUD's pause button, "UI_PauseGame"; nullptr when the HUD has none.
    engine::GameObject* PauseButton() const;
    UI_InputButton* LeftButton() const;

private:
    IRaceUI* RaceUI() const;
    void StopLeftButtonBounce();
    void StopRaceClockAndEngine();
    engine::Coroutine CountdownWithoutTemplate();
    engine::Coroutine HideTipAfter(float seconds);
    engine::Coroutine MainMenuAfter(float seconds);
    engine::Coroutine ReloadAfter(float seconds);

    bool listening_ = false;
    bool receiving_ = false;  // registered with the steering buttons
    bool leaving_ = false;    // a scene change asked for
    engine::Delegate<void()> shifterHandler_;
    engine::Delegate<void(BikeController&)> lapHandler_;
    engine::Delegate<void(engine::Transform&, DisqualificationType)> disqualificationHandler_;
};
