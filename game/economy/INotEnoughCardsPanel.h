// The not-enough-cards panel, opened by the skins screen when a purchase lacks cards: on the
// root of the panel template SkinsShop instantiates.
#pragma once
#include <cstdint>

#include "game/core/SkinType.h"

class INotEnoughCardsPanel {
public:
    virtual ~INotEnoughCardsPanel() = default;
    virtual void Show(SkinRarity rarity, int32_t missingCards) = 0;
};
