// The worn skin of one kind, as kept in PlayerData's "equippedSkinsNames".
#pragma once
#include <string>

#include "game/core/JsonFields.h"
#include "game/core/SkinType.h"

struct SkinTypeNamePair {
    SkinType type = SkinType::Helmet;
    std::string name;  // the skin asset's name

    bool operator==(const SkinTypeNamePair&) const = default;
};

template <JsonFields::JsonValue Json>
void to_json(Json& j, const SkinTypeNamePair& p) {
    j = Json::object();
    JsonFields::Write(j, "type", p.type);
    JsonFields::Write(j, "name", p.name);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, SkinTypeNamePair& p) {
    p = SkinTypeNamePair{};
    JsonFields::Read(j, "type", p.type);
    JsonFields::Read(j, "name", p.name);
}
