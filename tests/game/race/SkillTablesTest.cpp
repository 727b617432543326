/*
 * Reads skill tables and checks the values and prices they give for each level. In the SkillInfo
 * tests the text goes through IniText into SkillInfo::Read, together with the statistic names that
 * decide which sections count. The manager test loads a table from a resources folder instead. The
 * last test turns a stored list of skills into PlayerSkills and back, and reads one from JSON.
 */
#include <INIReader.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "engine/testing/World.h"
#include "game/core/IniText.h"
#include "game/economy/PlayerSkillsScriptable.h"
#include "game/economy/SkillsInfoManager.h"
#include "game/stats/PlayerStatistics.h"
#include "tests/game/race/RaceTestFiles.h"

namespace {

// The views borrow the names held by the statistics' field table and own nothing. Their order
// matters, because Read stores its targets in it.
std::vector<std::string_view> StatisticNames() {
    std::vector<std::string_view> names;
    for (const auto& f : PlayerStatistics::Fields()) names.push_back(f.mappingName);
    return names;
}

SkillInfo Table(const std::string& text, SkillTypes type = SkillTypes::Engine) {
    SkillInfo info(type, "Skills/Test");
    info.Read(*IniText::Open(text), StatisticNames());
    return info;
}

// A value is start + (end - start) * level / levels, rounded to two decimals: TurningRadius at
// level 1 of 3 is 0.5 + 0.7 / 3 = 0.733, read as 0.73.
TEST(SkillInfoTest, AmountsGrowLinearlyToTheEndValueAndPricesPerLevel) {
    const SkillInfo info = Table(
        "[info]\nprice_1 = 100\nprice_2 = 250\nprice_3 = 600\n"
        "[MaximalVelocity]\nstart_value = 0\nend_value = 3\n"
        "[TurningRadius]\nstart_value = 0.5\nend_value = 1.2\n");
    ASSERT_EQ(info.GetLevelsCount(), 3);
    const float velocity[] = {0, 1, 2, 3};
    const float turning[] = {0.5f, 0.73f, 0.97f, 1.2f};  // 0.733... and 0.966... rounded
    for (int level = 0; level <= 3; ++level) {
        EXPECT_FLOAT_EQ(info.GetValueForTarget("MaximalVelocity", level), velocity[level]);
        EXPECT_FLOAT_EQ(info.GetValueForTarget("TurningRadius", level), turning[level]);
        EXPECT_FLOAT_EQ(info.GetValues(level).at("TurningRadius"), turning[level]);
    }
    // A statistic without a section adds nothing and reads as 0, and GetValues leaves it out,
    // hence two entries.
    EXPECT_EQ(info.GetValueForTarget("Acceleration", 2), 0.0f);
    EXPECT_EQ(info.GetValues(1).size(), 2u);

    EXPECT_EQ(info.GetPrice(0), 0);
    EXPECT_EQ(info.GetPrice(-1), 0);
    EXPECT_EQ(info.GetPrice(2), 250);  // from level 1 to 2
    EXPECT_EQ(info.GetPrice(3), 600);
    EXPECT_EQ(info.GetPrice(7), 600);  // above the maximum: the last price
}

TEST(SkillInfoTest, ReadingRules) {
    const SkillInfo info = Table(
        "[info]\nprice_1 = 50\nprice_2 = lots\nprice_4 = 10\n"  // the run ends at price_3
        "[Unknown]\nstart_value = 1\nend_value = 2\n"
        "[Acceleration]\nstart_value = 1\n"                      // needs both keys
        "[BoostRange]\nstart_value = x\nend_value = 100\n"       // unreadable: 0
        "[MaximalVelocity]\nstart_value = 1\nend_value = 2\n");  // declared before BoostRange
    // An unreadable price keeps its place as INT_MAX, so level 2 still exists but is out of reach.
    // The missing price_3 ends the run, and price_4 is not read.
    EXPECT_EQ(info.prices, (std::vector<int32_t>{50, INT_MAX}));
    // Of the four sections, Unknown names no statistic and Acceleration lacks end_value, so two
    // remain. They follow the order of the statistics and not that of the text.
    ASSERT_EQ(info.skillTargets.size(), 2u);
    EXPECT_EQ(info.skillTargets[0].attributeName, "MaximalVelocity");
    EXPECT_EQ(info.skillTargets[1].attributeName, "BoostRange");
    EXPECT_EQ(info.skillTargets[1].startValue, 0.0f);
    EXPECT_EQ(info.skillTargets[1].endValue, 100.0f);
}

// With no levels there is nothing to divide the growth by, so each level asked for gives the start
// value.
TEST(SkillInfoTest, TableWithoutPricesHasNoLevels) {
    const SkillInfo info = Table("[MaximalVelocity]\nstart_value = 0.25\nend_value = 3\n");
    EXPECT_EQ(info.GetLevelsCount(), 0);
    EXPECT_EQ(info.GetPrice(1), INT_MAX);
    EXPECT_FLOAT_EQ(info.GetValueForTarget("MaximalVelocity", 0), 0.25f);
    EXPECT_FLOAT_EQ(info.GetValueForTarget("MaximalVelocity", 2), 0.25f);
}

TEST(SkillsInfoManagerTest, LoadsEveryTypeInEnumerationOrder) {
    engine::testing::World world;
    racetest::ResourcesFolder files(world);
    // The table is written before the manager is first asked for, so that it is there to be
    // loaded.
    files.Write("Skills/Turbo",
                "[info]\nprice_1 = 10\n[BoostAcceleration]\nstart_value = 0\nend_value = 4\n");
    auto* manager = SkillsInfoManager::instance();
    ASSERT_NE(manager, nullptr);
    const auto& skills = manager->GetSkillsInfo().GetAllSkills();
    ASSERT_EQ(skills.size(), kAllSkillTypes.size());
    for (size_t i = 0; i < skills.size(); ++i) {
        EXPECT_EQ(skills[i].skillType, kAllSkillTypes[i].type);
        EXPECT_EQ(skills[i].pathToFile, "Skills/" + std::string(kAllSkillTypes[i].name));
    }
    const SkillInfo* turbo = manager->GetSkillsInfo().GetSkill(SkillTypes::Turbo);
    ASSERT_NE(turbo, nullptr);
    // One price makes one level, so level 1 is already the end value.
    EXPECT_FLOAT_EQ(turbo->GetValueForTarget("BoostAcceleration", 1), 4.0f);
    // A type whose table is missing keeps its entry with no levels, so GetSkill still finds it.
    EXPECT_EQ(manager->GetSkillsInfo().GetSkill(SkillTypes::Engine)->GetLevelsCount(), 0);
    EXPECT_TRUE(world.log().ContainsSubstring("Skills/Engine"));  // missing tables are logged
    EXPECT_EQ(manager->fields.size(), 11u);
}

TEST(PlayerSkillsScriptableTest, LaterEntryOfATypeWins) {
    PlayerSkillsScriptable asset;
    asset.playerSkills = {{SkillTypes::Turbo, 2}, {SkillTypes::Engine, 1}, {SkillTypes::Turbo, 5}};
    const PlayerSkills skills = asset.AsPlayerSkills();
    // The later level 5 replaces 2, but Turbo keeps the place of its first entry.
    EXPECT_EQ(skills.GetAllSkills(),
              (std::vector<Skill>{{SkillTypes::Turbo, 5}, {SkillTypes::Engine, 1}}));

    PlayerSkills other;
    other.CreateSkill(SkillTypes::Suit, 3);
    asset.SetSkills(other);
    // SetSkills replaces the whole list, so Turbo and Engine are gone.
    EXPECT_EQ(asset.playerSkills, (std::vector<Skill>{{SkillTypes::Suit, 3}}));

    const auto parsed =
        nlohmann::json::parse(R"({"playerSkills":[{"skillType":204,"currentLevel":4}]})")
            .get<PlayerSkillsScriptable>();
    EXPECT_EQ(parsed.playerSkills, (std::vector<Skill>{{SkillTypes::Skate, 4}}));
}

}  // namespace
