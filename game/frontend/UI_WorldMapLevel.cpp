/*
 * Turns a level's data and progress into a button's look, and a press into one of three outcomes.
 * Initialize picks a sprite pair and Show applies it. The pair also serves as the button's state,
 * since IsLocked reads it when the button is pressed. The selection event is shared by the run's
 * buttons and carries the pressed one, so a single map can listen for them all.
 */
#include "game/frontend/UI_WorldMapLevel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/career/GameProgress.h"
#include "game/career/LevelProgress.h"
#include "game/frontend/PanelBounce.h"
#include "game/frontend/UI_UnlockedStadiumPreview.h"

namespace {
struct WorldMapLevelEvents {
    engine::Event<UI_WorldMapLevel&> onLevelSelected;
};
}  // namespace

engine::Event<UI_WorldMapLevel&>& UI_WorldMapLevel::OnLevelSelected() {
    return engine::Runtime::current().RunState<WorldMapLevelEvents>().onLevelSelected;
}

// Depends on levelData, so Initialize stores the level before it calls Show.
const UI_WorldMapLevel::LevelSprites& UI_WorldMapLevel::SpritesForType() const {
    switch (levelData.levelType) {
        case LevelType::SEMIBOSS:
            return semibossLevelSprites;
        case LevelType::BOSS:
            return bossLevelSprites;
        default:
            return normalLevelSprites;
    }
}

void UI_WorldMapLevel::Show(int pair) {
    shownPair_ = pair;
    const SpritePair& sprites = SpritesForType()[static_cast<size_t>(pair)];
    if (levelImage) {
        levelImage->sprite = sprites.sprite;
        // The sprites may differ in size, so the image is fitted again after each change.
        levelImage->SetNativeSize();
    }
    if (button) {
        // A locked level has no pressed look: it does not answer as a level does.
        button->spriteState.pressedSprite = pair == kLockedPair ? nullptr : sprites.pressedSprite;
        button->transition = engine::Selectable::Transition::SpriteSwap;
    }
}

void UI_WorldMapLevel::Initialize(const LevelData& data, const LevelProgress& progress) {
    levelData = data;
    // Keeps stars_ + 1 within the five pairs: a stored 5 becomes 3 and selects pair 4, the last.
    stars_ = std::clamp(progress.StarsAchieved, 0, 3);
    bouncing_ = false;
    // Completion outweighs the lock, so a record with both flags shows as completed.
    if (progress.IsLocked && !progress.IsCompleted) {
        Show(kLockedPair);
    } else if (progress.IsCompleted) {
        // Two stars give pair 3. A completed level with no stars gives pair 1, the open look.
        Show(stars_ + 1);
    } else {
        Show(kOpenPair);
        if (const GameProgress* game = GameProgress::instance()) {
            const auto& records = game->LevelsProgressDictionary();
            // Level 5 bounces only if level 4 has a completed record; with no record for the id
            // before it, a level stays still.
            const auto previous = records.find(data.levelID - 1);
            bouncing_ = previous != records.end() && previous->second->IsCompleted;
        }
    }
    if (bounce) {
        if (bouncing_)
            bounce->Bounce();
        else
            bounce->StopBouncing();
    }
}

void UI_WorldMapLevel::OnButtonPressed() {
    // Tested before the tutorial flag, so a locked copy would not start a race either.
    if (IsLocked()) {
        // Over the whole screen, not inside the scrolling map.
        engine::Transform* top = &transform();
        while (top->parent()) top = top->parent();
        if (lockedPanelTemplate) engine::Instantiate(lockedPanelTemplate, top);
        return;
    }
    if (isTutorial) {
        // Uses the preview's own event, so the map starts this race just as it would from a
        // preview.
        UI_UnlockedStadiumPreview::OnGameStarted().Invoke(levelData);
        return;
    }
    OnLevelSelected().Invoke(*this);
}
