// One item view of the item screens: it holds the item it shows and hands it to the item
// display pieces on it and its children (value, skin icon, rarity background) whenever it is
// initialised.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/ItemInfo.h"

class UI_Item : public engine::Behaviour {
public:
    ItemInfo item;
    engine::Event<const ItemInfo&> OnItemInitialize;

    // Stores the item and raises OnItemInitialize with it.
    void InitializeItem(const ItemInfo& newItem);

protected:
    void Awake() override;
};
