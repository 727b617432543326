/*
 * Checks what players earn for levels and for race places. Both entry points load their assets
 * through ReadAsset and pass the rows to shared helpers: CheckPlaces calls CheckReward for each
 * place, and CheckReward calls CheckChances when the reward holds lootboxes. Player levels call
 * CheckChances directly, with no lootbox count to excuse them.
 */
#include "content/datacheck/ProgressionCheck.h"
#include "content/datacheck/ReadAsset.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "game/career/CareerRaceRewards.h"
#include "game/career/PlayerLevels.h"
#include "game/career/RaceRewards.h"

namespace DataCheck {
namespace {

using nlohmann::json;

// The range test comes first because the sum can hide a bad value: 120, -20 and 0 add up to 100.
// It stops at the first value out of range, so a row gets one report at most from here.
void CheckChances(const Context& context, const std::string& file, const std::string& at,
                  int common, int epic, int legendary) {
    for (int chance : {common, epic, legendary})
        if (chance < 0 || chance > 100) {
            context.Report(file, at,
                           fmt::format("lootbox chances are percentages, got {}", chance));
            return;
        }
    if (common + epic + legendary != 100)
        context.Report(
            file, at,
            fmt::format("lootbox chances add up to {}%, not 100%", common + epic + legendary));
}

void CheckReward(const Context& context, const std::string& file, const std::string& at,
                 const RaceReward& r) {
    if (r.money < 0 || r.experience < 0 || r.chestsCount < 0)
        context.Report(file, at, "money, experience and lootbox count are never negative");
    // A reward without lootboxes may leave its chances at zero, which would otherwise be reported
    // as adding up to 0%.
    if (r.chestsCount > 0)
        CheckChances(context, file, at, r.commonChestChance, r.epicChestChance,
                     r.legendaryChestChance);
}

// A wrong number of places is reported, but the places that are there are still checked.
void CheckPlaces(const Context& context, const std::string& file, const std::string& key,
                 const std::vector<RaceReward>& places) {
    if (places.size() != CareerRaceRewards::kPlaces)
        context.Report(file, key,
                       fmt::format("{} places, not {}", places.size(), CareerRaceRewards::kPlaces));
    for (size_t i = 0; i < places.size(); ++i) {
        const std::string at = fmt::format("{}[{}]", key, i);
        CheckReward(context, file, at, places[i]);
        // Money and experience are compared separately, and equal amounts pass. With 400 money at
        // index 0 and 500 at index 1, the report says that place 2 pays more than place 1.
        if (i > 0 && (places[i].money > places[i - 1].money ||
                      places[i].experience > places[i - 1].experience))
            context.Report(file, at, fmt::format("place {} pays more than place {}", i + 1, i));
    }
}

}  // namespace

std::string CheckPlayerLevels(const Context& context) {
    const std::string file = std::string(PlayerLevels::kResourcePath) + ".json";
    const std::optional<PlayerLevels> levels = ReadAsset<PlayerLevels>(context, file);
    if (!levels) return "not checked";
    const std::vector<LevelReward>& rewards = levels->rewards;
    // One entry is as good as none, since the loop below starts at index 1.
    if (rewards.size() < 2) context.Report(file, "rewards", "no level-up: entry 0 is never used");
    for (size_t i = 1; i < rewards.size(); ++i) {
        const LevelReward& r = rewards[i];
        const std::string at = fmt::format("rewards[{}]", i);
        if (r.expToUnlock <= 0)
            context.Report(file, at + ".expToUnlock", "a level-up needs experience");
        // Starts at the second level-up so that entry 0 is not used as a measure. Equal experience
        // for two neighbouring levels passes.
        if (i > 1 && r.expToUnlock < rewards[i - 1].expToUnlock)
            context.Report(file, at + ".expToUnlock",
                           fmt::format("{} is less than the level before ({})", r.expToUnlock,
                                       rewards[i - 1].expToUnlock));
        if (r.money < 0 || r.gems < 0)
            context.Report(file, at, "money and diamonds are never negative");
        CheckChances(context, file, at, r.commonChestChance, r.epicChestChance,
                     r.legendaryChestChance);
    }
    return fmt::format("{} levels", rewards.size());
}

// The career and rivalry tables are independent: one that does not load is left out of the count,
// and the other is still checked.
std::string CheckRaceRewards(const Context& context) {
    int tables = 0;
    const std::string careerFile = std::string(CareerRaceRewards::kResourcePath) + ".json";
    if (const std::optional<CareerRaceRewards> career =
            ReadAsset<CareerRaceRewards>(context, careerFile)) {
        ++tables;
        CheckPlaces(context, careerFile, "basicRaceRewads", career->basicRaceRewads);
        CheckPlaces(context, careerFile, "minibossRaceRewads", career->minibossRaceRewads);
        CheckPlaces(context, careerFile, "bossRaceRewads", career->bossRaceRewads);
        // The disqualified reward is tested on its own and not compared with what the places pay.
        CheckReward(context, careerFile, "disqualifiedReward", career->disqualifiedReward);
    }
    const std::string rivalryFile = std::string(kRivalryRaceRewardsPath) + ".json";
    if (const std::optional<RaceRewards> rivalry = ReadAsset<RaceRewards>(context, rivalryFile)) {
        ++tables;
        CheckPlaces(context, rivalryFile, "placeRewards", rivalry->placeRewards);
        CheckReward(context, rivalryFile, "disqualifiedReward", rivalry->disqualifiedReward);
    }
    return fmt::format("{} reward tables", tables);
}

}  // namespace DataCheck
