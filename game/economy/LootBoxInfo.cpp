/*
 * Answers what a lootbox costs, how long it takes to open and which prize a drawn number gives,
 * and converts the box to and from JSON. Time and opening price both go through GetRange, which
 * picks a range by the number of openings. The caller supplies the drawn number, so the same
 * number on the same table gives the same prize.
 */
#include "game/economy/LootBoxInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "engine/core/DataRead.h"

namespace {

using nlohmann::json;

// Null, a fraction or an unlisted name or number ends at the throw, which from_json does not
// catch.
LootBoxType ReadLootBoxType(const json& v) {
    if (v.is_string()) {
        for (const LootBoxTypeName& entry : kAllLootBoxTypes)
            if (entry.name == v.get<std::string>()) return entry.type;
    } else if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        for (const LootBoxTypeName& entry : kAllLootBoxTypes)
            if (static_cast<int64_t>(entry.type) == n) return entry.type;
    }
    throw json::other_error::create(501, "not a lootbox type", &v);
}

}  // namespace

LootBoxInfo::LootBoxInfo(LootBoxType type, std::vector<ItemInfo> itemsInfo, int32_t moneyBuyPrice,
                         std::vector<LootBoxUnboxingRange> unboxingRanges)
    : type(type),
      moneyBuyPrice(moneyBuyPrice),
      itemsInfo(std::move(itemsInfo)),
      unboxingRanges(std::move(unboxingRanges)) {}

std::optional<LootBoxUnboxingRange> LootBoxInfo::GetRange(int64_t openings) const {
    // Both ends are inclusive, and where ranges overlap the earlier one in the list wins.
    for (const LootBoxUnboxingRange& range : unboxingRanges)
        if (range.min <= openings && openings <= range.max) return range;
    return std::nullopt;
}

int32_t LootBoxInfo::GetTimeToOpenBox(int64_t openings) const {
    if (auto range = GetRange(openings)) return range->timeToOpen;
    // A count that no range covers takes the last range's time: with ranges 0 to 4 and 5 to 9, 12
    // openings use the second.
    return unboxingRanges.empty() ? 0 : unboxingRanges.back().timeToOpen;
}

int32_t LootBoxInfo::GetMoneyOpenPrice(int64_t openings) const {
    if (auto range = GetRange(openings)) return range->openPrice;
    return unboxingRanges.empty() ? 0 : unboxingRanges.back().openPrice;
}

// Walks the running sum of weights until it reaches the value. With weights 2500 and 7500, a value
// of 2500 gives the first item and 2501 the second. List order therefore matters, and the pointer
// is valid only while itemsInfo is unchanged.
const ItemInfo* LootBoxInfo::GetRandomItemInLootBox(int32_t value) const {
    if (itemsInfo.empty()) return nullptr;
    if (value <= 0) return &itemsInfo.front();
    if (value > kDrawRange - 1) return &itemsInfo.back();
    int64_t sum = 0;
    for (const ItemInfo& item : itemsInfo) {
        sum += item.chanceToDrop;
        if (sum >= value) return &item;
    }
    // Weights short of the number: the walk ran past the end, as a draw of 10000 would.
    return &itemsInfo.back();
}

int64_t LootBoxInfo::SumOfChances() const {
    int64_t sum = 0;
    for (const ItemInfo& item : itemsInfo) sum += item.chanceToDrop;
    return sum;
}

void to_json(json& j, const LootBoxInfo& info) {
    j = json::object();
    j["type"] = std::string(LootBoxTypeToString(info.type));
    j["moneyBuyPrice"] = info.moneyBuyPrice;
    j["itemsInfo"] = info.itemsInfo;
    j["unboxingRanges"] = info.unboxingRanges;
    j["package"] = info.package;
    j["ShowPrizes"] = info.ShowPrizes;
    j["ShowRanges"] = info.ShowRanges;
}

void from_json(const json& j, LootBoxInfo& info) {
    using engine::DataRead::Field;
    info = LootBoxInfo{};
    engine::DataRead::RequireObject(j);
    // An unknown type fails the table: every table stands for one type.
    if (auto it = j.find("type"); it != j.end()) info.type = ReadLootBoxType(*it);
    // The lower bound is kUnsetPrice so that the marker itself is accepted from data.
    Field(j, "moneyBuyPrice", info.moneyBuyPrice, {LootBoxInfo::kUnsetPrice, 1'000'000});
    // A null list is treated like a missing one and leaves the vector as the reset above made it.
    if (auto it = j.find("itemsInfo"); it != j.end() && !it->is_null())
        Field(j, "itemsInfo", info.itemsInfo);
    if (auto it = j.find("unboxingRanges"); it != j.end() && !it->is_null())
        Field(j, "unboxingRanges", info.unboxingRanges);
    Field(j, "package", info.package);
    Field(j, "ShowPrizes", info.ShowPrizes);
    Field(j, "ShowRanges", info.ShowRanges);
}
