/*
 * Decides once, in Start, whether the first-level lesson applies, then puts its copy of the button
 * in place of the map's own. All the checks come before any change, so a lesson that does not
 * apply leaves the map and the back key untouched. The country comes from worldData or, when that
 * has no levels, from the map already spawned, which must therefore exist by then.
 */
#include "game/frontend/UI_WorldLevelTutorial.h"

#include "engine/core/GameObject.h"
#include "game/career/GameProgress.h"
#include "game/career/LevelProgress.h"
#include "game/career/TutorialsHelper.h"
#include "game/frontend/UI_WorldMapController.h"
#include "game/frontend/UI_WorldMapLevel.h"
#include "game/frontend/UI_WorldMapSpawner.h"
#include "game/services/BackManager.h"
#include "game/services/Globals.h"

void UI_WorldLevelTutorial::Start() {
    if (!TutorialsHelper::IsCountryTutorialEnabled()) return;
    const Globals* globals = Globals::instance();
    if (!globals || globals->LastMenu != UIMenuType::CarrierMap) return;
    if (!mapSpawner) mapSpawner = gameObject().GetComponentInParent<UI_WorldMapSpawner>();
    if (worldData.levelsData.empty() && mapSpawner && mapSpawner->spawnedMap)
        worldData = mapSpawner->spawnedMap->world;
    const LevelData* first = worldData.GetWorldLevel(0);
    // The lesson belongs to one level, so a country that opens with another level gets none.
    if (!first || first->levelID != TutorialsHelper::kTutorialLevelId) return;

    if (BackManager* manager = BackManager::instance()) registered_ = manager->RegisterObject(this);
    for (const auto& object : tutorialObjects)
        if (object) object->SetActive(true);
    // Must be set before DisableLevelButton, which finds the map's button by this level's id.
    levelData = *first;
    if (level) {
        GameProgress* progress = GameProgress::instance();
        // Without progress data the copy is drawn as an open level with no stars.
        const LevelProgress fallback(levelData.levelID, false, false, 0);
        level->Initialize(levelData, progress ? progress->GetLevelProgress(levelData.levelID) : fallback);
        level->MarkAsTutorial();
    }
    // The copy pulses over the map's button; the button itself would show round its edges.
    DisableLevelButton();
    shown_ = true;
}

UI_WorldMapLevel* UI_WorldLevelTutorial::MapLevelButton() const {
    if (!mapSpawner || !mapSpawner->spawnedMap) return nullptr;
    // The copy may carry the same level id, so it is left out; otherwise the lesson could hide its
    // own button.
    for (UI_WorldMapLevel* button : mapSpawner->spawnedMap->gameObject().GetComponentsInChildren<UI_WorldMapLevel>(true))
        if (button != level.get() && button->levelId == levelData.levelID) return button;
    return nullptr;
}

void UI_WorldLevelTutorial::DisableLevelButton() {
    if (UI_WorldMapLevel* own = MapLevelButton()) own->gameObject().SetActive(false);
}

void UI_WorldLevelTutorial::OnDestroy() {
    // A lesson that was never shown did not register and has nothing to undo.
    if (!registered_) return;
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    registered_ = false;
}
