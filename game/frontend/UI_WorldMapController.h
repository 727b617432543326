// A country's map: initialises every level button from the player's progress, scrolls to the
// level raced last, and starts races. While enabled it answers the level buttons' choice (the
// stadium preview, after the slots-full warning when every lootbox slot holds a box) and the
// preview's race and training buttons, so only the map on screen reacts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/career/LevelData.h"
#include "game/career/WorldData.h"
#include "game/core/GameMode.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

struct RaceData;
class UI_UnlockedStadiumPreview;
class UI_WorldMapLevel;

class UI_WorldMapController : public engine::Behaviour {
public:
    WorldData world;
    RaceData* raceData = nullptr;  // the run's shared race record when left empty
    engine::Template lootboxSlotsFullPanelTemplate;
    engine::Ref<engine::ScrollRect> scrollRect;       // the scroll view showing this map
    engine::Ref<engine::RectTransform> panelsParent;  // where the preview and warnings go

    void Initialize(RaceData& race, const WorldData& worldData);
    void InitializeLevelsOnMap();
    void CenterOnLastLevel();
    void OnLevelSelected(UI_WorldMapLevel& level);
    void OnGameStarted(const LevelData& level);
    void OnTrainingStarted(const LevelData& level);

    // The map's horizontal scroll position that puts a button at anchored x (from the map's
    // centre) in the middle of a view `viewWidth` wide: 0 shows the map's left edge, 1 its
    // right. A map no wider than the view sits centred whatever the position, so it gets 0.5;
    // every answer is finite and within 0 ... 1.
    static float CenteredScrollPosition(float buttonX, float mapWidth, float viewWidth);

    // The preview opened last, while it is open.
    engine::Ref<UI_UnlockedStadiumPreview> openPreview;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform* PanelsParent() const;
    void OpenPreview(UI_WorldMapLevel& level);
    void StartRace(const LevelData& level, GameMode mode);
    bool starting_ = false;  // a scene change is under way: later presses change nothing
};
