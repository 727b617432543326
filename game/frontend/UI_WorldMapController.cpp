/*
 * Links a country's level buttons to the start of a race. Initialize stores the race record and
 * the country, sets up the buttons and then scrolls to the last level. A chosen button leads to a
 * preview, directly or through the slots-full warning, and the preview's events lead to StartRace.
 * openPreview and starting_ guard that path, so one preview is open at a time and one scene change
 * is started.
 */
#include "game/frontend/UI_WorldMapController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/career/GameProgress.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/UI_LootboxSlotsFullPanel.h"
#include "game/frontend/UI_UnlockedStadiumPreview.h"
#include "game/frontend/UI_WorldMapLevel.h"
#include "game/modes/GameModeControllers.h"
#include "game/race/RaceData.h"
#include "game/services/LoadingCanvasController.h"

namespace {
using LevelHandler = engine::Event<UI_WorldMapLevel&>::Handler;
using StartHandler = engine::Event<const LevelData&>::Handler;
}  // namespace

float UI_WorldMapController::CenteredScrollPosition(float buttonX, float mapWidth,
                                                    float viewWidth) {
    // The width that does not fit in the view, which is the whole distance the map can scroll.
    const float hidden = mapWidth - viewWidth;
    // A width of 1 or less would make the division below meaningless or blow it up, and a NaN
    // would pass through the clamp.
    if (!std::isfinite(hidden) || !std::isfinite(buttonX) || hidden <= 1.0f) return 0.5f;
    // For a map 3000 wide in a view of 1000, 2000 is hidden: a button at x 500 gives (500 + 1000)
    // / 2000 = 0.75, and one at 1400 gives 1.2, held to 1.
    return std::clamp((buttonX + hidden * 0.5f) / hidden, 0.0f, 1.0f);
}

void UI_WorldMapController::OnEnable() {
    UI_WorldMapLevel::OnLevelSelected() +=
        LevelHandler::Bind<&UI_WorldMapController::OnLevelSelected>(this);
    UI_UnlockedStadiumPreview::OnGameStarted() +=
        StartHandler::Bind<&UI_WorldMapController::OnGameStarted>(this);
    UI_UnlockedStadiumPreview::OnTrainingStarted() +=
        StartHandler::Bind<&UI_WorldMapController::OnTrainingStarted>(this);
}

// Mirrors OnEnable handler by handler; one left bound would let a disabled map go on answering
// presses.
void UI_WorldMapController::OnDisable() {
    UI_WorldMapLevel::OnLevelSelected() -=
        LevelHandler::Bind<&UI_WorldMapController::OnLevelSelected>(this);
    UI_UnlockedStadiumPreview::OnGameStarted() -=
        StartHandler::Bind<&UI_WorldMapController::OnGameStarted>(this);
    UI_UnlockedStadiumPreview::OnTrainingStarted() -=
        StartHandler::Bind<&UI_WorldMapController::OnTrainingStarted>(this);
}

void UI_WorldMapController::Initialize(RaceData& race, const WorldData& worldData) {
    // The address is kept, not a copy, so the record must outlive its use by this map. It is set
    // first because CenterOnLastLevel reads it.
    raceData = &race;
    world = worldData;
    InitializeLevelsOnMap();
    CenterOnLastLevel();
}

void UI_WorldMapController::InitializeLevelsOnMap() {
    GameProgress* progress = GameProgress::instance();
    for (UI_WorldMapLevel* level : gameObject().GetComponentsInChildren<UI_WorldMapLevel>(true)) {
        const LevelData* data = world.GetLevelWithId(level->levelId);
        if (!data) {
            // A button for a level the country lacks would start a race nobody can set up.
            engine::Debug::LogWarning("Map of world " + std::to_string(world.worldID) +
                                      " has no level " + std::to_string(level->levelId));
            level->gameObject().SetActive(false);
            continue;
        }
        // Stands in when there is no progress object, so the buttons still appear as open levels.
        const LevelProgress fallback(level->levelId, false, false, 0);
        level->Initialize(*data, progress ? progress->GetLevelProgress(level->levelId) : fallback);
    }
}

void UI_WorldMapController::CenterOnLastLevel() {
    const RaceData& race = raceData ? *raceData : RaceData::Shared();
    // A negative level id means there is no level to centre on, and the scroll stays where it is.
    if (race.levelData.levelID < 0 || !scrollRect) return;
    for (UI_WorldMapLevel* level : gameObject().GetComponentsInChildren<UI_WorldMapLevel>()) {
        if (level->levelId != race.levelData.levelID) continue;
        const float x = engine::RectTransform::Of(level->gameObject()).anchoredPosition().x;
        const float w = engine::RectTransform::Of(gameObject()).rect().width;
        // A scroll view without a separate viewport is measured by its own rectangle.
        engine::RectTransform* view = scrollRect->viewport
                                          ? scrollRect->viewport.get()
                                          : &engine::RectTransform::Of(scrollRect->gameObject());
        scrollRect->SetHorizontalNormalizedPosition(
            CenteredScrollPosition(x, w, view->rect().width));
        return;
    }
}

// Without a set parent, panels go beside the map rather than inside it, so they do not scroll with
// it.
engine::Transform* UI_WorldMapController::PanelsParent() const {
    return panelsParent ? &panelsParent->transform() : transform().parent();
}

void UI_WorldMapController::OnLevelSelected(UI_WorldMapLevel& level) {
    // openPreview reads as empty once the preview is destroyed, and from then on a level can be
    // chosen again.
    if (starting_ || openPreview) return;
    const LootBoxesManager* boxes = LootBoxesManager::instance();
    // Without a warning template the preview opens directly, so full slots do not block the
    // choice.
    if (boxes && boxes->IsEquipmentFull() && lootboxSlotsFullPanelTemplate) {
        engine::GameObject& made =
            engine::Instantiate(lootboxSlotsFullPanelTemplate, PanelsParent());
        if (auto* panel = made.GetComponentInChildren<UI_LootboxSlotsFullPanel>()) {
            // The OK press comes later, when the map or the button may be gone, so both are held
            // as references that can be tested.
            engine::Ref<UI_WorldMapController> self(this);
            engine::Ref<UI_WorldMapLevel> chosen(&level);
            panel->okButtonPressed += [self, chosen] {
                if (self && chosen) self->OpenPreview(*chosen);
            };
        }
        // The preview now waits for the OK button instead of opening together with the warning.
        return;
    }
    OpenPreview(level);
}

void UI_WorldMapController::OpenPreview(UI_WorldMapLevel& level) {
    if (!level.stadiumPreviewTemplate) return;
    engine::GameObject& made = engine::Instantiate(level.stadiumPreviewTemplate, PanelsParent());
    if (auto* preview = made.GetComponentInChildren<UI_UnlockedStadiumPreview>()) {
        preview->Initialize(level.levelData, level.StarsAchieved());
        // Recorded only when the template really holds a preview, as anything else would block
        // later choices.
        openPreview = preview;
    }
}

void UI_WorldMapController::OnGameStarted(const LevelData& level) {
    StartRace(level, GameMode::StoryMode);
}

void UI_WorldMapController::OnTrainingStarted(const LevelData& level) {
    StartRace(level, GameMode::Training);
}

void UI_WorldMapController::StartRace(const LevelData& level, GameMode mode) {
    if (starting_) return;
    // The start events are shared by the whole run, so the level is checked against this map's
    // country.
    if (!world.GetLevelWithId(level.levelID))
        return;  // another country's level: not this map's race
    // A failed set-up leaves starting_ false, so the player can press again.
    if (!SetUpLevelRace(level.levelID, mode)) return;
    // A map given its own record receives a copy of the shared one; when both are the same object
    // there is nothing to copy.
    if (raceData && raceData != &RaceData::Shared()) *raceData = RaceData::Shared();
    starting_ = true;
    LoadingCanvasController::LoadScene(level.stadium);
}
