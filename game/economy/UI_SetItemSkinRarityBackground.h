// Item view piece: for a CONST_SKIN item shows the background of the skin's rarity in the
// Image on its object (the first matching pair). Other kinds, or no pair for the rarity,
// leave the image as it is.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/economy/ItemInfo.h"
#include "game/core/SkinType.h"

class UI_SetItemSkinRarityBackground : public engine::Behaviour {
public:
    struct RarityBackground {
        SkinRarity rarity = SkinRarity::Normal;
        std::shared_ptr<engine::Sprite> background;
    };
    std::vector<RarityBackground> backgrounds;

    void OnItemInitialize(const ItemInfo& item);
};
