// Icons of item kinds, data asset "Items/ItemsSprites":
//   {"itemSprites": [{"itemType": "MONEY", "sprite": "Icons/Money", "scale": 1.0}, ...]}
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <string>
#include <string_view>
#include <vector>

#include "game/economy/ItemType.h"

struct ItemSprite {
    ItemType itemType = ItemType::XP;
    std::string sprite;  // sprite name in the ArtLibrary
    float scale = 1.0f;  // size factor the icon is drawn at
};

inline void from_json(const nlohmann::json& j, ItemSprite& s) {
    engine::DataRead::RequireObject(j);
    engine::DataRead::Field(j, "itemType", s.itemType);
    engine::DataRead::Field(j, "sprite", s.sprite);
    engine::DataRead::Field(j, "scale", s.scale, {0.0f, 10.0f});
}
DATAREAD_TO_JSON(ItemSprite, itemType, sprite, scale)

struct ItemsSprites {
    static constexpr std::string_view kResourcePath = "Items/ItemsSprites";

    std::vector<ItemSprite> itemSprites;

    // The first entry of that kind, or nullptr. Valid as long as this table.
    const ItemSprite* GetSprite(ItemType itemType) const {
        for (const ItemSprite& entry : itemSprites)
            if (entry.itemType == itemType) return &entry;
        return nullptr;
    }
};

DATAREAD_RECORD(ItemsSprites, itemSprites)
