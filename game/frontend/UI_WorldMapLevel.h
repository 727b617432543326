// One level's button on a country map. Its look tells the level's type and what the player
// won there: pair 0 locked, 1 open and not yet completed, 2 ... 4 completed with 1 ... 3
// stars; the next level to play (the one after a completed level) bounces. Pressing it
// raises OnLevelSelected for the map on screen; the tutorial's copy starts its race at once,
// and a locked level shows the locked panel and starts nothing.
//
// Progress records of this game are made unlocked, so a level is locked only when a progress
// file says so.
#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/career/LevelData.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

struct LevelProgress;
class PanelBounce;

class UI_WorldMapLevel : public engine::Behaviour {
public:
    struct SpritePair {
        std::shared_ptr<engine::Sprite> sprite;
        std::shared_ptr<engine::Sprite> pressedSprite;
    };
    static constexpr int kLockedPair = 0;
    static constexpr int kOpenPair = 1;
    using LevelSprites = std::array<SpritePair, 5>;

    // Raised with the pressed button (not the tutorial's copy, not a locked level). Per run.
    static engine::Event<UI_WorldMapLevel&>& OnLevelSelected();

    int levelId = 0;  // set in the map: which level this button stands for
    LevelData levelData;
    LevelSprites normalLevelSprites;
    LevelSprites semibossLevelSprites;
    LevelSprites bossLevelSprites;
    engine::Ref<engine::Image> levelImage;
    engine::Template lockedPanelTemplate;
    engine::Template stadiumPreviewTemplate;
    engine::Ref<engine::Button> button;
    bool isTutorial = false;
    engine::Ref<PanelBounce> bounce;  // the next level's pulse

    void Initialize(const LevelData& data, const LevelProgress& progress);
    void OnButtonPressed();
    void MarkAsTutorial() { isTutorial = true; }

    // What Initialize chose: the pair shown, and whether the button bounces.
    int ShownPair() const { return shownPair_; }
    bool IsLocked() const { return shownPair_ == kLockedPair; }
    bool IsBouncing() const { return bouncing_; }
    int StarsAchieved() const { return stars_; }

private:
    const LevelSprites& SpritesForType() const;
    void Show(int pair);

    int shownPair_ = kOpenPair;
    int stars_ = 0;
    bool bouncing_ = false;
};
