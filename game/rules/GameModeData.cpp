/*
 * Resolves the stored paths on each call; an empty path gives nullptr without asking the asset
 * cache.
 */
#include "game/rules/GameModeData.h"

#include "engine/core/Assets.h"

const StadiumsData* GameModeData::GetStadiumsData() const {
    return stadiums.empty() ? nullptr : engine::Assets::Get<StadiumsData>(stadiums);
}

const RaceRewards* GameModeData::GetRaceRewards() const {
    return raceRewards.empty() ? nullptr : engine::Assets::Get<RaceRewards>(raceRewards);
}
