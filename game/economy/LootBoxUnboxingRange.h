// One row of a lootbox table's unlock rows: for counts of earlier openings of the type from
// `min` to `max` (both included), how long a box takes to unlock and what opens it at once.
#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

struct LootBoxUnboxingRange {
    int32_t min = 0;
    int32_t max = 0;
    int32_t timeToOpen = 0;  // seconds of real time
    int32_t openPrice = 0;   // money; the base of the skip price

    bool operator==(const LootBoxUnboxingRange&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LootBoxUnboxingRange, min, max, timeToOpen,
                                                openPrice)
