/*
 * Loads one table per lootbox type and keeps those that pass the check. Some failures refuse a
 * table, others are only logged, and the return value of CheckLootBoxInfo tells them apart.
 */
#include "game/economy/LootBoxesLoader.h"

#include <fmt/format.h>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"

std::string LootBoxesLoader::ResourcePath(LootBoxType type) {
    return kResourcePathPrefix + std::string(LootBoxTypeToString(type));
}

std::vector<LootBoxInfo> LootBoxesLoader::LoadInfoAboutBoxes() {
    std::vector<LootBoxInfo> tables;
    for (const LootBoxTypeName& entry : kAllLootBoxTypes) {
        const std::string path = ResourcePath(entry.type);
        // The asset's name is the last part of its path.
        const std::string name = path.substr(path.rfind('/') + 1);
        std::optional<LootBoxInfo> info = engine::Assets::Load<LootBoxInfo>(path);
        if (!info || !CheckLootBoxInfo(*info, name)) {
            engine::Debug::LogError("Can't load info about lootBox " + std::string(entry.name));
            // The result can therefore hold fewer than three tables, so a table must be looked up
            // by its type and not by its position.
            continue;
        }
        tables.push_back(std::move(*info));
    }
    return tables;
}

bool LootBoxesLoader::CheckLootBoxInfo(const LootBoxInfo& info, const std::string& name) {
    if (info.moneyBuyPrice == LootBoxInfo::kUnsetPrice) {
        engine::Debug::LogError(name + " moneyBuyPrice == -1");
        return false;
    }

    // Every count of openings must fall into exactly one row; the last row also serves all
    // counts above it. A table without rows has no unlock time at all and is refused.
    const std::vector<LootBoxUnboxingRange>& ranges = info.unboxingRanges;
    if (ranges.empty()) {
        engine::Debug::LogError(name + " has no unboxingRanges");
        return false;
    }
    // Counts of openings start at 0, so a first row starting higher would leave a new player
    // without a row.
    if (ranges.front().min != 0) {
        engine::Debug::LogError("RANGE_1 must have min == 0");
        return false;
    }
    for (size_t i = 0; i < ranges.size(); ++i) {
        const size_t k = i + 1;
        if (ranges[i].max < ranges[i].min) {
            engine::Debug::LogError(fmt::format("RANGE_{} min > max", k));
            return false;
        }
        // Each row must start right after the one before: 0-4 then 5-9 passes, while 0-4 then 4-9
        // (overlap) or 6-9 (gap) is refused. The sum is done in 64 bits because a max of
        // 2147483647 plus 1 would overflow 32 bits.
        if (i > 0 &&
            static_cast<int64_t>(ranges[i].min) != static_cast<int64_t>(ranges[i - 1].max) + 1) {
            engine::Debug::LogError(
                fmt::format("RANGE_{} and RANGE_{} dont have overlap values", k - 1, k));
            return false;
        }
    }

    // Only logged: the table still serves times and prices, but a draw from it gives nullptr.
    if (info.itemsInfo.empty()) engine::Debug::LogError(name + " itemsInfo.Count == -1");

    const int64_t sum = info.SumOfChances();
    // Weights are hundredths of a percent, so a sum of 9500 is logged as 95%. Such a table still
    // works, because a draw past the sum gives the last item.
    if (sum != LootBoxInfo::kDrawRange)
        engine::Debug::LogError(
            fmt::format("{} all items in this box have more or less than 100% ({}%)", name,
                        static_cast<double>(sum) / 100.0));
    return true;
}
