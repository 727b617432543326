// The race's end-of-race panels and its level-type banners. Result panels are made at the
// top level of the scene (each template carries its own canvas); the banner is the race
// controller's level-type panel (ILevelTypePanelFactory). An empty template makes nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "game/core/DisqualificationType.h"
#include "game/frontend/BossPanel.h"
#include "game/race/ILevelTypePanelFactory.h"

namespace engine {
class GameObject;
}
class UI_BossPanel;

class RaceResultPanelsFactory : public engine::Behaviour, public ILevelTypePanelFactory {
public:
    std::vector<engine::Template> placesResultPanelsTemplates;  // index place - 1
    engine::Template wrongDirectionPanelTemplate;
    engine::Template offroadPanelTemplate;
    engine::Template trainingFinishedPanelTemplate;
    engine::Template tutorialFinishedPanelTemplate;
    std::vector<BossPanel> bossPanels;

    // The panel of that place; nullptr for a place without one.
    engine::GameObject* SpawnPlacePanel(int place);
    engine::GameObject* SpawnDisqualificationPanel(DisqualificationType disqualificationType);
    engine::GameObject* SpawnTrainingFinishedPanel();
    engine::GameObject* SpawnTutorialFinishedPanel();
    // The banner of the first entry of that type; nullptr when there is none.
    UI_BossPanel* SpawnBossPanel(LevelType type);

    bool ShowLevelTypePanel(LevelType levelType, int laps, std::function<void()> onPanelClosed) override;
    // The training's finish panel with the time ridden.
    void ShowTrainingFinishPanel(const std::string& raceTime) override;
    void ShowPlacePanel(int place) override { SpawnPlacePanel(place); }

private:
    static engine::GameObject* Spawn(const engine::Template& t);
};
