// The player's skill levels, kept in PlayerData's "playerSkills". Skill tables and the
// amounts they add to statistics are the skills manager's.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/core/JsonFields.h"

// Stored as a 32-bit integer; the enumeration order is the order of kAllSkillTypes.
enum class SkillTypes : int32_t {
    Engine = 101,
    Tires = 102,
    SteeringWheel = 103,
    Turbo = 104,
    Body = 105,
    ExhaustSystem = 106,
    Clutch = 107,
    Goggles = 201,
    Negotiations = 202,
    Gloves = 203,
    Skate = 204,
    Suit = 205,
};

struct SkillTypeName {
    SkillTypes type;
    std::string_view name;  // as in the skill table's resource path, "Skills/" + name
};

inline constexpr std::array<SkillTypeName, 12> kAllSkillTypes = {{
    {SkillTypes::Engine, "Engine"},
    {SkillTypes::Tires, "Tires"},
    {SkillTypes::SteeringWheel, "SteeringWheel"},
    {SkillTypes::Turbo, "Turbo"},
    {SkillTypes::Body, "Body"},
    {SkillTypes::ExhaustSystem, "ExhaustSystem"},
    {SkillTypes::Clutch, "Clutch"},
    {SkillTypes::Goggles, "Goggles"},
    {SkillTypes::Negotiations, "Negotiations"},
    {SkillTypes::Gloves, "Gloves"},
    {SkillTypes::Skate, "Skate"},
    {SkillTypes::Suit, "Suit"},
}};

constexpr bool SkillTypesTableIsOrdered() {
    for (std::size_t i = 1; i < kAllSkillTypes.size(); ++i)
        if (kAllSkillTypes[i - 1].type >= kAllSkillTypes[i].type) return false;
    return true;
}
static_assert(SkillTypesTableIsOrdered(), "kAllSkillTypes lists each type once, in order");

// The type's name ("Turbo"); empty for a number that is no skill type.
constexpr std::string_view SkillTypesName(SkillTypes type) {
    for (const SkillTypeName& entry : kAllSkillTypes)
        if (entry.type == type) return entry.name;
    return {};
}

// One skill's level.
struct Skill {
    SkillTypes skillType = SkillTypes::Engine;
    int32_t currentLevel = 0;

    Skill() = default;
    Skill(SkillTypes type, int32_t level) : skillType(type), currentLevel(level) {}
    void SetNewLevel(int32_t level) { currentLevel = level; }

    bool operator==(const Skill&) const = default;
};

// Skill levels in the order in which their entries were created.
struct PlayerSkills {
    std::vector<Skill> playerSkills;

    // The first entry of `type`; a new entry (type, 0) is appended when there is none, so
    // reading a level creates its entry. The reference is valid until the next append.
    Skill& GetSkill(SkillTypes type);
    Skill& CreateSkill(SkillTypes type, int32_t level);
    void SetSkillLevel(SkillTypes type, int32_t level) { GetSkill(type).SetNewLevel(level); }
    const std::vector<Skill>& GetAllSkills() const { return playerSkills; }
    void ResetAllSkills() { playerSkills.clear(); }

    bool operator==(const PlayerSkills&) const = default;
};

inline Skill& PlayerSkills::GetSkill(SkillTypes type) {
    for (Skill& s : playerSkills)
        if (s.skillType == type) return s;
    return CreateSkill(type, 0);
}

inline Skill& PlayerSkills::CreateSkill(SkillTypes type, int32_t level) {
    playerSkills.emplace_back(type, level);
    return playerSkills.back();
}

template <JsonFields::JsonValue Json>
void to_json(Json& j, const Skill& s) {
    j = Json::object();
    JsonFields::Write(j, "skillType", s.skillType);
    JsonFields::Write(j, "currentLevel", s.currentLevel);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, Skill& s) {
    s = Skill{};
    JsonFields::Read(j, "skillType", s.skillType);
    // Skill tables hold at most 100 levels; a level beyond that is a damaged file.
    engine::DataRead::Field(j, "currentLevel", s.currentLevel, {0, 1000});
}

template <JsonFields::JsonValue Json>
void to_json(Json& j, const PlayerSkills& p) {
    j = Json::object();
    JsonFields::Write(j, "playerSkills", p.playerSkills);
}

template <JsonFields::JsonValue Json>
void from_json(const Json& j, PlayerSkills& p) {
    p = PlayerSkills{};
    JsonFields::Read(j, "playerSkills", p.playerSkills);
}
