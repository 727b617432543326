// What one opened lootbox gave, queued in Globals::lootboxesToOpen for the opening scene.
#pragma once
#include <cstdint>
#include <optional>

#include "game/economy/ItemInfo.h"
#include "game/core/LootBoxType.h"

struct LootboxOpenResult {
    LootBoxType lootBoxType = LootBoxType::COMMON;
    // A copy of the drawn prize: screens may change its value without touching the table.
    ItemInfo item;
    std::optional<int32_t> skinId;  // reserved; no path of this game sets it
    // The result of crediting the prize; empty when its kind cannot be credited from a box.
    std::optional<bool> granted;

    LootboxOpenResult() = default;
    LootboxOpenResult(LootBoxType type, const ItemInfo& item, std::optional<int32_t> skinId,
                      std::optional<bool> granted)
        : lootBoxType(type), item(item), skinId(skinId), granted(granted) {}
};
