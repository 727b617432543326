// What reaching the next player level pays, and the experience it takes.
#pragma once
#include <nlohmann/json.hpp>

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

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelReward, expToUnlock, money, gems,
                                                commonChestChance, epicChestChance,
                                                legendaryChestChance)
