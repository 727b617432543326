/*
 * Derives ownership and price from the members at each call: costs 3, 4 and 5 with the first owned
 * give 9.
 */
#include "game/economy/SkinsSet.h"

bool SkinsSet::IsUnlocked() const {
    bool unlocked = true;
    ForEachMember([&](const SkinData& skin) { unlocked = unlocked && skin.isUnlocked; });
    return unlocked;
}

int32_t SkinsSet::GetPrice() const {
    int32_t price = 0;
    ForEachMember([&](const SkinData& skin) {
        if (!skin.isUnlocked) price += skin.cost;
    });
    return price;
}
