// Loads and checks the three lootbox type tables ("LootboxData/LootboxInfo_<TYPE>"). A table
// that is missing or fails the check is left out, with an error line naming it.
#pragma once
#include <string>
#include <vector>

#include "game/economy/LootBoxInfo.h"

struct LootBoxesLoader {
    static constexpr const char* kResourcePathPrefix = "LootboxData/LootboxInfo_";

    // The accepted tables, in enumeration order of their types.
    static std::vector<LootBoxInfo> LoadInfoAboutBoxes();

    // Whether `info` may be used; each failure logs its error line. `name` is the asset's
    // name in those lines. Weights that do not add up to 10000 are logged but accepted.
    static bool CheckLootBoxInfo(const LootBoxInfo& info, const std::string& name);

    // "LootboxData/LootboxInfo_EPIC".
    static std::string ResourcePath(LootBoxType type);
};
