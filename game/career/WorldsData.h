// The career's worlds in the order in which the career menu lists them, a data asset
// ("Levels/WorldsData"). The tutorial world is a separate asset ("Levels/TutorialWorld").
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <string_view>
#include <vector>

#include "game/career/WorldData.h"

struct WorldsData {
    static constexpr std::string_view ResourcePath = "Levels/WorldsData";
    static constexpr std::string_view TutorialWorldPath = "Levels/TutorialWorld";

    std::vector<WorldData> worlds;

    const std::vector<WorldData>& Worlds() const { return worlds; }
    // The first world with that worldID, or nullptr.
    const WorldData* GetWorld(int worldId) const {
        for (const WorldData& world : worlds)
            if (world.worldID == worldId) return &world;
        return nullptr;
    }
    // The world that holds a level of that levelID, or nullptr.
    const WorldData* GetWorldOfLevel(int levelId) const {
        for (const WorldData& world : worlds)
            if (world.GetLevelWithId(levelId)) return &world;
        return nullptr;
    }
};

DATAREAD_RECORD(WorldsData, worlds)
