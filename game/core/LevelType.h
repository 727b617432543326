// Kind of a career level. The race length follows it: BASIC levels are raced over 2 laps,
// the others over 4 (LevelsHelper::GetLapLimit). Stored as a 32-bit integer; data files
// may give the name ("BOSS") or the number (150).
#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DataRead.h"

enum class LevelType : int32_t {
    DEFAULT = 0,  // unset
    BASIC = 100,
    SEMIBOSS = 120,  // mid-world boss ("miniboss" in the reward lists)
    BOSS = 150,      // the world's final boss
};

struct LevelTypeNameEntry {
    LevelType type;
    std::string_view name;
};

inline constexpr std::array<LevelTypeNameEntry, 4> kAllLevelTypes = {{
    {LevelType::DEFAULT, "DEFAULT"},
    {LevelType::BASIC, "BASIC"},
    {LevelType::SEMIBOSS, "SEMIBOSS"},
    {LevelType::BOSS, "BOSS"},
}};

// "BOSS"; a number that is no kind gives its decimal digits, as an enumeration's name would.
inline std::string LevelTypeName(LevelType type) {
    for (const LevelTypeNameEntry& entry : kAllLevelTypes)
        if (entry.type == type) return std::string(entry.name);
    return std::to_string(static_cast<int32_t>(type));
}

constexpr std::optional<LevelType> LevelTypeFromName(std::string_view name) {
    for (const LevelTypeNameEntry& entry : kAllLevelTypes)
        if (entry.name == name) return entry.type;
    return std::nullopt;
}

// Written as the name. Read from a name or a number; anything else throws
// nlohmann::json::type_error (the data asset then fails whole, logged).
inline void to_json(nlohmann::json& j, LevelType type) {
    j = LevelTypeName(type);
}
inline void from_json(const nlohmann::json& j, LevelType& type) {
    if (j.is_number_integer()) {
        if (const auto n = engine::DataRead::Number<int32_t>(j)) {
            type = static_cast<LevelType>(*n);
            return;
        }
    }
    if (j.is_string())
        if (auto known = LevelTypeFromName(j.get<std::string>())) {
            type = *known;
            return;
        }
    throw nlohmann::json::type_error::create(
        302, "a level type must be DEFAULT, BASIC, SEMIBOSS, BOSS or a number", &j);
}
