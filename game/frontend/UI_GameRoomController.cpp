/*
 * Turns race events and pause input into panels under the HUD. It holds the back key from Awake to
 * OnDestroy, but hears race events only while enabled. The HUD button, back key, Pause action and
 * lost pad all meet in OpenPauseMenu, which alone decides whether a menu may open. A finish or
 * disqualification sets raceOver_, which ends the polling in Update.
 */
#include "game/frontend/UI_GameRoomController.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/GameObservers.h"
#include "game/frontend/RaceResultPanelsFactory.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/frontend/UI_RaceInfo.h"
#include "game/race/UI_Input.h"

namespace {

using Plain = engine::Delegate<void()>;
using Place = engine::Delegate<void(int)>;
using Disqualified = engine::Delegate<void(DisqualificationType)>;

}  // namespace

void UI_GameRoomController::Awake() {
    backManager_ = BackManager::instance();
    if (backManager_) backManager_->RegisterObject(this);
}

void UI_GameRoomController::OnDestroy() {
    // The manager kept in Awake is used, so this unregisters from the same one it registered with.
    if (backManager_) backManager_->UnregisterObject(this);
}

void UI_GameRoomController::OnEnable() {
    GameObservers::UIEvents::OnPlayerLastLap() += Plain::Bind<&UI_GameRoomController::OnLastLap>(this);
    GameObservers::UIEvents::OnPlayerFinishedRace() += Place::Bind<&UI_GameRoomController::OnPlayerFinishedRace>(this);
    GameObservers::OnLocalPlayerDisqualified() +=
        Disqualified::Bind<&UI_GameRoomController::OnPlayerDisqualified>(this);
}

// Each handler is bound here exactly as in OnEnable, so that -= finds the one that was added;
// change the two methods together.
void UI_GameRoomController::OnDisable() {
    GameObservers::UIEvents::OnPlayerLastLap() -= Plain::Bind<&UI_GameRoomController::OnLastLap>(this);
    GameObservers::UIEvents::OnPlayerFinishedRace() -= Place::Bind<&UI_GameRoomController::OnPlayerFinishedRace>(this);
    GameObservers::OnLocalPlayerDisqualified() -=
        Disqualified::Bind<&UI_GameRoomController::OnPlayerDisqualified>(this);
}

void UI_GameRoomController::OpenPauseMenu() {
    // pauseMenuInstance stays set until the menu is destroyed, so a menu that is still closing
    // also blocks a new one.
    if (!pauseAvailable_ || pauseMenuInstance || !PauseOptionsTemplate) return;
    engine::GameObject& menu = engine::Instantiate(PauseOptionsTemplate);
    pauseMenuInstance = menu.GetComponentInChildren<UI_PauseBehaviour>(true);
    if (pauseMenuInstance) pauseMenuInstance->Initialize();
}

void UI_GameRoomController::OnPausePressed() { OpenPauseMenu(); }

void UI_GameRoomController::Update() {
    // After the end neither a lost pad nor the Pause action is read here.
    if (raceOver_) return;
    // Tested before the Pause action, and returns: a Pause press in the same frame would otherwise
    // find the menu just opened and close it again.
    if (engine::Input::padLost()) {
        OpenPauseMenu();
        return;
    }
    if (!engine::Input::GetActionDown(engine::InputAction::Pause)) return;
    // Three cases: no menu opens one, an open menu resumes, and a menu already closing ignores the
    // press.
    UI_PauseBehaviour* open = pauseMenuInstance.get();
    if (!open)
        OpenPauseMenu();
    else if (!open->IsClosing())
        open->OnBackAction();  // resumes as the back key does
}

void UI_GameRoomController::OnBackAction() { OpenPauseMenu(); }

void UI_GameRoomController::DisablePlacePanel() {
    if (raceInfo) raceInfo->DisablePlacePanel();
}

void UI_GameRoomController::DisableRaceInfo() {
    if (raceInfo) raceInfo->SetRaceInfoState(false);
}

void UI_GameRoomController::EnableRaceInfo() {
    if (raceInfo) raceInfo->SetRaceInfoState(true);
}

void UI_GameRoomController::SetInputState(bool value) {
    if (input) input->gameObject().SetActive(value);
}

void UI_GameRoomController::OnLastLap() {
    if (lastLapPanelTemplate) engine::Instantiate(lastLapPanelTemplate, &transform());
}

void UI_GameRoomController::OnPlayerFinishedRace(int place) {
    // Set before the factory check, so the race counts as over even when there is no factory to
    // show a panel.
    raceOver_ = true;
    if (raceResultPanelsFactory) raceResultPanelsFactory->SpawnPlacePanel(place);
}

void UI_GameRoomController::OnPlayerDisqualified(DisqualificationType disqualificationType) {
    raceOver_ = true;
    if (raceResultPanelsFactory) raceResultPanelsFactory->SpawnDisqualificationPanel(disqualificationType);
}
