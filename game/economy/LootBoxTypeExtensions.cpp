/*
 * Picks a lootbox type by sorting three chances and walking their running sum up to a roll; the
 * roll is a parameter of PickForRoll, so a given roll has a repeatable result.
 */
#include "game/economy/LootBoxTypeExtensions.h"

#include <array>
#include <utility>

#include "engine/core/Random.h"

LootBoxType LootBoxTypeExtensions::GetRandom(int32_t commonChance, int32_t epicChance,
                                             int32_t legendaryChance) {
    // The upper bound is exclusive, hence 101 for a highest roll of 100.
    return PickForRoll(commonChance, epicChance, legendaryChance, engine::Random::Range(0, 101));
}

LootBoxType LootBoxTypeExtensions::PickForRoll(int32_t commonChance, int32_t epicChance,
                                               int32_t legendaryChance, int32_t r) {
    struct Pair {
        LootBoxType type;
        int32_t chance;
    };
    std::array<Pair, 3> pairs = {{{LootBoxType::COMMON, commonChance},
                                  {LootBoxType::EPIC, epicChance},
                                  {LootBoxType::LEGENDARY, legendaryChance}}};
    // The fixed exchange order decides how ties end up; a general sort would not.
    constexpr std::array<std::pair<int, int>, 3> kExchanges = {{{0, 1}, {0, 2}, {1, 2}}};
    for (auto [a, b] : kExchanges)
        if (pairs[a].chance > pairs[b].chance) std::swap(pairs[a], pairs[b]);

    int32_t sum = 0;
    // Chances 70, 25, 5 are sorted to 5, 25, 70: rolls 0 to 5 give LEGENDARY, 6 to 30 EPIC and 31
    // to 100 COMMON.
    for (const Pair& pair : pairs) {
        sum += pair.chance;
        if (sum >= r) return pair.type;
    }
    return LootBoxType::COMMON;
}
