// A skill list kept as a data asset: the computer riders' skills. JSON form:
// {"playerSkills": [{"skillType": 101, "currentLevel": 2}, ...]}.
#pragma once
#include <string_view>
#include <vector>

#include "game/core/PlayerSkills.h"

struct PlayerSkillsScriptable {
    // Where such assets were authored; not read at run time.
    static constexpr std::string_view assetsPath = "Assets/DataFiles/Resources/SerializedSkills/";

    std::vector<Skill> playerSkills;

    // A new list with SetSkillLevel for each entry in order: a later entry of a type wins.
    PlayerSkills AsPlayerSkills() const {
        PlayerSkills skills;
        for (const Skill& s : playerSkills) skills.SetSkillLevel(s.skillType, s.currentLevel);
        return skills;
    }
    void SetSkills(const PlayerSkills& skills) { playerSkills = skills.GetAllSkills(); }
};

template <JsonFields::JsonValue Json>
void to_json(Json& j, const PlayerSkillsScriptable& p) {
    j = Json::object();
    JsonFields::Write(j, "playerSkills", p.playerSkills);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, PlayerSkillsScriptable& p) {
    p = PlayerSkillsScriptable{};
    JsonFields::Read(j, "playerSkills", p.playerSkills);
}
