// The level-up panel's content: the paid money and diamonds, "x{0}" lootboxes, the new level
// and the picture of the last lootbox drawn. The panel's template builds the look and wires
// its close button and back action to ClosePanel; the menu music filter while it is open is
// the audio controller's (turned on and off by whoever opens and closes the panel).
#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/career/PlayerLevels.h"

class UI_LevelUP : public engine::Behaviour {
public:
    static constexpr std::string_view kLootboxCountFormat = "x{0}";

    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> gemsText;
    engine::Ref<engine::Text> lootboxCountText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> reachedLevelText;  // "LevelUp_Text" with the new level, when set
    engine::Ref<engine::Image> lootboxImage;
    // Pictures of the lootbox types: common, epic, legendary.
    std::array<std::shared_ptr<engine::Sprite>, 3> lootboxSprites;
    float commonChestScale = 0.7f;  // a common chest's picture is drawn smaller

    // Fills the panel; the player's current level is shown as the new level.
    void Setup(const LevelUpSummary& summary);
    // Removes the panel.
    void ClosePanel();
};
