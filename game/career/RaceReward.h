// What one finishing place pays: money (before the negotiation bonus), experience and a
// number of lootboxes whose types are drawn from three percentage chances. Worlds carry
// these per level type and place; local multiplayer has a RaceRewards asset.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <cstdint>
#include <span>
#include <vector>

#include "game/economy/ItemInfo.h"

struct RaceReward {
    int32_t money = 0;
    int32_t experience = 0;
    int32_t chestsCount = 0;
    int32_t commonChestChance = 0;     // percent
    int32_t epicChestChance = 0;       // percent
    int32_t legendaryChestChance = 0;  // percent

    // The prizes in order: MONEY (money × moneyBonus rounded half to even; the gain is
    // reported to the statistics as negotiation money) unless money is 0, XP unless
    // experience is 0, then chestsCount lootboxes of drawn types. moneyBonus is the rider's
    // Negotiation statistic.
    std::vector<ItemInfo> GetItemsList(float moneyBonus) const;

    // Credits a prize list item by item, in order, as the race controller does after a race:
    // XP through PlayerLevels::AddExp, MONEY through PlayerCurrency::AddMoney with its event,
    // lootbox kinds through LootBoxesManager::AddLootBoxToInventory (lost when the slots are
    // full). Other kinds log "Rewards list containst unsupported item type: {0}" and are
    // skipped. The player's record is saved once, after the last item.
    static void GrantItemsList(std::span<const ItemInfo> items);

    bool operator==(const RaceReward&) const = default;
};

// Amounts up to a million (a country's multiplier and the negotiation bonus stay far from the
// integer limit); at most 10 lootboxes a place.
inline void from_json(const nlohmann::json& j, RaceReward& r) {
    using engine::DataRead::Field;
    engine::DataRead::RequireObject(j);
    Field(j, "money", r.money, {0, 1'000'000});
    Field(j, "experience", r.experience, {0, 1'000'000});
    Field(j, "chestsCount", r.chestsCount, {0, 10});
    Field(j, "commonChestChance", r.commonChestChance, {0, 100});
    Field(j, "epicChestChance", r.epicChestChance, {0, 100});
    Field(j, "legendaryChestChance", r.legendaryChestChance, {0, 100});
}
DATAREAD_TO_JSON(RaceReward, money, experience, chestsCount, commonChestChance, epicChestChance,
                 legendaryChestChance)
