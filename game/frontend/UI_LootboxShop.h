// The lootbox menu's shop tab: the offers (type tables and bundles), shown and hidden as a
// whole.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UI_OpenLootboxPreview;

class UI_LootboxShop : public engine::Behaviour {
public:
    std::vector<engine::Ref<UI_OpenLootboxPreview>> offers;

    void Show();
    void Hide();
    bool IsShown() const;
};
