/*
 * Resolves a level's asset paths through the asset cache and works out two values for riders: a
 * random start delay and a wrapped bot list position.
 */
#include "game/career/LevelData.h"

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "game/scenery/EnvironmentData.h"
#include "game/scenery/LightningPreset.h"

const LightningPreset* LevelData::GetLightingPreset() const {
    return lightingPreset.empty() ? nullptr : engine::Assets::Get<LightningPreset>(lightingPreset);
}

const EnvironmentData* LevelData::GetEnvironmentData() const {
    return environmentData.empty() ? nullptr
                                   : engine::Assets::Get<EnvironmentData>(environmentData);
}

float LevelData::GetRandomStartDelay() const {
    return engine::Random::Range(botsDelay.x, botsDelay.y);
}

int LevelData::BotListIndex(int index, int count) {
    if (count <= 0) return -1;
    // The remainder takes the sign of index: with 5 entries, 7 gives 2, while -1 gives -1 and is
    // shifted to 4.
    const int position = index % count;
    return position < 0 ? position + count : position;
}
