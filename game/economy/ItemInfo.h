// One prize: what a race, a level-up or a lootbox gives. In data files an item reads
//   {"chanceToDrop": 2500, "itemType": "CONST_SKIN", "alternativePrize": 300, "value": 1,
//    "skin": "Helmet_Flames"}
// with itemType as its name or number and skin as a catalogue name (SkinsLibrary), both
// optional. Every field is optional and defaults as below.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

#include "game/economy/ItemType.h"

class SkinData;

struct ItemInfo {
    // Weight in a lootbox's draw, in hundredths of a percent (one box's weights add up to
    // 10000); race prizes carry 100.
    int32_t chanceToDrop = 0;
    ItemType itemType = ItemType::XP;
    // Money paid instead when a skin prize is already owned; race lootbox prizes carry 1.
    int32_t alternativePrize = 0;
    // Points, money, diamonds, cards or lootbox count, by kind.
    int32_t value = 0;
    // The skin of a CONST_SKIN prize, the catalogue's own object; empty otherwise.
    std::shared_ptr<SkinData> skin;

    ItemInfo() = default;
    ItemInfo(ItemType type, int32_t chance, int32_t val, int32_t alternative,
             std::shared_ptr<SkinData> skinData = nullptr)
        : chanceToDrop(chance),
          itemType(type),
          alternativePrize(alternative),
          value(val),
          skin(std::move(skinData)) {}
    // Copies all five fields; the copy points at the same skin.
    ItemInfo(const ItemInfo&) = default;
    ItemInfo& operator=(const ItemInfo&) = default;
};

// Reading checks each field (engine::DataRead): an itemType that is no kind, a value of the
// wrong JSON kind or outside its range is logged with its key and keeps the default; a skin
// name the catalogue lacks logs an error and leaves skin empty.
void to_json(nlohmann::json& j, const ItemInfo& item);
void from_json(const nlohmann::json& j, ItemInfo& item);
