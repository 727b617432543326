// Credits a prize drawn from a lootbox to the player's record, by kind: experience, money,
// diamonds, cards and one named skin. Other kinds (random skins, lootboxes) are not credited
// from a box. Stateless; LootBoxesManager owns one.
#pragma once
#include <optional>

#include "game/economy/ItemInfo.h"

class LootBoxPrizeManager {
public:
    // true once credited; false for a skin already owned (its alternativePrize money is paid
    // instead); nullopt for a CONST_SKIN without a skin and for kinds that cannot be credited
    // (logged). Every credit is saved.
    std::optional<bool> AddPrizeToPlayer(const ItemInfo& item) const;
};
