// Item view piece: for a CONST_SKIN item shows the skin's preview image, aspect kept, in the
// Image on its object. Other kinds leave the image as it is.
#pragma once
#include "engine/core/Component.h"
#include "game/economy/ItemInfo.h"

class UI_SetItemSkinIcon : public engine::Behaviour {
public:
    void OnItemInitialize(const ItemInfo& item);
};
