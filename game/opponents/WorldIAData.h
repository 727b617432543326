// The bot list of a career level or a mode, a data asset ("Bots/Lists/Level_03"), named by
// LevelData::aiData and GameModeData::aiData:
//
//   {"aiSkins": "Bots/Wardrobes/Story", "aiList": ["Bots/Bot_03", "Bots/Bot_04", ...]}
//
// Both are resource paths of other assets: the wardrobe (AISkinsData) and one AIData per entry,
// in dealing order; a bot may appear more than once. An entry that cannot be read is logged and
// left out; a missing wardrobe leaves the bots undressed.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "game/opponents/AIData.h"
#include "game/opponents/AISkinsData.h"

class WorldIAData {
public:
    AISkinsData aiSkins;
    std::vector<AIData> aiList;

    int AICount() const { return static_cast<int>(aiList.size()); }
    // The i-th entry; i must be in 0 .. AICount() - 1.
    const AIData& Item(int i) const { return aiList.at(static_cast<size_t>(i)); }
    const AISkinsData& AISkins() const { return aiSkins; }
};

void from_json(const nlohmann::json& j, WorldIAData& data);
