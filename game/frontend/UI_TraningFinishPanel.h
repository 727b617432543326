// The finish panel of a training ride: the time ridden and two choices, ride the same
// training again (the scene reloaded behind the loading screen, the race record unchanged) or
// go back to the main menu, which the back key does too.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/BackManager.h"
#include "game/services/IBackAction.h"

namespace engine {
class Text;
}

class UI_TraningFinishPanel : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::Text> trainingTime;

    // The time as the training formatted it (minutes, seconds and hundredths).
    void SetRaceTime(const std::string& time);
    void OnRestartTraining();
    void OnBackToMenu();
    // Watches the training just ridden again (nothing of the watching is kept).
    void OnWatchReplay();
    void OnBackAction() override { OnBackToMenu(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<BackManager> backManager_;
    bool leaving_ = false;
};
