// Rewards by finishing place for a mode without a world (local multiplayer), a data asset.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

#include <optional>
#include <vector>

#include "game/career/RaceReward.h"

struct RaceRewards {
    std::vector<RaceReward> placeRewards;  // entry i for place i + 1
    RaceReward disqualifiedReward;

    // disqualifiedReward for a negative place, else the entry of that place; nullopt for a
    // place the list does not hold.
    std::optional<RaceReward> GetPlaceReward(int pos) const {
        if (pos < 0) return disqualifiedReward;
        if (pos < 1 || static_cast<size_t>(pos) > placeRewards.size()) return std::nullopt;
        return placeRewards[static_cast<size_t>(pos - 1)];
    }
    const RaceReward& GetDisqualificationReward() const { return disqualifiedReward; }
};

DATAREAD_RECORD(RaceRewards, placeRewards, disqualifiedReward)
