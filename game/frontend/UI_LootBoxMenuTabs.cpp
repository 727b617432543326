/*
 * Turns the separate events of the two buttons into one event that carries the chosen tab.
 */
#include "game/frontend/UI_LootBoxMenuTabs.h"

#include "game/frontend/UI_LootBoxMenuTabButton.h"

void UI_LootBoxMenuTabs::Awake() {
    engine::Ref<UI_LootBoxMenuTabs> self(this);
    auto chosen = [self](LootBoxMenuTab tab) {
        return [self, tab] {
            if (!self) return;
            // The clicked button has already marked itself; this call unmarks the other one before
            // listeners hear of the choice.
            self->MarkSelected(tab);
            self->onTabChosen.Invoke(tab);
        };
    };
    if (shopButton) shopButton->onSelected += chosen(LootBoxMenuTab::Shop);
    if (equipmentButton) equipmentButton->onSelected += chosen(LootBoxMenuTab::Equipment);
}

void UI_LootBoxMenuTabs::MarkSelected(LootBoxMenuTab tab) {
    if (shopButton) shopButton->SetSelected(tab == LootBoxMenuTab::Shop);
    if (equipmentButton) equipmentButton->SetSelected(tab == LootBoxMenuTab::Equipment);
}
