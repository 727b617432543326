// One bot of the roster, a data asset ("Bots/Bot_07" is data/Bots/Bot_07.json):
//
//   {"aiID": 7, "aiSkills": {"playerSkills": [{"skillType": 101, "currentLevel": 3}, ...]},
//    "boostChance": 0.35}
//
// The id also picks the bot's racing lines (AIPath::botsIds). Missing keys keep the defaults;
// a value of the wrong JSON kind or outside its range is logged and keeps its default.
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>

#include "game/core/PlayerSkills.h"
#include "game/economy/PlayerSkillsScriptable.h"

struct AIData {
    int32_t aiID = -1;
    PlayerSkillsScriptable aiSkills;  // the bot's skill levels
    float boostChance = 0.0f;         // 0..1: chance of the start boost when the race starts

    // The skill levels as the statistics calculation takes them.
    PlayerSkills AiSkills() const { return aiSkills.AsPlayerSkills(); }
};

void from_json(const nlohmann::json& j, AIData& data);
void to_json(nlohmann::json& j, const AIData& data);
