/*
 * Ties the slots together: a change reported by one slot makes the manager update them all, and
 * then every view redraws.
 */
#include "game/frontend/UI_LootBoxEquipmentMenu.h"

#include "game/economy/LootBoxesManager.h"
#include "game/frontend/UI_LootBoxSlot.h"

void UI_LootBoxEquipmentMenu::Start() {
    engine::Ref<UI_LootBoxEquipmentMenu> self(this);
    for (const engine::Ref<UI_LootBoxSlot>& slot : slots)
        if (slot)
            slot->onSlotsChanged += [self] {
                if (self) self->RefreshSlots();
            };
    RefreshSlots();
}

void UI_LootBoxEquipmentMenu::RefreshSlots() {
    // Runs before the loop because Refresh draws the states this leaves behind.
    if (LootBoxesManager* manager = LootBoxesManager::instance()) manager->UpdateSlots();
    for (const engine::Ref<UI_LootBoxSlot>& slot : slots)
        if (slot) slot->Refresh();
}
