// Kinds and rarities of skins. Stored as 32-bit integers; data files may also spell them by
// name ("Helmet", "Legendary").
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class SkinType : int32_t { Helmet = 0, Body = 1, Bike = 2, Trace = 3 };

// Also the kind of skin card that buys a skin of this rarity.
enum class SkinRarity : int32_t { Normal = 0, Special = 1, Legendary = 2 };

inline constexpr std::array<std::string_view, 4> kSkinTypeNames = {"Helmet", "Body", "Bike",
                                                                   "Trace"};
inline constexpr std::array<std::string_view, 3> kSkinRarityNames = {"Normal", "Special",
                                                                     "Legendary"};

// The name of a kind or rarity; empty for a number that is none.
constexpr std::string_view SkinTypeName(SkinType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kSkinTypeNames.size() ? kSkinTypeNames[i] : std::string_view{};
}
constexpr std::string_view SkinRarityName(SkinRarity rarity) {
    const auto i = static_cast<std::size_t>(rarity);
    return i < kSkinRarityNames.size() ? kSkinRarityNames[i] : std::string_view{};
}

constexpr std::optional<SkinType> SkinTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kSkinTypeNames.size(); ++i)
        if (kSkinTypeNames[i] == name) return static_cast<SkinType>(i);
    return std::nullopt;
}
constexpr std::optional<SkinRarity> SkinRarityFromName(std::string_view name) {
    for (std::size_t i = 0; i < kSkinRarityNames.size(); ++i)
        if (kSkinRarityNames[i] == name) return static_cast<SkinRarity>(i);
    return std::nullopt;
}

static_assert(SkinTypeFromName("Trace") == SkinType::Trace &&
                  SkinRarityName(SkinRarity::Special) == "Special",
              "the name tables follow the enumeration numbers");
