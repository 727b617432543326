/*
 * Converts a bot to and from JSON through the hooks nlohmann::json finds by name; reading reports
 * a wrong kind by throwing.
 */
#include "game/opponents/AIData.h"

#include <stdexcept>

void from_json(const nlohmann::json& j, AIData& data) {
    // Clears values left from an earlier use of the object, since absent keys are not assigned
    // below.
    data = AIData{};
    if (!j.is_object()) throw std::runtime_error("a bot is an object");
    if (j.contains("aiID")) data.aiID = j.at("aiID").get<int32_t>();
    if (j.contains("aiSkills")) {
        const nlohmann::json& skills = j.at("aiSkills");
        if (!skills.is_object()) throw std::runtime_error("aiSkills is an object");
        data.aiSkills = skills.get<PlayerSkillsScriptable>();
    }
    if (j.contains("boostChance")) data.boostChance = j.at("boostChance").get<float>();
}

void to_json(nlohmann::json& j, const AIData& data) {
    j = nlohmann::json::object();
    j["aiID"] = data.aiID;
    j["aiSkills"] = data.aiSkills;
    // Assigned directly, the float 0.35 would be widened and written as 0.3499999940395355.
    j["boostChance"] = JsonFields::ShortestDouble(data.boostChance);
}
