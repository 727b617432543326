// What reaching the next player level pays, and the experience it takes.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <cstdint>

struct LevelReward {
    int32_t expToUnlock = 0;  // experience to leave the level at this index for the next
    int32_t money = 0;
    int32_t gems = 0;
    int32_t commonChestChance = 0;  // percent; one lootbox per level-up
    int32_t epicChestChance = 0;
    int32_t legendaryChestChance = 0;

    bool operator==(const LevelReward&) const = default;
};

// Amounts up to a million, so a run of level-ups sums without overflow.
inline void from_json(const nlohmann::json& j, LevelReward& r) {
    using engine::DataRead::Field;
    engine::DataRead::RequireObject(j);
    Field(j, "expToUnlock", r.expToUnlock, {0, 1'000'000});
    Field(j, "money", r.money, {0, 1'000'000});
    Field(j, "gems", r.gems, {0, 1'000'000});
    Field(j, "commonChestChance", r.commonChestChance, {0, 100});
    Field(j, "epicChestChance", r.epicChestChance, {0, 100});
    Field(j, "legendaryChestChance", r.legendaryChestChance, {0, 100});
}
DATAREAD_TO_JSON(LevelReward, expToUnlock, money, gems, commonChestChance, epicChestChance,
                 legendaryChestChance)
