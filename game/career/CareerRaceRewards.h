// The career's place rewards per level type, data asset "Rewards/CareerRaceRewards". The keys
// are those of a world's reward lists (basicRaceRewads, minibossRaceRewads, bossRaceRewads,
// disqualifiedReward), so world assets carry the same values; each list holds places 1 to 4.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <string_view>
#include <vector>

#include "game/career/RaceReward.h"

struct CareerRaceRewards {
    static constexpr std::string_view kResourcePath = "Rewards/CareerRaceRewards";
    static constexpr size_t kPlaces = 4;

    std::vector<RaceReward> basicRaceRewads;
    std::vector<RaceReward> minibossRaceRewads;
    std::vector<RaceReward> bossRaceRewads;
    RaceReward disqualifiedReward;
};

DATAREAD_RECORD(CareerRaceRewards, basicRaceRewads, minibossRaceRewads, bossRaceRewads,
                disqualifiedReward)

// The local multiplayer (rivalry) rewards, a RaceRewards asset.
inline constexpr std::string_view kRivalryRaceRewardsPath = "Rewards/RivalryRaceRewards";
