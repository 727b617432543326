/*
 * Fills a level from its JSON and answers what is derived from its fields: the named assets, a
 * random start delay and a rider's place in the bot list. Asset paths stay plain strings until a
 * getter looks them up in the asset cache. The delay range is checked while reading, so the random
 * draw can take its two ends as they are.
 */
#include "game/career/LevelData.h"

#include "engine/core/Assets.h"
#include "engine/core/DataRead.h"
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

void from_json(const nlohmann::json& j, LevelData& level) {
    using engine::DataRead::Field;
    engine::DataRead::RequireObject(j);
    Field(j, "levelID", level.levelID, {0, 1'000'000});
    Field(j, "stadium", level.stadium);
    Field(j, "levelType", level.levelType);
    Field(j, "levelNameSection", level.levelNameSection);
    Field(j, "lightingPreset", level.lightingPreset);
    Field(j, "environmentData", level.environmentData);
    Field(j, "aiData", level.aiData);
    // Read into a copy so that a refused pair changes neither end of the level's range.
    engine::Vector2 delay = level.botsDelay;
    if (Field(j, "botsDelay", delay)) {
        const engine::DataRead::Key key("botsDelay");
        // Together the three tests keep both ends within 0 to 60: [1, 3] is accepted, while [2,
        // 70] and [3, 1] are refused. A NaN fails its comparison and is refused too.
        if (delay.x >= 0.0f && delay.y <= 60.0f && delay.x <= delay.y)
            level.botsDelay = delay;
        else
            engine::DataRead::Report(fmt::format(
                "[{}, {}] is no range of seconds within 0 to 60; the default is kept", delay.x,
                delay.y));
    }
}

float LevelData::GetRandomStartDelay() const {
    return engine::Random::Range(botsDelay.x, botsDelay.y);
}

int LevelData::BotListIndex(int index, int count) {
    // Also keeps the remainder below from dividing by zero.
    if (count <= 0) return -1;
    const int position = index % count;
    // The remainder takes the sign of the index in C++, so a negative one is shifted up: with 4
    // entries, index 5 gives 1 and index -1 gives 3.
    return position < 0 ? position + count : position;
}
