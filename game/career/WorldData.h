// One world of the career, shown on the career map as one country: its levels in map order
// and the rewards of its races by level type and place. Read-only at run time.
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/career/LevelData.h"
#include "game/career/RaceReward.h"
#include "game/scenery/MathJson.h"

struct WorldData {
    // Every reward list holds one entry per finishing place.
    static constexpr size_t RewardPlaces = 4;

    int32_t worldID = -1;  // 1 for the first world
    std::vector<LevelData> levelsData;
    std::string worldIcon;         // sprite name of the world's emblem
    std::string worldNameSection;  // language key of the world's name
    engine::Color worldNameColor = engine::Color::black();
    int32_t unlockMedals = 0;      // authored star threshold; no rule consults it
    std::string worldMapTemplate;  // template path of the world's map screen
    bool isTutorialWorld = false;
    std::vector<RaceReward> basicRaceRewads;     // places 1 to 4 on BASIC levels
    std::vector<RaceReward> minibossRaceRewads;  // places 1 to 4 on SEMIBOSS levels
    std::vector<RaceReward> bossRaceRewads;      // places 1 to 4 on BOSS levels
    RaceReward disqualifiedReward;

    int32_t WorldID() const { return worldID; }
    int LevelsCount() const { return static_cast<int>(levelsData.size()); }
    int MaxWorldStars() const { return LevelsCount() * 3; }
    const std::string& WorldIcon() const { return worldIcon; }
    const std::string& WorldNameSection() const { return worldNameSection; }
    engine::Color WorldNameColor() const { return worldNameColor; }
    const std::string& WorldMapTemplate() const { return worldMapTemplate; }
    int32_t UnlockMedals() const { return unlockMedals; }
    bool IsTutorialWorld() const { return isTutorialWorld; }

    // The level at that position of levelsData; nullptr outside the list. Valid while this
    // record lives.
    const LevelData* GetWorldLevel(int levelIndex) const;
    // The first level with that levelID, or nullptr.
    const LevelData* GetLevelWithId(int levelId) const;

    // The reward of finishing place `pos` (1 to 4) on a level of that type; pos -1 (the
    // player was disqualified) gives disqualifiedReward whatever the type. A type other than
    // BASIC, SEMIBOSS or BOSS logs an error and gives nothing, as does a place the list
    // lacks.
    std::optional<RaceReward> GetRewardForPosition(LevelType levelType, int pos) const;

    // What the editor does when the asset is validated (here: when it is loaded): each
    // reward list is padded at its end with all-zero rewards, or cut back from its end, to
    // RewardPlaces entries.
    void OnValidate();
};

void to_json(nlohmann::json& j, const WorldData& world);
// Reads the fields by name (missing ones keep their defaults) and then validates.
void from_json(const nlohmann::json& j, WorldData& world);
