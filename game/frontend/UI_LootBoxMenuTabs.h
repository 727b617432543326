// The lootbox menu's tab bar: the shop and the slots ("equipment"). Choosing a tab unmarks
// the other one and raises onTabChosen; the menu then shows that tab's view.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class UI_LootBoxMenuTabButton;

enum class LootBoxMenuTab { Shop = 0, Equipment = 1 };

class UI_LootBoxMenuTabs : public engine::Behaviour {
public:
    engine::Ref<UI_LootBoxMenuTabButton> shopButton;
    engine::Ref<UI_LootBoxMenuTabButton> equipmentButton;
    engine::Event<LootBoxMenuTab> onTabChosen;

    // Marks the tab's button selected and the other one not.
    void MarkSelected(LootBoxMenuTab tab);

protected:
    void Awake() override;
};
