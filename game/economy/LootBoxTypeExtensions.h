// Drawing a lootbox type from three whole-percent chances (race and level-up rewards).
#pragma once
#include <cstdint>

#include "game/core/LootBoxType.h"

struct LootBoxTypeExtensions {
    // Draws r from 0..100 (both included) and returns PickForRoll(…, r).
    static LootBoxType GetRandom(int32_t commonChance, int32_t epicChance, int32_t legendaryChance);

    // The pairs (COMMON, common), (EPIC, epic), (LEGENDARY, legendary) sorted by chance,
    // smallest first, by exchanging positions 1-2, then 1-3, then 2-3 when the first chance
    // is strictly greater (so (5, 5, 3) sorts to LEGENDARY, EPIC, COMMON); then the first
    // pair at which the running sum of chances reaches r. r = 0 gives the first pair even
    // with chance 0; a roll the sum never reaches gives COMMON.
    static LootBoxType PickForRoll(int32_t commonChance, int32_t epicChance,
                                   int32_t legendaryChance, int32_t r);
};
