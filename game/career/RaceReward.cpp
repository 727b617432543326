/*
 * Turns a finishing place's reward into a concrete prize list and credits such a list to the
 * player. The random and rounded parts are settled while the list is built, so crediting only
 * carries out what the list says. The same list can therefore be shown and then granted without
 * the two differing.
 */
#include "game/career/RaceReward.h"

#include "engine/core/DataRead.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "game/career/PlayerLevels.h"
#include "game/core/StringFormater.h"
#include "game/economy/ItemsHelper.h"
#include "game/economy/LootBoxTypeExtensions.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/core/GameplayActions.h"
#include "game/services/UserPreferences.h"

namespace {

ItemType LootboxItemType(LootBoxType type) {
    switch (type) {
        case LootBoxType::COMMON:
            return ItemType::LOOTBOX_COMMON;
        case LootBoxType::EPIC:
            return ItemType::LOOTBOX_EPIC;
        case LootBoxType::LEGENDARY:
            return ItemType::LOOTBOX_LEGENDARY;
    }
    // Reached only by a value outside the three named types, which then counts as a common box.
    return ItemType::LOOTBOX_COMMON;
}

}  // namespace

// Although const, a call has effects: it reports the negotiation gain and draws the lootboxes
// anew. Call it once per result and reuse the list, or the gain is reported twice and the boxes
// may differ.
std::vector<ItemInfo> RaceReward::GetItemsList(float moneyBonus) const {
    std::vector<ItemInfo> items;
    if (money != 0) {
        // Clamped: a bonus or an amount beyond the tables' ranges must not overflow.
        const int32_t paid = engine::DataRead::ClampToInt<int32_t>(
            engine::Mathf::RoundHalfEven(static_cast<float>(money) * moneyBonus));
        // Reports only the part the bonus added: 1000 money at 1.25 pays 1250 and reports 250. A
        // bonus below 1 makes the figure negative.
        Trackers::GameplayActions::OnNegotiationGained(engine::DataRead::SaturatingSub(paid, money));
        items.emplace_back(ItemType::MONEY, 100, paid, 0);
    }
    if (experience != 0) items.emplace_back(ItemType::XP, 100, experience, 0);
    // Each lootbox is drawn separately and gets its own entry, so a place with 3 chests can yield
    // mixed types.
    for (int32_t i = 0; i < chestsCount; ++i) {
        const LootBoxType type = LootBoxTypeExtensions::GetRandom(
            commonChestChance, epicChestChance, legendaryChestChance);
        items.emplace_back(LootboxItemType(type), 100, 1, 1);
    }
    return items;
}

void RaceReward::GrantItemsList(std::span<const ItemInfo> items) {
    // Everything is granted, then the record written once (money alone would not save).
    UserPreferences::SaveBatch batch;
    for (const ItemInfo& item : items) {
        switch (item.itemType) {
            case ItemType::XP:
                // AddExp asks for a save of its own; the batch above folds it into the single
                // write at the end.
                PlayerLevels::AddExp(item.value);
                break;
            case ItemType::MONEY:
                PlayerCurrency::AddMoney(item.value);
                break;
            case ItemType::LOOTBOX_COMMON:
            case ItemType::LOOTBOX_EPIC:
            case ItemType::LOOTBOX_LEGENDARY:
                // One entry is one box: the item's value is not used as a count here.
                if (LootBoxesManager* boxes = LootBoxesManager::instance())
                    boxes->AddLootBoxToInventory(ItemsHelper::ItemTypeToLootboxType(item.itemType));
                break;
            default:
                engine::Debug::LogError(
                    StringFormater::Format("Rewards list containst unsupported item type: {0}",
                                           ItemTypeName(item.itemType)));
                break;
        }
    }
}
