// Item view piece: writes an item's amount into the Text on its object, "{0} XP" for
// experience and the plain number for every other kind.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "game/economy/ItemInfo.h"

class UI_SetItemValue : public engine::Behaviour {
public:
    static constexpr std::string_view kXpFormat = "{0} XP";

    // The item view hands its item here when it is initialised.
    void OnItemInitialize(const ItemInfo& item);
};
