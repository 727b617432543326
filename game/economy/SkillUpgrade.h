// The upgrade rule of a skill panel: what the panel shows for a skill and what pressing its
// upgrade button does. A panel is set up with a skill type and a currency, MONEY or DIAMONDS.
#pragma once
#include <cstdint>
#include <string>

#include "game/economy/ItemType.h"
#include "game/core/PlayerSkills.h"
#include "game/economy/SkillInfo.h"

struct SkillUpgrade {
    struct View {
        int32_t level = 0;     // the player's level L
        int32_t maxLevel = 0;  // N, the table's number of levels
        float fill = 0.0f;     // the bar, L / N (0 for a table without levels)
        int32_t price = 0;     // of level L + 1; SkillInfo::kUnreadablePrice at the top
        bool upgradeVisible = false;
        std::string LevelText() const {  // "2/5"
            return std::to_string(level) + "/" + std::to_string(maxLevel);
        }
    };

    enum class Result { NoLevelAbove, NotEnoughCurrency, Upgraded };

    // Reading the level creates the skill's entry (type, 0) when the list has none.
    static View GetView(PlayerSkills& skills, const SkillInfo& info);
    // Spends the price of the next level in `currency` (diamonds for DIAMONDS, money for any
    // other) and raises the player's skill by one, then saves the player's record. Nothing
    // changes when there is no level above or the balance is short.
    static Result TryUpgrade(const SkillInfo& info, ItemType currency);
};
