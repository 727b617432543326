/*
 * Converts a bot record from and to JSON under the same three keys.
 */
#include "game/opponents/AIData.h"

#include "engine/core/DataRead.h"

void from_json(const nlohmann::json& j, AIData& data) {
    // Starting from defaults keeps a reused object from holding on to values of an earlier read.
    data = AIData{};
    engine::DataRead::RequireObject(j);
    engine::DataRead::Field(j, "aiID", data.aiID, {0, 1'000'000});
    engine::DataRead::Field(j, "aiSkills", data.aiSkills);
    engine::DataRead::Field(j, "boostChance", data.boostChance, {0.0f, 1.0f});
}

void to_json(nlohmann::json& j, const AIData& data) {
    j = nlohmann::json::object();
    j["aiID"] = data.aiID;
    j["aiSkills"] = data.aiSkills;
    j["boostChance"] = JsonFields::ShortestDouble(data.boostChance);
}
