/*
 * Converts a lootbox table to and from JSON and answers the lookups made on it. Unlock time and
 * open price both ask GetRange for the row that fits a count of earlier openings and fall back to
 * the last row. A prize draw walks itemsInfo in stored order with a running sum of weights, so
 * reordering the items changes which draw number gives which prize.
 */
#include "game/economy/LootBoxInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace {

using nlohmann::json;

LootBoxType ReadLootBoxType(const json& v) {
    if (v.is_string()) {
        for (const LootBoxTypeName& entry : kAllLootBoxTypes)
            if (entry.name == v.get<std::string>()) return entry.type;
    } else if (v.is_number_integer()) {
        // Compared in 64 bits: cut down to 32 bits, 4294967297 would become 1 and pass as COMMON.
        const auto n = v.get<int64_t>();
        for (const LootBoxTypeName& entry : kAllLootBoxTypes)
            if (static_cast<int64_t>(entry.type) == n) return entry.type;
    }
    // Unknown names, unknown numbers and other JSON kinds all end here. That includes null, which
    // the other keys of a table accept.
    throw json::other_error::create(501, "not a lootbox type: " + v.dump(), &v);
}

template <class T>
void Optional(const json& j, const char* key, T& out) {
    // A missing or null key leaves `out` at its default; a value of the wrong kind throws from
    // get_to.
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}

}  // namespace

LootBoxInfo::LootBoxInfo(LootBoxType type, std::vector<ItemInfo> itemsInfo, int32_t moneyBuyPrice,
                         std::vector<LootBoxUnboxingRange> unboxingRanges)
    : type(type),
      moneyBuyPrice(moneyBuyPrice),
      itemsInfo(std::move(itemsInfo)),
      unboxingRanges(std::move(unboxingRanges)) {}

std::optional<LootBoxUnboxingRange> LootBoxInfo::GetRange(int64_t openings) const {
    for (const LootBoxUnboxingRange& range : unboxingRanges)
        if (range.min <= openings && openings <= range.max) return range;
    return std::nullopt;
}

int32_t LootBoxInfo::GetTimeToOpenBox(int64_t openings) const {
    if (auto range = GetRange(openings)) return range->timeToOpen;
    return unboxingRanges.empty() ? 0 : unboxingRanges.back().timeToOpen;
}

int32_t LootBoxInfo::GetMoneyOpenPrice(int64_t openings) const {
    if (auto range = GetRange(openings)) return range->openPrice;
    return unboxingRanges.empty() ? 0 : unboxingRanges.back().openPrice;
}

const ItemInfo* LootBoxInfo::GetRandomItemInLootBox(int32_t value) const {
    if (itemsInfo.empty()) return nullptr;
    if (value <= 0) return &itemsInfo.front();
    if (value > kDrawRange - 1) return &itemsInfo.back();
    int64_t sum = 0;
    for (const ItemInfo& item : itemsInfo) {
        sum += item.chanceToDrop;
        // With weights 7000, 2500 and 500, draw 7000 gives the first item, 7001 to 9500 the second
        // and 9501 the third. An item of weight 0 after the first adds nothing to the sum, so the
        // walk passes it by.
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
    // Reset first, so that a reused object keeps no values of its former table under keys that are
    // absent here.
    info = LootBoxInfo{};
    if (!j.is_object())
        throw json::type_error::create(302, "a lootbox table is an object: " + j.dump(), &j);
    if (auto it = j.find("type"); it != j.end()) info.type = ReadLootBoxType(*it);
    Optional(j, "moneyBuyPrice", info.moneyBuyPrice);
    Optional(j, "itemsInfo", info.itemsInfo);
    Optional(j, "unboxingRanges", info.unboxingRanges);
    Optional(j, "package", info.package);
    Optional(j, "ShowPrizes", info.ShowPrizes);
    Optional(j, "ShowRanges", info.ShowRanges);
}
