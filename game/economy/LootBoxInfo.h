// A lootbox table, a data asset: the prizes of one lootbox type with their weights, its shop
// price and its unlock rows. The three type tables are "LootboxData/LootboxInfo_<TYPE>";
// a bundle sold in the shop (`package` true) lists one lootbox item per box instead of prizes.
// Read-only at run time.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/economy/ItemInfo.h"
#include "game/core/LootBoxType.h"
#include "game/economy/LootBoxUnboxingRange.h"

struct LootBoxInfo {
    static constexpr int32_t kUnsetPrice = -1;
    // Draw numbers run from 0 to kDrawRange, both included; weights of a table add up to it.
    static constexpr int32_t kDrawRange = 10000;

    LootBoxType type = LootBoxType::COMMON;
    int32_t moneyBuyPrice = kUnsetPrice;  // money that buys and opens a box in the shop
    std::vector<ItemInfo> itemsInfo;      // in draw order; weights in chanceToDrop
    std::vector<LootBoxUnboxingRange> unboxingRanges;  // ascending counts
    bool package = false;
    bool ShowPrizes = false;  // editing aid; not read by the game
    bool ShowRanges = false;  // editing aid; not read by the game

    LootBoxInfo() = default;
    LootBoxInfo(LootBoxType type, std::vector<ItemInfo> itemsInfo, int32_t moneyBuyPrice,
                std::vector<LootBoxUnboxingRange> unboxingRanges);

    // The first row with min <= openings <= max, or nullopt.
    std::optional<LootBoxUnboxingRange> GetRange(int64_t openings) const;
    // Seconds to unlock after `openings` earlier openings; the last row's when no row
    // matches; 0 for a table without rows.
    int32_t GetTimeToOpenBox(int64_t openings) const;
    // Money that opens a box at once; the last row's when no row matches; 0 without rows.
    int32_t GetMoneyOpenPrice(int64_t openings) const;

    // The prize for a draw number: <= 0 gives the first item, > 9999 the last, otherwise the
    // first item whose running sum of weights reaches `value`. Weights adding up to less
    // than the number give the last item. nullptr for a table without items. Points into
    // itemsInfo: valid as long as this table.
    const ItemInfo* GetRandomItemInLootBox(int32_t value) const;

    // The sum of all weights (10000 for a well-made table).
    int64_t SumOfChances() const;
};

// Every key is optional and keeps the default above. "type" is a name ("EPIC") or a number;
// a type that is no lootbox type throws nlohmann::json::exception (the data asset then fails
// whole, with a log line). A value of the wrong JSON kind or outside its range is logged with
// its key and keeps the default (engine::DataRead).
void to_json(nlohmann::json& j, const LootBoxInfo& info);
void from_json(const nlohmann::json& j, LootBoxInfo& info);
