// The race HUD's root (the race controller's _gameRoomUI): it listens to the race and shows
// the last-lap banner, the place or disqualification panel at the end, and opens the pause
// menu from the HUD's pause button, the back key (Escape, the device's back key) or the Pause
// action (Start on a pad, which closes it again). While the race runs, a pad that goes away
// opens it too, so a rider whose controller dropped out does not ride on blind. One pause
// menu at a time: another opens only once the first has been destroyed. A mode may make the
// race unpausable (SetPauseAvailable); then every one of those ways does nothing, and the back
// key is swallowed.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/DisqualificationType.h"
#include "game/race/IRaceUI.h"
#include "game/services/BackManager.h"
#include "game/services/IBackAction.h"

class RaceResultPanelsFactory;
class UI_Input;
class UI_PauseBehaviour;
class UI_RaceInfo;

class UI_GameRoomController : public engine::Behaviour, public IBackAction, public IRaceUI {
public:
    engine::Template PauseOptionsTemplate;   // a UI_PauseBehaviour template
    engine::Template lastLapPanelTemplate;   // a UI_LastLap template
    engine::Ref<RaceResultPanelsFactory> raceResultPanelsFactory;
    engine::Ref<UI_RaceInfo> raceInfo;
    engine::Ref<UI_Input> input;  // the steering buttons; may be absent
    engine::Ref<UI_PauseBehaviour> pauseMenuInstance;

    void OnPausePressed();
    void OnBackAction() override;
    void DisablePlacePanel() override;
    void DisableRaceInfo() override;
    void EnableRaceInfo() override;
    // The steering buttons on or off, when there are any.
    void SetInputState(bool value) override;
    void SetPauseAvailable(bool available) override { pauseAvailable_ = available; }
    bool IsPauseAvailable() const { return pauseAvailable_; }

    void OnLastLap();
    void OnPlayerFinishedRace(int place);
    void OnPlayerDisqualified(DisqualificationType disqualificationType);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OpenPauseMenu();

    engine::Ref<BackManager> backManager_;
    bool raceOver_ = false;  // the player finished or was disqualified
    bool pauseAvailable_ = true;
};
