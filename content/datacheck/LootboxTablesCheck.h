// The lootbox tables: the three type tables "LootboxData/LootboxInfo_<TYPE>.json" and the
// shop bundles in "LootboxData/Bundles/". A type table names its own type, has a shop price,
// unlock rows from 0 upwards without gaps or overlaps, and prizes the game can credit with
// weights adding up to 10000; a CONST_SKIN prize names a skin of the Skins Library. A bundle
// has a price and lists lootboxes only.
#pragma once
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

inline constexpr const char* kLootboxBundlesFolder = "LootboxData/Bundles";

std::string CheckLootboxTables(const Context& context);

}  // namespace DataCheck
