// Lootbox kinds, in enumeration order. Stored as a 32-bit integer.
#pragma once
#include <cstdint>

enum class LootBoxType : int32_t { COMMON = 1, EPIC = 2, LEGENDARY = 3 };
