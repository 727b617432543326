/*
 * Looks up a world's levels and race rewards, and converts the world to and from JSON. One field
 * list, VisitFields, drives both directions, so a field added there is read and written alike.
 * Reading ends with OnValidate, which gives each reward list its fixed length for
 * GetRewardForPosition to index.
 */
#include "game/career/WorldData.h"

#include <type_traits>

#include "engine/core/DataRead.h"
#include "engine/core/Debug.h"
#include "game/core/StringFormater.h"

namespace {

// Three entries gain a fourth default one; six lose their last two.
void FitToPlaces(std::vector<RaceReward>& rewards) {
    rewards.resize(WorldData::RewardPlaces);
}

// Every field of the record as (key, member), in declaration order, for both directions.
template <class World, class F>
void VisitFields(World& w, F&& f) {
    // The keys are the names used in the data, so their spelling must stay as it is, "Rewads"
    // included.
    f("worldID", w.worldID);
    f("levelsData", w.levelsData);
    f("worldIcon", w.worldIcon);
    f("worldNameSection", w.worldNameSection);
    f("worldNameColor", w.worldNameColor);
    f("unlockMedals", w.unlockMedals);
    f("worldMapTemplate", w.worldMapTemplate);
    f("isTutorialWorld", w.isTutorialWorld);
    f("basicRaceRewads", w.basicRaceRewads);
    f("minibossRaceRewads", w.minibossRaceRewads);
    f("bossRaceRewads", w.bossRaceRewads);
    f("disqualifiedReward", w.disqualifiedReward);
}

}  // namespace

const LevelData* WorldData::GetWorldLevel(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= LevelsCount()) return nullptr;
    return &levelsData[static_cast<size_t>(levelIndex)];
}

const LevelData* WorldData::GetLevelWithId(int levelId) const {
    for (const LevelData& level : levelsData)
        if (level.levelID == levelId) return &level;
    return nullptr;
}

std::optional<RaceReward> WorldData::GetRewardForPosition(LevelType levelType, int pos) const {
    // Tested before the type, so a disqualification is answered even for a type the switch
    // refuses.
    if (pos == -1) return disqualifiedReward;
    const std::vector<RaceReward>* rewards = nullptr;
    switch (levelType) {
        case LevelType::BOSS:
            rewards = &bossRaceRewads;
            break;
        case LevelType::SEMIBOSS:
            rewards = &minibossRaceRewads;
            break;
        case LevelType::BASIC:
            rewards = &basicRaceRewads;
            break;
        default:
            engine::Debug::LogError(StringFormater::Format(
                "Trying to get race reward for unsupported level type '{0}'!",
                LevelTypeName(levelType)));
            return std::nullopt;
    }
    // Place 0 and negatives other than -1 end here too. The size test matters for a world that was
    // never validated, whose lists may be empty.
    if (pos < 1 || static_cast<size_t>(pos) > rewards->size()) {
        engine::Debug::LogError("World " + std::to_string(worldID) +
                                " has no race reward for place " + std::to_string(pos));
        return std::nullopt;
    }
    return (*rewards)[static_cast<size_t>(pos - 1)];
}

void WorldData::OnValidate() {
    FitToPlaces(basicRaceRewads);
    FitToPlaces(minibossRaceRewads);
    FitToPlaces(bossRaceRewads);
}

void to_json(nlohmann::json& j, const WorldData& world) {
    j = nlohmann::json::object();
    VisitFields(world, [&j](const char* key, const auto& member) { j[key] = member; });
}

void from_json(const nlohmann::json& j, WorldData& world) {
    // Starts from defaults so that a key absent from the JSON does not keep a value from the
    // object's earlier use.
    world = WorldData{};
    engine::DataRead::RequireObject(j);
    // `member` is a reference, so its type must be stripped before it can match int32_t; only
    // those members are read with a range.
    VisitFields(world, [&j](const char* key, auto& member) {
        // The whole numbers are the world's id and its star threshold.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, int32_t>)
            engine::DataRead::Field(j, key, member, {0, 1'000'000});
        else
            engine::DataRead::Field(j, key, member);
    });
    world.OnValidate();
}
