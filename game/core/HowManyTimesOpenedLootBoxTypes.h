// How many lootboxes of each type the player has opened; kept in PlayerData's
// "howManyTimesOpenedLootBoxTypes". The counts choose the unlock row of a type's table.
#pragma once
#include <cstdint>
#include <vector>

#include "game/core/JsonFields.h"
#include "game/core/LootBoxType.h"

struct HowManyTimesOpenedLootBoxType {
    LootBoxType lootBoxType = LootBoxType::COMMON;
    uint32_t count = 0;

    bool operator==(const HowManyTimesOpenedLootBoxType&) const = default;
};

// In the order in which types were first counted.
struct HowManyTimesOpenedLootBoxTypes {
    std::vector<HowManyTimesOpenedLootBoxType> list;

    // The count of the first entry of that type; 0 when there is none.
    uint32_t GetHowManyTimesOpened(LootBoxType type) const {
        for (const HowManyTimesOpenedLootBoxType& e : list)
            if (e.lootBoxType == type) return e.count;
        return 0;
    }
    // Adds to the first entry of that type, appending (type, 0) first when there is none.
    void AddOpenedTimesCounter(LootBoxType type, uint32_t count) {
        for (HowManyTimesOpenedLootBoxType& e : list) {
            if (e.lootBoxType == type) {
                e.count += count;
                return;
            }
        }
        list.push_back({type, 0});
        list.back().count += count;
    }

    bool operator==(const HowManyTimesOpenedLootBoxTypes&) const = default;
};

template <JsonFields::JsonValue Json>
void to_json(Json& j, const HowManyTimesOpenedLootBoxType& e) {
    j = Json::object();
    JsonFields::Write(j, "lootBoxType", e.lootBoxType);
    JsonFields::Write(j, "count", e.count);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, HowManyTimesOpenedLootBoxType& e) {
    e = HowManyTimesOpenedLootBoxType{};
    JsonFields::Read(j, "lootBoxType", e.lootBoxType);
    JsonFields::Read(j, "count", e.count);
}

template <JsonFields::JsonValue Json>
void to_json(Json& j, const HowManyTimesOpenedLootBoxTypes& t) {
    j = Json::object();
    JsonFields::Write(j, "list", t.list);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, HowManyTimesOpenedLootBoxTypes& t) {
    t = HowManyTimesOpenedLootBoxTypes{};
    JsonFields::Read(j, "list", t.list);
}
