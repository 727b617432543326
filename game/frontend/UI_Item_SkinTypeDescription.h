// Item view piece: for an item with a skin, the Text on its object shows the localised word
// of the skin's kind (helmet, suit, bike, trace), from the first pair of that kind.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SkinType.h"
#include "game/economy/ItemInfo.h"

class UI_Item_SkinTypeDescription : public engine::Behaviour {
public:
    struct SkinTypeText {
        SkinType type = SkinType::Helmet;
        std::string localizationKey;
    };
    std::vector<SkinTypeText> descriptions;

    void OnItemInitialize(const ItemInfo& item);
};
