// Lootbox kinds, in enumeration order. Stored as a 32-bit integer.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

enum class LootBoxType : int32_t { COMMON = 1, EPIC = 2, LEGENDARY = 3 };

// Every type in enumeration order, with the name used in resource paths and log lines.
struct LootBoxTypeName {
    LootBoxType type;
    std::string_view name;
};

inline constexpr std::array<LootBoxTypeName, 3> kAllLootBoxTypes = {{
    {LootBoxType::COMMON, "COMMON"},
    {LootBoxType::EPIC, "EPIC"},
    {LootBoxType::LEGENDARY, "LEGENDARY"},
}};

constexpr bool LootBoxTypesTableIsOrdered() {
    for (std::size_t i = 0; i < kAllLootBoxTypes.size(); ++i)
        if (static_cast<std::size_t>(kAllLootBoxTypes[i].type) != i + 1) return false;
    return true;
}
static_assert(LootBoxTypesTableIsOrdered(), "kAllLootBoxTypes lists each type once, in order");

// The type's name ("EPIC"); "" for a number that is no lootbox type.
constexpr std::string_view LootBoxTypeToString(LootBoxType type) {
    for (const LootBoxTypeName& entry : kAllLootBoxTypes)
        if (entry.type == type) return entry.name;
    return {};
}
