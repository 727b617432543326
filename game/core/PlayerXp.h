// The player's level and the experience gathered towards the next one; saved in PlayerData's
// "experience". Level-ups are PlayerLevels' work.
#pragma once
#include <cstdint>

#include "game/core/JsonFields.h"

struct PlayerXp {
    int32_t currentLevel = 1;
    int32_t currentExp = 0;  // experience since the last level-up

    void Reset() { *this = PlayerXp{}; }

    bool operator==(const PlayerXp&) const = default;
};

template <JsonFields::JsonValue Json>
void to_json(Json& j, const PlayerXp& xp) {
    j = Json::object();
    JsonFields::Write(j, "currentLevel", xp.currentLevel);
    JsonFields::Write(j, "currentExp", xp.currentExp);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, PlayerXp& xp) {
    xp = PlayerXp{};
    JsonFields::Read(j, "currentLevel", xp.currentLevel);
    JsonFields::Read(j, "currentExp", xp.currentExp);
}
