// The kinds of prize: race rewards, level-up rewards and lootbox contents all speak of what
// they give in these terms. Stored as a 32-bit integer; 11 to 19 are no kind.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class ItemType : int32_t {
    XP = 1,                  // value = experience points
    MONEY = 2,               // value = money
    DIAMONDS = 3,            // value = diamonds
    CARD_NORMAL = 4,         // value = skin cards of rarity Normal
    CARD_SPECIAL = 5,        // value = skin cards of rarity Special
    CARD_LEGENDARY = 6,      // value = skin cards of rarity Legendary
    RANDOM_SKIN_NORMAL = 7,  // a random skin of that rarity
    RANDOM_SKIN_SPECIAL = 8,
    RANDOM_SKIN_LEGENDARY = 9,
    CONST_SKIN = 10,      // the skin named by ItemInfo::skin
    LOOTBOX_COMMON = 20,  // value = number of lootboxes of that type
    LOOTBOX_EPIC = 21,
    LOOTBOX_LEGENDARY = 22,
};

struct ItemTypeNameEntry {
    ItemType type;
    std::string_view name;  // as the enumeration spells it; also the form in data files
};

inline constexpr std::array<ItemTypeNameEntry, 13> kAllItemTypes = {{
    {ItemType::XP, "XP"},
    {ItemType::MONEY, "MONEY"},
    {ItemType::DIAMONDS, "DIAMONDS"},
    {ItemType::CARD_NORMAL, "CARD_NORMAL"},
    {ItemType::CARD_SPECIAL, "CARD_SPECIAL"},
    {ItemType::CARD_LEGENDARY, "CARD_LEGENDARY"},
    {ItemType::RANDOM_SKIN_NORMAL, "RANDOM_SKIN_NORMAL"},
    {ItemType::RANDOM_SKIN_SPECIAL, "RANDOM_SKIN_SPECIAL"},
    {ItemType::RANDOM_SKIN_LEGENDARY, "RANDOM_SKIN_LEGENDARY"},
    {ItemType::CONST_SKIN, "CONST_SKIN"},
    {ItemType::LOOTBOX_COMMON, "LOOTBOX_COMMON"},
    {ItemType::LOOTBOX_EPIC, "LOOTBOX_EPIC"},
    {ItemType::LOOTBOX_LEGENDARY, "LOOTBOX_LEGENDARY"},
}};

constexpr bool ItemTypesTableIsOrdered() {
    for (std::size_t i = 1; i < kAllItemTypes.size(); ++i)
        if (kAllItemTypes[i - 1].type >= kAllItemTypes[i].type) return false;
    return true;
}
static_assert(ItemTypesTableIsOrdered(), "kAllItemTypes lists each kind once, in order");

// The kind's name ("MONEY"); a number that is no kind gives its decimal digits ("15"), as an
// enumeration's name of an undefined value reads.
inline std::string ItemTypeName(ItemType type) {
    for (const ItemTypeNameEntry& entry : kAllItemTypes)
        if (entry.type == type) return std::string(entry.name);
    return std::to_string(static_cast<int32_t>(type));
}

// The kind of a name as ItemTypeName writes it; nullopt for any other text.
constexpr std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    for (const ItemTypeNameEntry& entry : kAllItemTypes)
        if (entry.name == name) return entry.type;
    return std::nullopt;
}

constexpr bool IsItemType(int32_t number) {
    for (const ItemTypeNameEntry& entry : kAllItemTypes)
        if (static_cast<int32_t>(entry.type) == number) return true;
    return false;
}

// JSON of a kind in data files: written as its name; read from its name or its number.
// Reading anything else throws nlohmann::json::exception.
void to_json(nlohmann::json& j, ItemType type);
void from_json(const nlohmann::json& j, ItemType& type);
