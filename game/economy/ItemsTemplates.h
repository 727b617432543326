// 3D models of item kinds shown when a lootbox is opened, data asset "Items/ItemsTemplates":
//   {"itemsTemplates": [{"itemType": "MONEY", "itemTemplate": "Items/MoneyStack"}, ...]}
// itemTemplate is the path of a template registered with engine::Templates.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/economy/ItemType.h"

struct ItemTemplate {
    ::ItemType itemType = ::ItemType::XP;
    std::string itemTemplate;

    // The registered template, or nullptr when nothing is registered under that path.
    const engine::Template* Template() const { return engine::Templates::Find(itemTemplate); }
    ::ItemType ItemType() const { return itemType; }
};

DATAREAD_RECORD(ItemTemplate, itemType, itemTemplate)

struct ItemsTemplates {
    static constexpr std::string_view kResourcePath = "Items/ItemsTemplates";

    std::vector<ItemTemplate> itemsTemplates;

    // The first entry of that kind, or nullptr. Valid as long as this table.
    const ItemTemplate* GetItemTemplate(::ItemType itemType) const {
        for (const ItemTemplate& entry : itemsTemplates)
            if (entry.itemType == itemType) return &entry;
        return nullptr;
    }
};

DATAREAD_RECORD(ItemsTemplates, itemsTemplates)
