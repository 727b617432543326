// One row of a lootbox table's unlock rows: for counts of earlier openings of the type from
// `min` to `max` (both included), how long a box takes to unlock and what opens it at once.
#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

struct LootBoxUnboxingRange {
    int32_t min = 0;
    int32_t max = 0;
    int32_t timeToOpen = 0;  // seconds of real time
    int32_t openPrice = 0;   // money; the base of the skip price

    bool operator==(const LootBoxUnboxingRange&) const = default;
};

// A box unlocks within 30 days and costs at most a million to open at once, so the skip
// price (price x seconds left / time) stays small.
inline void from_json(const nlohmann::json& j, LootBoxUnboxingRange& r) {
    using engine::DataRead::Field;
    engine::DataRead::RequireObject(j);
    Field(j, "min", r.min, {0, INT32_MAX});
    Field(j, "max", r.max, {0, INT32_MAX});
    Field(j, "timeToOpen", r.timeToOpen, {0, 30 * 24 * 3600});
    Field(j, "openPrice", r.openPrice, {0, 1'000'000});
}
DATAREAD_TO_JSON(LootBoxUnboxingRange, min, max, timeToOpen, openPrice)
