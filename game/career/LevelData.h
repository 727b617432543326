// One career level: one race on one stadium against a given list of computer riders. Held
// inside a world asset (WorldData::levelsData); read-only at run time.
//
// Other assets are named by resource path: `lightingPreset` and `environmentData` (the
// stadium's restyling for this level), `aiData` (the level's bot list, a WorldIAData asset
// that the bot roster reads). `stadium` is the scene's name.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "game/core/LevelType.h"
#include "game/scenery/MathJson.h"

struct EnvironmentData;
struct LightningPreset;

struct LevelData {
    int32_t levelID = -1;  // unique across the career; 1 for the first career level
    std::string stadium;   // scene name, "Stadium_001"
    LevelType levelType = LevelType::DEFAULT;
    std::string levelNameSection;  // language key of the level's name
    std::string lightingPreset;    // resource path of a LightningPreset
    std::string environmentData;   // resource path of an EnvironmentData
    std::string aiData;            // resource path of the level's WorldIAData
    // Range of each computer rider's engine start delay, seconds: x = minimum, y = maximum.
    engine::Vector2 botsDelay{0.0f, 0.0f};

    LevelData() = default;
    LevelData(int32_t id, std::string stadiumScene, LevelType type, std::string nameSection,
              std::string aiDataPath)
        : levelID(id),
          stadium(std::move(stadiumScene)),
          levelType(type),
          levelNameSection(std::move(nameSection)),
          aiData(std::move(aiDataPath)) {}

    int32_t LevelID() const { return levelID; }
    const std::string& Stadium() const { return stadium; }
    const std::string& LevelNameSection() const { return levelNameSection; }

    // The assets named above, from the asset cache (nullptr, logged, when missing or
    // malformed; nullptr without a log when the path is empty). Do not store.
    const LightningPreset* GetLightingPreset() const;
    const EnvironmentData* GetEnvironmentData() const;

    // Seconds drawn uniformly from [botsDelay.x, botsDelay.y], both ends included.
    float GetRandomStartDelay() const;

    // Position in a bot list of `count` entries for the index-th rider: index mod count, so
    // more riders than entries reuse the list from its start. -1 for an empty list.
    static int BotListIndex(int index, int count);

    bool operator==(const LevelData&) const = default;
};

void from_json(const nlohmann::json& j, LevelData& level);
DATAREAD_TO_JSON(LevelData, levelID, stadium, levelType, levelNameSection, lightingPreset,
                 environmentData, aiData, botsDelay)
