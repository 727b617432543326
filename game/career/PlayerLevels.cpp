/*
 * Moves the player up the level table and pays for it, working on the experience record held by
 * UserPreferences. Adding experience only stores points; PayLevelUps later repeats
 * TryUnlockNextLevel until the check fails, then hands out the rewards of all the steps taken. The
 * table itself is never changed, which is why the methods are const although they alter the
 * player's record.
 */
#include "game/career/PlayerLevels.h"

#include "engine/core/Assets.h"
#include "engine/core/DataRead.h"
#include "game/career/PlayerEvents.h"
#include "game/services/UserPreferences.h"
#include "game/economy/LootBoxTypeExtensions.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"

namespace {

// Points into the live preferences object, so callers see the current values; null when there is
// no such object.
PlayerXp* Experience() {
    UserPreferences* prefs = UserPreferences::instance();
    return prefs ? &prefs->playerData.experience : nullptr;
}

}  // namespace

const PlayerLevels* PlayerLevels::Asset() {
    return engine::Assets::Get<PlayerLevels>(kResourcePath);
}

void PlayerLevels::AddExp(int32_t points) {
    UserPreferences* prefs = UserPreferences::instance();
    if (!prefs) return;
    prefs->playerData.AddExp(points);
    prefs->Save();
}

bool PlayerLevels::CheckIfUnlockedNextLevel() const {
    const PlayerXp* xp = Experience();
    // The current level is the index into the table, so it is range-checked first. With 3 entries,
    // a player at level 3 has no entry and cannot advance.
    if (!xp || xp->currentLevel < 0 || static_cast<size_t>(xp->currentLevel) >= rewards.size())
        return false;
    return xp->currentExp >= rewards[static_cast<size_t>(xp->currentLevel)].expToUnlock;
}

std::optional<LevelReward> PlayerLevels::TryUnlockNextLevel() const {
    if (!CheckIfUnlockedNextLevel()) return std::nullopt;
    // Needs no null test: the check above succeeds only when the preferences exist.
    UserPreferences* prefs = UserPreferences::instance();
    PlayerXp& xp = prefs->playerData.experience;
    // Taken before the level is raised, because the index would then name the next step. At level
    // 2 with 130 points and a cost of 100, the player ends at level 3 with 30 points.
    const LevelReward reward = rewards[static_cast<size_t>(xp.currentLevel)];
    xp.currentLevel += 1;
    xp.currentExp -= reward.expToUnlock;
    // Raised after both fields are updated, so handlers see the new level and the carried-over
    // experience.
    PlayerEvents::OnLevelChanged().Invoke();
    prefs->Save();
    return reward;
}

float PlayerLevels::LevelProgress() const {
    const PlayerXp* xp = Experience();
    if (!xp || xp->currentLevel < 0 || static_cast<size_t>(xp->currentLevel) >= rewards.size())
        return 1.0f;
    const int32_t needed = rewards[static_cast<size_t>(xp->currentLevel)].expToUnlock;
    // A step that costs nothing counts as full, which also avoids dividing by zero.
    if (needed <= 0) return 1.0f;
    return static_cast<float>(xp->currentExp) / static_cast<float>(needed);
}

LootBoxType PlayerLevels::GetRandomLootboxForReward(const LevelReward& reward) {
    return LootBoxTypeExtensions::GetRandom(reward.commonChestChance, reward.epicChestChance,
                                            reward.legendaryChestChance);
}

std::optional<LevelUpSummary> PlayerLevels::PayLevelUps(
    const std::function<void(const LevelUpSummary&)>& showPanel) const {
    UserPreferences::SaveBatch batch;  // every level-up and its rewards written at once
    // Ends even if steps cost nothing, since each pass raises the level by one and the table is
    // finite.
    std::vector<LevelReward> paid;
    while (std::optional<LevelReward> reward = TryUnlockNextLevel()) paid.push_back(*reward);
    if (paid.empty()) return std::nullopt;

    LevelUpSummary summary;
    for (const LevelReward& reward : paid) {
        // Overwritten on each pass, so the summary keeps the type drawn for the last level-up.
        summary.lastLootboxType = GetRandomLootboxForReward(reward);
        if (LootBoxesManager* boxes = LootBoxesManager::instance())
            boxes->AddLootBoxToInventory(summary.lastLootboxType);
        summary.money = engine::DataRead::SaturatingAdd(summary.money, reward.money);
        summary.gems = engine::DataRead::SaturatingAdd(summary.gems, reward.gems);
    }
    summary.lootboxesCount = static_cast<int32_t>(paid.size());
    if (const PlayerXp* xp = Experience()) summary.newLevel = xp->currentLevel;

    // Called before the money and gems are credited, so during the call the player's balances do
    // not yet include these totals.
    if (showPanel) showPanel(summary);
    PlayerCurrency::AddMoney(summary.money);
    PlayerCurrency::AddGems(summary.gems);
    return summary;
}
