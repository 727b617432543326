/*
 * Turns a place, a disqualification type or a level type into a panel made from the matching
 * template. The Spawn methods choose a template and return what was made, or nullptr. The Show
 * methods build on them and fill in laps, race time or a closing callback.
 */
#include "game/frontend/RaceResultPanelsFactory.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/frontend/UI_BossPanel.h"
#include "game/frontend/UI_TraningFinishPanel.h"

engine::GameObject* RaceResultPanelsFactory::Spawn(const engine::Template& t) {
    return t ? &engine::Instantiate(t) : nullptr;
}

engine::GameObject* RaceResultPanelsFactory::SpawnPlacePanel(int place) {
    // Places count from 1, so place 1 takes index 0. With three templates, place 4 gives index 3
    // and place 0 gives -1, and both return nullptr.
    const int index = place - 1;
    if (index < 0 || index >= static_cast<int>(placesResultPanelsTemplates.size())) return nullptr;
    return Spawn(placesResultPanelsTemplates[static_cast<size_t>(index)]);
}

engine::GameObject* RaceResultPanelsFactory::SpawnDisqualificationPanel(DisqualificationType disqualificationType) {
    switch (disqualificationType) {
        case DisqualificationType::WrongDirection: return Spawn(wrongDirectionPanelTemplate);
        case DisqualificationType::Offroad: return Spawn(offroadPanelTemplate);
    }
    return nullptr;
}

engine::GameObject* RaceResultPanelsFactory::SpawnTrainingFinishedPanel() { return Spawn(trainingFinishedPanelTemplate); }

engine::GameObject* RaceResultPanelsFactory::SpawnTutorialFinishedPanel() { return Spawn(tutorialFinishedPanelTemplate); }

UI_BossPanel* RaceResultPanelsFactory::SpawnBossPanel(LevelType type) {
    for (const BossPanel& entry : bossPanels) {
        // The first entry of the type decides. If its template is empty or has no UI_BossPanel,
        // the result is nullptr and later entries of that type are not tried.
        if (entry.BossType() != type) continue;
        engine::GameObject* banner = Spawn(entry.BossPanelTemplate());
        return banner ? banner->GetComponentInChildren<UI_BossPanel>(true) : nullptr;
    }
    return nullptr;
}

bool RaceResultPanelsFactory::ShowLevelTypePanel(LevelType levelType, int laps, std::function<void()> onPanelClosed) {
    UI_BossPanel* banner = SpawnBossPanel(levelType);
    // False means that no banner will report its closing: onPanelClosed is dropped and the caller
    // must go on by itself.
    if (!banner) return false;
    banner->SetLaps(laps);
    // An empty std::function is not subscribed, because calling one throws.
    if (onPanelClosed) banner->OnPanelDestroyed += std::move(onPanelClosed);
    return true;
}

void RaceResultPanelsFactory::ShowTrainingFinishPanel(const std::string& raceTime) {
    engine::GameObject* panel = SpawnTrainingFinishedPanel();
    if (auto* finish = panel ? panel->GetComponentInChildren<UI_TraningFinishPanel>(true) : nullptr)
        finish->SetRaceTime(raceTime);
}
