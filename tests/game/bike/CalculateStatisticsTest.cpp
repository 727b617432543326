/*
 * Checks how a rider's statistics are put together from a base record, a list of skill levels and
 * one table per skill. The tables are parsed from short INI texts, and their start and end values
 * are spread evenly over the levels. Calculate leaves the base record alone but completes the
 * skill list it is given, adding the missing types at level 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/IniText.h"
#include "game/bike/CaluclateCurrentPlayerStatistics.h"
#include "game/stats/PlayerStatistics.h"

namespace {

// The names under which Read looks for statistics, so a section such as [MaximalVelocity] has to
// match one of them.
std::vector<std::string_view> StatisticNames() {
    std::vector<std::string_view> names;
    for (const auto& f : PlayerStatistics::Fields()) names.push_back(f.mappingName);
    return names;
}

// Each price_n line in the text stands for one level, which sets how finely the values are
// divided.
SkillInfo Table(SkillTypes type, const std::string& text) {
    SkillInfo info(type, "Skills/Test");
    info.Read(*IniText::Open(text), StatisticNames());
    return info;
}

// Engine adds 0..3 top speed over 3 levels; Turbo 1..2 boost and 0..0.3 top speed over 2.
SkillsInfo Tables() {
    SkillsInfo info;
    info.skills.push_back(Table(SkillTypes::Engine,
                                "[info]\nprice_1=1\nprice_2=1\nprice_3=1\n"
                                "[MaximalVelocity]\nstart_value=0\nend_value=3\n"));
    info.skills.push_back(Table(SkillTypes::Turbo,
                                "[info]\nprice_1=1\nprice_2=1\n"
                                "[BoostAcceleration]\nstart_value=1\nend_value=2\n"
                                "[MaximalVelocity]\nstart_value=0\nend_value=0.3\n"));
    return info;
}

TEST(CalculateStatisticsTest, CopiesBaseValuesAndAddsEachSkillsAmounts) {
    PlayerStatistics base;
    base.MaximalVelocity.SetBaseValue(20.0f);
    base.Acceleration.SetBaseValue(5.0f);
    base.BoostAcceleration.AddModifier(std::make_shared<Modifier>(0.5f));  // never copied
    base.BoostAcceleration.SetBaseValue(2.0f);

    PlayerSkills skills;
    skills.CreateSkill(SkillTypes::Turbo, 1);
    skills.CreateSkill(SkillTypes::Engine, 2);
    // Engine at level 2 of 3 adds 3 · 2/3 = 2 top speed; Turbo at level 1 of 2 adds 0.15 top speed
    // and 1 + 0.5 = 1.5 boost.
    const PlayerStatistics stats =
        CaluclateCurrentPlayerStatistics().Calculate(base, skills, Tables());

    EXPECT_FLOAT_EQ(stats.MaximalVelocity.Value(), 20.0f + 2.0f + 0.15f);
    EXPECT_FLOAT_EQ(stats.BoostAcceleration.Value(), 2.0f + 1.5f);  // the base value, no modifier
    EXPECT_TRUE(stats.BoostAcceleration.Modifiers().empty());
    EXPECT_FLOAT_EQ(stats.Acceleration.Value(), 5.0f);
    EXPECT_FLOAT_EQ(base.MaximalVelocity.BaseValue(), 20.0f);  // the base record is untouched
}

TEST(CalculateStatisticsTest, CompletesTheRidersSkillListAtLevelZero) {
    PlayerSkills skills;
    skills.CreateSkill(SkillTypes::Suit, 4);
    skills.CreateSkill(SkillTypes::Engine, 1);
    PlayerStatistics base;
    const PlayerStatistics stats =
        CaluclateCurrentPlayerStatistics().Calculate(base, skills, Tables());

    // The caller's own list has grown; the skills already in it keep their places and levels, so
    // Suit stays ahead of Engine.
    const auto& list = skills.GetAllSkills();
    ASSERT_EQ(list.size(), kAllSkillTypes.size());
    EXPECT_EQ(list[0], Skill(SkillTypes::Suit, 4));
    EXPECT_EQ(list[1], Skill(SkillTypes::Engine, 1));
    // The missing types follow in enumeration order.
    EXPECT_EQ(list[2], Skill(SkillTypes::Tires, 0));
    EXPECT_EQ(list[3], Skill(SkillTypes::SteeringWheel, 0));
    EXPECT_EQ(list[4], Skill(SkillTypes::Turbo, 0));
    EXPECT_EQ(list.back(), Skill(SkillTypes::Skate, 0));
    // Turbo at level 0 still adds its start value; Suit has no table and adds nothing.
    EXPECT_FLOAT_EQ(stats.BoostAcceleration.Value(), 1.0f);
    // Engine at level 1 of 3 gives 1, and Turbo at level 0 adds its start value of 0.
    EXPECT_FLOAT_EQ(stats.MaximalVelocity.Value(), 1.0f);
}

}  // namespace
