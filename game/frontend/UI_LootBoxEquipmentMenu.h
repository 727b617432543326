// The lootbox menu's slots view: the five slot views. When it is built the slots are
// brought into line (one box unlocks at a time) and every slot shows its box; whenever a
// slot starts or ends an unlocking, every slot shows its box's state again.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UI_LootBoxSlot;

class UI_LootBoxEquipmentMenu : public engine::Behaviour {
public:
    std::vector<engine::Ref<UI_LootBoxSlot>> slots;

    void RefreshSlots();

protected:
    void Start() override;
};
