// The career run: the spending model buys through the game's skill upgrade, cheapest useful
// upgrade first, and the whole career prints a line per level and its summary.
#include "content/sim/CareerSimulator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/World.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/services/UserPreferences.h"

namespace {

int Level(SkillTypes type) { return UserPreferences::instance()->playerData.playerSkills.GetSkill(type).currentLevel; }

TEST(CareerSimulatorTest, SpendingBuysTheCheapestUsefulUpgradeFirstWhileTheMoneyLasts) {
    engine::testing::World world;
    ASSERT_NE(UserPreferences::instance(), nullptr);
    ASSERT_NE(SkillsInfoManager::instance(), nullptr);
    // Goggles and Clutch (paid in diamonds) do not ride faster; Gloves (80) are the cheapest that do.
    PlayerCurrency::SetMoney(79);
    EXPECT_EQ(content::CareerSimulator::SpendOnSkills(), 0);
    EXPECT_EQ(PlayerCurrency::Money(), 79);

    PlayerCurrency::SetMoney(150);
    EXPECT_EQ(content::CareerSimulator::SpendOnSkills(), 1);
    EXPECT_EQ(Level(SkillTypes::Gloves) + Level(SkillTypes::Skate) + Level(SkillTypes::Suit), 1);
    EXPECT_EQ(Level(SkillTypes::Goggles), 0);
    EXPECT_EQ(Level(SkillTypes::Clutch), 0);
    EXPECT_EQ(PlayerCurrency::Money(), 70);

    // A large purse: every useful skill rises, the cheap ones first, and what is left is less
    // than the cheapest next level.
    PlayerCurrency::SetMoney(5000);
    const int bought = content::CareerSimulator::SpendOnSkills();
    EXPECT_GT(bought, 5);
    EXPECT_GE(Level(SkillTypes::Gloves), Level(SkillTypes::Engine));
    EXPECT_GT(Level(SkillTypes::Engine), 0);
    EXPECT_EQ(Level(SkillTypes::Goggles), 0);
    EXPECT_LT(PlayerCurrency::Money(), 600);
}

TEST(CareerSimulatorTest, TheCareerPrintsALinePerLevelInOrderThenItsSummary) {
    content::SimOptions options;
    options.races = 1;
    options.json = true;
    options.playerModel = "simple";
    std::ostringstream out;
    const std::vector<content::CareerLevel> curve = content::CareerSimulator(options).Run(out);
    const std::vector<int> levels = content::CareerSimulator::CareerLevels();
    ASSERT_EQ(curve.size(), levels.size());
    std::istringstream in(out.str());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), levels.size() + 1);
    int skillsHeld = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]["level"], levels[i]);
        const double rate = lines[i]["winRate"].get<double>();
        EXPECT_TRUE(rate == 0.0 || rate == 1.0);
        EXPECT_GE(lines[i]["meanPlace"].get<double>(), 1.0);
        EXPECT_LE(lines[i]["meanPlace"].get<double>(), 4.0);
        EXPECT_GE(lines[i]["money"].get<int>(), 0);
        EXPECT_EQ(lines[i]["skills"].size(), 12u);
        int held = 0;
        for (const auto& [name, level] : lines[i]["skills"].items()) held += level.get<int>();
        EXPECT_GE(held, skillsHeld);  // skills bought stay bought from level to level
        skillsHeld = held;
    }
    EXPECT_GT(skillsHeld, 0);  // prize money went on skills
    const nlohmann::json summary = lines.back()["summary"];
    EXPECT_EQ(summary["levels"], levels.size());
    EXPECT_EQ(summary["racesPerLevel"], 1);
    EXPECT_GT(summary["simulatedSecondsPerWallSecond"].get<double>(), 0.0);
}

// The shipped bots and levels against the scripted player who spends as a player would, 30
// races a level as speedway-sim --career runs them: the first country is won most of the
// time, the win rate falls over the career without a cliff between two levels, and the last
// boss can still be beaten.
TEST(CareerSimulatorTest, TheCareerIsFairAndRisesSmoothlyForTheSpendingPlayer) {
    content::SimOptions options;
    options.races = 30;
    options.json = true;
    options.playerModel = "simple";
    std::ostringstream out;
    const std::vector<content::CareerLevel> curve = content::CareerSimulator(options).Run(out);
    const std::vector<int> firstCountry = content::CareerSimulator::FirstCountryLevels();
    ASSERT_EQ(curve.size(), content::CareerSimulator::CareerLevels().size());
    ASSERT_GE(curve.size(), 8u);
    std::string shown;
    for (const content::CareerLevel& level : curve) shown += " " + std::to_string(level.wins);
    SCOPED_TRACE("wins of 30 by level:" + shown);

    double first = 0.0;
    for (size_t i = 0; i < firstCountry.size(); ++i) first += curve[i].WinRate();
    EXPECT_GE(first / static_cast<double>(firstCountry.size()), 0.5);
    EXPECT_GT(curve.back().WinRate(), 0.0);
    for (size_t i = 1; i < curve.size(); ++i)
        EXPECT_LE(curve[i - 1].WinRate() - curve[i].WinRate(), 0.35 + 1e-9) << "level " << curve[i].level;
    double opening = 0.0, closing = 0.0;
    for (size_t i = 0; i < 4; ++i) {
        opening += curve[i].WinRate() / 4.0;
        closing += curve[curve.size() - 1 - i].WinRate() / 4.0;
    }
    EXPECT_LT(closing, opening - 0.3) << "the career gets harder";
}

}  // namespace
