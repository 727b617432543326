// A country map's first lesson: while the career's level 1 is not completed, on the map of the
// country where the career starts, a cover with a copy of the map's first level standing in for
// the map's own button. The copy is marked as the tutorial's, so its press starts the race at
// once, without the stadium preview. While shown it takes the back key and does nothing with
// it. On another country's map it stays hidden: racing there would never end the step.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/career/LevelData.h"
#include "game/career/WorldData.h"
#include "game/services/IBackAction.h"

namespace engine {
class GameObject;
}

class UI_WorldMapLevel;
class UI_WorldMapSpawner;

class UI_WorldLevelTutorial : public engine::Behaviour, public IBackAction {
public:
    std::vector<engine::Ref<engine::GameObject>> tutorialObjects;  // shown during the step
    engine::Ref<UI_WorldMapLevel> level;  // the tutorial's copy of the first level's button
    WorldData worldData;                  // the country; the map shown when left empty
    LevelData levelData;                  // the level shown: the country's first
    engine::Ref<UI_WorldMapSpawner> mapSpawner;  // the screen's map, where the country comes from

    // Hides the map's own button for levelData (the copy stands in for it).
    void DisableLevelButton();
    // The map's own button for levelData, while the map exists; nullptr otherwise.
    UI_WorldMapLevel* MapLevelButton() const;
    void OnBackAction() override {}

    bool IsShown() const { return shown_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool shown_ = false;
    bool registered_ = false;
};
