// The lootboxes in the player's slots, kept in PlayerData's "lootBoxesInInventory". The slot
// rules (free slots, unlocking, opening) are LootBoxesManager's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/JsonFields.h"
#include "game/core/LootBoxType.h"

// Stored as a 32-bit integer.
enum class LootBoxInInventoryState : int32_t {
    TimeLocked = 0,    // waiting; unlocking can be started
    TimeUnboxing = 1,  // unlocking in real time
    ReadyToOpen = 2,
    MoneyUboxing = 3,  // waiting while another box unlocks; opens only for money
};

struct LootBoxInInventory {
    int32_t slotId = 0;
    LootBoxInInventoryState state = LootBoxInInventoryState::TimeLocked;
    LootBoxType lootBoxType = LootBoxType::COMMON;
    // Boxes of this type opened before, taken when unlocking started.
    uint32_t openingsCountWhenClickedToUnbox = 0;
    // Local date and time text of the start of unlocking; empty until then.
    std::string unboxingBeginTime;

    LootBoxInInventory() = default;
    LootBoxInInventory(int32_t slot, LootBoxType type) : slotId(slot), lootBoxType(type) {}

    bool operator==(const LootBoxInInventory&) const = default;
};

// In the order in which the boxes were added.
struct LootBoxesInInventory {
    std::vector<LootBoxInInventory> lootBoxes;

    void AddLootBoxToInventory(const LootBoxInInventory& lootBox) { lootBoxes.push_back(lootBox); }
    // The first box in that slot, or nullptr. Valid until the list changes.
    LootBoxInInventory* GetLootBoxInSlot(int32_t slotId) {
        for (LootBoxInInventory& box : lootBoxes)
            if (box.slotId == slotId) return &box;
        return nullptr;
    }

    bool operator==(const LootBoxesInInventory&) const = default;
};

template <JsonFields::JsonValue Json>
void to_json(Json& j, const LootBoxInInventory& b) {
    j = Json::object();
    JsonFields::Write(j, "slotId", b.slotId);
    JsonFields::Write(j, "state", b.state);
    JsonFields::Write(j, "lootBoxType", b.lootBoxType);
    JsonFields::Write(j, "openingsCountWhenClickedToUnbox", b.openingsCountWhenClickedToUnbox);
    JsonFields::Write(j, "unboxingBeginTime", b.unboxingBeginTime);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, LootBoxInInventory& b) {
    b = LootBoxInInventory{};
    JsonFields::Read(j, "slotId", b.slotId);
    JsonFields::Read(j, "state", b.state);
    JsonFields::Read(j, "lootBoxType", b.lootBoxType);
    JsonFields::Read(j, "openingsCountWhenClickedToUnbox", b.openingsCountWhenClickedToUnbox);
    JsonFields::Read(j, "unboxingBeginTime", b.unboxingBeginTime);
}

template <JsonFields::JsonValue Json>
void to_json(Json& j, const LootBoxesInInventory& inv) {
    j = Json::object();
    JsonFields::Write(j, "lootBoxes", inv.lootBoxes);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, LootBoxesInInventory& inv) {
    inv = LootBoxesInInventory{};
    JsonFields::Read(j, "lootBoxes", inv.lootBoxes);
}
