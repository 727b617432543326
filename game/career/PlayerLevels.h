// Player levels: the table of level rewards (data asset "PlayerLevels") and the rules that
// turn gathered experience into level-ups. Experience is added after races and from prizes;
// it never raises the level by itself: level-ups are paid when the main menu opens.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/career/LevelReward.h"
#include "game/core/LootBoxType.h"

// What a run of level-ups paid, for the level-up panel.
struct LevelUpSummary {
    int32_t money = 0;  // summed over the level-ups
    int32_t gems = 0;
    int32_t lootboxesCount = 0;                         // one per level-up
    LootBoxType lastLootboxType = LootBoxType::COMMON;  // drawn for the last level-up
    int32_t newLevel = 1;

    bool operator==(const LevelUpSummary&) const = default;
};

struct PlayerLevels {
    static constexpr std::string_view kResourcePath = "PlayerLevels";

    // Entry L is the step from level L to L + 1. The player starts at level 1, so entry 0 is
    // never used and the highest level is rewards.size().
    std::vector<LevelReward> rewards;

    // The game's table, read once per runtime; nullptr (logged) when it cannot be read.
    static const PlayerLevels* Asset();

    // Adds to the player's currentExp and saves.
    static void AddExp(int32_t points);

    // An entry exists for the current level and the experience reaches it.
    bool CheckIfUnlockedNextLevel() const;
    // One level-up if possible: the surplus experience carries over, OnLevelChanged is raised
    // and the record saved. Returns the entry of the level left, or nullopt.
    std::optional<LevelReward> TryUnlockNextLevel() const;
    // Filled share of the current level: currentExp / expToUnlock. At the highest level
    // (no entry) the bar is full: 1.
    float LevelProgress() const;
    static LootBoxType GetRandomLootboxForReward(const LevelReward& reward);

    // Pays every level-up the experience allows, as the main menu does when it opens: each
    // one's lootbox is drawn and added at once (LootBoxesManager; lost when the slots are
    // full); then, when there was at least one, showPanel is called with the totals and the
    // money and gems are added, each with its change event. nullopt when no level-up.
    std::optional<LevelUpSummary> PayLevelUps(
        const std::function<void(const LevelUpSummary&)>& showPanel = {}) const;
};

DATAREAD_RECORD(PlayerLevels, rewards)
