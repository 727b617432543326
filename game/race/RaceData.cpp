#include "game/race/RaceData.h"

#include "engine/core/Runtime.h"

const AIGameplayData& RaceData::GetBot(int index) const {
    // Throws std::out_of_range for an index outside the list, negative ones included.
    return botsData.at(static_cast<size_t>(index));
}

RaceData& RaceData::Shared() {
    return engine::Runtime::current().RunState<RaceData>();
}
