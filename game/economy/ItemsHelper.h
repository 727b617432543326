// Small questions about item kinds.
#pragma once
#include <stdexcept>
#include <string>

#include "game/economy/ItemType.h"
#include "game/core/LootBoxType.h"

// An item kind asked to be something it is not (a MONEY prize as a lootbox type).
class InvalidItemTypeConversion : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct ItemsHelper {
    // The prizes that can be put on at once: the random skins and CONST_SKIN.
    static bool IsWearableItem(ItemType type) {
        return type == ItemType::RANDOM_SKIN_NORMAL || type == ItemType::RANDOM_SKIN_SPECIAL ||
               type == ItemType::RANDOM_SKIN_LEGENDARY || type == ItemType::CONST_SKIN;
    }

    // LOOTBOX_COMMON, LOOTBOX_EPIC, LOOTBOX_LEGENDARY as their lootbox types. Any other kind
    // throws InvalidItemTypeConversion "Item Type is not correct format of LootboxType: "
    // + the kind's name: asking it of another kind is a caller's mistake.
    static LootBoxType ItemTypeToLootboxType(ItemType itemType) {
        switch (itemType) {
            case ItemType::LOOTBOX_COMMON:
            case ItemType::LOOTBOX_EPIC:
            case ItemType::LOOTBOX_LEGENDARY:
                return static_cast<LootBoxType>(static_cast<int32_t>(itemType) - 19);
            default:
                throw InvalidItemTypeConversion("Item Type is not correct format of LootboxType: " +
                                                ItemTypeName(itemType));
        }
    }
};
