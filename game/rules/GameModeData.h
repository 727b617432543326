// A mode that has its own opponents, stadiums and rewards (the rivalry race), a data asset
// ("Modes/Rivalry"). The other assets are named by resource path; the getters resolve them
// through the asset cache.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <cstdint>
#include <string>

#include "game/career/RaceRewards.h"
#include "game/career/StadiumsData.h"

struct GameModeData {
    static constexpr std::string_view RivalryResourcePath = "Modes/Rivalry";

    // Key of the mode's bot counter in the bot data file; shares the key space with level
    // ids, so it is chosen above every levelID.
    int32_t modeID = -1;
    std::string aiData;       // resource path of the mode's WorldIAData
    std::string stadiums;     // resource path of a StadiumsData
    std::string raceRewards;  // resource path of a RaceRewards

    int32_t ModeID() const { return modeID; }
    // nullptr (logged by the cache) when the asset is missing or malformed. Do not store.
    const StadiumsData* GetStadiumsData() const;
    const RaceRewards* GetRaceRewards() const;
};

inline void from_json(const nlohmann::json& j, GameModeData& mode) {
    engine::DataRead::RequireObject(j);
    engine::DataRead::Field(j, "modeID", mode.modeID, {0, INT32_MAX});
    engine::DataRead::Field(j, "aiData", mode.aiData);
    engine::DataRead::Field(j, "stadiums", mode.stadiums);
    engine::DataRead::Field(j, "raceRewards", mode.raceRewards);
}
DATAREAD_TO_JSON(GameModeData, modeID, aiData, stadiums, raceRewards)
