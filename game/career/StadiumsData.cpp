/*
 * Picks one stadium at random from the list, returning a pointer into the list itself, so it holds
 * only while the list is unchanged.
 */
#include "game/career/StadiumsData.h"

#include "engine/core/Random.h"

const StadiumData* StadiumsData::GetRandom() const {
    if (stadiums.empty()) return nullptr;
    return &stadiums[static_cast<size_t>(engine::Random::Range(0, Count()))];
}
