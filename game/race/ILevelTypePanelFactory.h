// Whoever shows the level-type banner before the countdown (the HUD's result panels factory
// with its UI_BossPanel templates). The race controller asks it through SpawnLevelTypePanel
// and starts the countdown when the banner has gone.
#pragma once
#include <functional>
#include <string>

#include "game/core/LevelType.h"

class ILevelTypePanelFactory {
public:
    virtual ~ILevelTypePanelFactory() = default;
    // Shows the banner of the level type with the race's lap count and calls onPanelClosed
    // once when it goes away. False (and onPanelClosed never called) when the factory has no
    // banner for that type.
    virtual bool ShowLevelTypePanel(LevelType levelType, int laps,
                                    std::function<void()> onPanelClosed) = 0;
    // The training's finish panel with the time ridden, formatted for the player. A HUD
    // without one shows nothing; the training still ends.
    virtual void ShowTrainingFinishPanel(const std::string& raceTime) { (void)raceTime; }
    // The place panel of that place (the drive tutorial's finish shows place 1). A HUD
    // without one shows nothing.
    virtual void ShowPlacePanel(int place) { (void)place; }
};
