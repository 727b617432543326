// Kinds and rarities of skins. Stored as 32-bit integers.
#pragma once
#include <cstdint>

enum class SkinType : int32_t { Helmet = 0, Body = 1, Bike = 2, Trace = 3 };

// Also the kind of skin card that buys a skin of this rarity.
enum class SkinRarity : int32_t { Normal = 0, Special = 1, Legendary = 2 };
