/*
 * Shows a training ride's time and turns each choice into at most one departure from the scene.
 * The three handlers share leaving_, so the first to start a scene change silences the others. The
 * panel is registered for the back key only while enabled.
 */
#include "game/frontend/UI_TraningFinishPanel.h"

#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/replay/RaceReplays.h"
#include "game/services/LoadingCanvasController.h"

void UI_TraningFinishPanel::OnEnable() {
    backManager_ = BackManager::instance();
    if (backManager_) backManager_->RegisterObject(this);
}

void UI_TraningFinishPanel::OnDisable() {
    if (backManager_) backManager_->UnregisterObject(this);
}

void UI_TraningFinishPanel::SetRaceTime(const std::string& time) {
    if (trainingTime) trainingTime->text = time;
}

void UI_TraningFinishPanel::OnRestartTraining() {
    if (leaving_) return;
    leaving_ = true;
    LoadingCanvasController::ReloadCurrentSecene();
}

void UI_TraningFinishPanel::OnWatchReplay() {
    if (leaving_) return;
    // Set only on success, so a refused replay leaves the other choices working.
    if (RaceReplays::WatchLastRace()) leaving_ = true;
}

void UI_TraningFinishPanel::OnBackToMenu() {
    if (leaving_) return;
    leaving_ = true;
    LoadingCanvasController::LoadScene(std::string(SceneNames::MainMenu));
}
