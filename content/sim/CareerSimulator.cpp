/*
 * Plays the career's levels one after another on a single save and reports how the win rate moves
 * along them. Run empties the save and gives each level a RaceSimulator of its own; after each
 * race SpendOnSkills turns the money held into upgrades, and the next race is ridden with them.
 * The save is what joins the levels, so their order matters. Money and skills are read through the
 * running engine, so that has to happen before the level's simulator is released.
 */
#include "content/sim/CareerSimulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/career/GameProgress.h"
#include "game/career/WorldsData.h"
#include "game/core/PlayerSkills.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkillUpgrade.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/services/UserPreferences.h"

namespace content {

namespace {

// The statistics a race rides on (speed, grip, turning, the boost) and the prize multiplier.
// The view range and the tachometer's band do nothing for a model whose start is a roll.
bool HelpsInARace(const SkillInfo& info) {
    // Names are compared exactly, and one matching target is enough for the skill to count.
    static constexpr std::string_view kRacing[] = {"MaximalVelocity",   "Acceleration",
                                                   "TurningRadius",     "Controll",
                                                   "TurningResistance", "MaxVelocityDampeningAngle",
                                                   "BoostAcceleration", "Negotiation"};
    for (const AttributeTarget& target : info.skillTargets)
        if (std::find(std::begin(kRacing), std::end(kRacing), target.attributeName) != std::end(kRacing))
            return true;
    return false;
}

// `scale` is the number of steps in one unit: 0.66667 with 10000 becomes 6667 steps, so 0.6667.
double Round(double value, double scale) { return std::round(value * scale) / scale; }

// Each skill type gets an entry, 0 when there are no preferences, so that LevelJson finds every
// name it asks for.
std::map<std::string, int> SkillLevels() {
    std::map<std::string, int> levels;
    UserPreferences* prefs = UserPreferences::instance();
    for (const SkillTypeName& type : kAllSkillTypes)
        levels[std::string(type.name)] = prefs ? prefs->playerData.playerSkills.GetSkill(type.type).currentLevel : 0;
    return levels;
}

}  // namespace

CareerSimulator::CareerSimulator(SimOptions options) : options_(std::move(options)) {}

std::vector<int> CareerSimulator::CareerLevels() {
    // Uses the running engine if there is one, or else makes one that lives until the return. The
    // ids are copied out as numbers, so they outlast it. Without the worlds' data the list is
    // empty.
    std::unique_ptr<engine::Runtime> own;
    if (!engine::Runtime::currentOrNull()) own = std::make_unique<engine::Runtime>();
    std::vector<int> ids;
    if (const WorldsData* worlds = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath))
        for (const WorldData& world : worlds->Worlds())
            for (const LevelData& level : world.levelsData) ids.push_back(level.LevelID());
    return ids;
}

std::vector<int> CareerSimulator::FirstCountryLevels() {
    std::unique_ptr<engine::Runtime> own;
    if (!engine::Runtime::currentOrNull()) own = std::make_unique<engine::Runtime>();
    std::vector<int> ids;
    // With no world to take levels from, the list stays empty and Run reports a
    // firstCountryWinRate of 0.
    if (const WorldsData* worlds = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath))
        if (!worlds->Worlds().empty())
            for (const LevelData& level : worlds->Worlds().front().levelsData) ids.push_back(level.LevelID());
    return ids;
}

int CareerSimulator::SpendOnSkills() {
    const SkillsInfoManager* manager = SkillsInfoManager::instance();
    UserPreferences* prefs = UserPreferences::instance();
    if (!manager || !prefs) return 0;
    int bought = 0;
    // The views are read again after each purchase, so a new price or an upgrade no longer on
    // offer counts in the next choice.
    for (;;) {
        const SkillInfo* cheapest = nullptr;
        int32_t price = 0;
        for (const SkillInfo& info : manager->GetSkillsInfo().GetAllSkills()) {
            if (!HelpsInARace(info)) continue;
            const SkillUpgrade::View view = SkillUpgrade::GetView(prefs->playerData.playerSkills, info);
            // The strict comparison keeps the first of two equal prices: of 300, 200 and 200 the
            // second is taken. The choice thus follows the list's order and repeats from run to
            // run.
            if (view.upgradeVisible && (!cheapest || view.price < price)) {
                cheapest = &info;
                price = view.price;
            }
        }
        // If the cheapest is out of reach, so are the others.
        if (!cheapest || !PlayerCurrency::HaveMoney(price)) return bought;
        // A refused upgrade has to end the loop, because the same skill would be picked again and
        // again.
        if (SkillUpgrade::TryUpgrade(*cheapest, ItemType::MONEY) != SkillUpgrade::Result::Upgraded) return bought;
        ++bought;
    }
}

std::string CareerSimulator::LevelJson(const CareerLevel& level) {
    nlohmann::ordered_json line;
    line["level"] = level.level;
    line["winRate"] = Round(level.WinRate(), 10000.0);
    line["meanPlace"] = Round(level.meanPlace, 100.0);
    line["money"] = level.money;
    nlohmann::ordered_json skills = nlohmann::ordered_json::object();
    // at() throws on a missing name, so `level.skills` needs an entry for each skill type, as
    // SkillLevels makes them.
    for (const SkillTypeName& type : kAllSkillTypes) skills[std::string(type.name)] = level.skills.at(std::string(type.name));
    line["skills"] = skills;
    return line.dump();
}

std::vector<CareerLevel> CareerSimulator::Run(std::ostream& out) {
    const std::vector<int> levels = CareerLevels();
    const std::vector<int> firstCountry = FirstCountryLevels();
    SimOptions options = options_;
    options.story = true;
    options.keepSave = true;
    // A named stadium would win over the level when the simulator picks the track.
    options.stadium.clear();
    options.laps = 0;
    // A new player: the save starts empty (its folder is this process's own).
    {
        RaceSimulator fresh(options);
        // This simulator runs no race and so has no engine; its end writes no save back over the
        // emptied one.
        fresh.ResetSave();
    }
    if (!options.json)
        out << "level  races  wins  winRate  meanPlace  money  skills\n";
    std::vector<CareerLevel> curve;
    double simulated = 0.0;
    const auto start = std::chrono::steady_clock::now();
    // Counts on across the levels, because a race's seed comes from its number. With 30 races a
    // level, the second level starts at race 31 instead of repeating the first level's seeds.
    int raceNumber = 0;
    for (int id : levels) {
        // The simulator copies the options when it is made, so the level is set first.
        options.level = id;
        RaceSimulator simulator(options);
        CareerLevel level;
        level.level = id;
        double placeSum = 0.0;
        for (int race = 1; race <= options.races; ++race) {
            const SimRace result = simulator.RunRace(++raceNumber);
            simulated += result.simulatedSeconds;
            for (const SimRider& rider : result.riders) {
                if (!rider.player) continue;
                // Counts the races that have a player in their result, which is also what the mean
                // and the win rate divide by.
                ++level.races;
                placeSum += rider.place;
                if (rider.place == 1) ++level.wins;
            }
            // RunRace leaves its engine running, and the spending works on that engine's
            // preferences.
            SpendOnSkills();
        }
        level.meanPlace = level.races ? placeSum / level.races : 0.0;
        // Read before Release, which writes the save for the next level and then ends the engine.
        level.money = PlayerCurrency::Money();
        level.skills = SkillLevels();
        simulator.Release();
        if (options.json) {
            out << LevelJson(level) << "\n";
        } else {
            char row[160];
            std::snprintf(row, sizeof row, "%5d  %5d  %4d  %6.1f%%  %9.2f  %5d ", level.level, level.races,
                          level.wins, level.WinRate() * 100.0, level.meanPlace, level.money);
            out << row;
            for (const auto& [name, value] : level.skills)
                if (value > 0) out << " " << name << "=" << value;
            out << "\n";
        }
        out.flush();
        curve.push_back(std::move(level));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    double sum = 0.0, firstSum = 0.0, largestDrop = 0.0;
    int firstCount = 0;
    for (size_t i = 0; i < curve.size(); ++i) {
        sum += curve[i].WinRate();
        if (std::find(firstCountry.begin(), firstCountry.end(), curve[i].level) != firstCountry.end()) {
            firstSum += curve[i].WinRate();
            ++firstCount;
        }
        // The largest fall from one level to the next: win rates of 0.9, 0.6 and 0.7 give 0.3. A
        // curve that never falls gives 0.
        if (i > 0) largestDrop = std::max(largestDrop, curve[i - 1].WinRate() - curve[i].WinRate());
    }
    nlohmann::ordered_json summary;
    summary["levels"] = curve.size();
    summary["racesPerLevel"] = options.races;
    summary["playerModel"] = options.playerModel;
    // The mean over levels, each with the same weight.
    summary["meanWinRate"] = curve.empty() ? 0.0 : Round(sum / static_cast<double>(curve.size()), 10000.0);
    summary["firstCountryWinRate"] = firstCount ? Round(firstSum / firstCount, 10000.0) : 0.0;
    summary["lastLevelWinRate"] = curve.empty() ? 0.0 : Round(curve.back().WinRate(), 10000.0);
    summary["largestDrop"] = Round(largestDrop, 10000.0);
    summary["simulatedSecondsPerWallSecond"] = wall > 0.0 ? Round(simulated / wall, 10.0) : 0.0;
    nlohmann::ordered_json line;
    line["summary"] = summary;
    out << line.dump() << "\n";
    return curve;
}

}  // namespace content
