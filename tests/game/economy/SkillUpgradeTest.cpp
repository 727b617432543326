/*
 * Follows a skill upgrade from the view the player sees, through the payment, to the saved record.
 * The fixture reads a three-level skill from INI text and sets both balances. The tests then call
 * SkillUpgrade on the live player record and check level, price and balances.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/testing/World.h"
#include "game/core/IniText.h"
#include "game/services/UserPreferences.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkillUpgrade.h"
#include "game/stats/PlayerStatistics.h"

namespace {

class SkillUpgradeTest : public ::testing::Test {
protected:
    // Declared first, so the world exists before the skill and SetUp use the game's state and is
    // torn down after the skill.
    engine::testing::World world;
    SkillInfo turbo{SkillTypes::Turbo, "Skills/Turbo"};

    void SetUp() override {
        std::vector<std::string_view> names;
        for (const auto& f : PlayerStatistics::Fields()) names.push_back(f.mappingName);
        // price_1 is the cost of going from level 0 to 1, and three prices make three levels.
        turbo.Read(*IniText::Open("[info]\nprice_1=100\nprice_2=250\nprice_3=600\n"), names);
        PlayerCurrency::SetMoney(1000);
        PlayerCurrency::SetGems(300);
    }
    PlayerData& player() { return UserPreferences::instance()->playerData; }
    // Clears the live record before loading, so values that come back were really in the file. The
    // live record is replaced as well.
    PlayerData Reloaded() {
        UserPreferences::instance()->playerData = PlayerData{};
        UserPreferences::instance()->Load();
        return player();
    }
};

TEST_F(SkillUpgradeTest, ViewOfANewSkillCreatesItsEntry) {
    const SkillUpgrade::View view = SkillUpgrade::GetView(player().playerSkills, turbo);
    EXPECT_EQ(view.LevelText(), "0/3");
    EXPECT_EQ(view.fill, 0.0f);
    EXPECT_EQ(view.price, 100);
    EXPECT_TRUE(view.upgradeVisible);
    // Asking for the view is enough to add the missing skill to the record, at level 0.
    EXPECT_EQ(player().playerSkills.GetAllSkills(), (std::vector<Skill>{{SkillTypes::Turbo, 0}}));
}

TEST_F(SkillUpgradeTest, UpgradesSpendTheNextLevelsPriceAndSave) {
    EXPECT_EQ(SkillUpgrade::TryUpgrade(turbo, ItemType::MONEY), SkillUpgrade::Result::Upgraded);
    EXPECT_EQ(SkillUpgrade::TryUpgrade(turbo, ItemType::MONEY), SkillUpgrade::Result::Upgraded);
    EXPECT_EQ(PlayerCurrency::Money(), 1000 - 100 - 250);
    EXPECT_EQ(PlayerCurrency::Gems(), 300);

    const PlayerData saved = Reloaded();
    EXPECT_EQ(saved.money, 650);
    EXPECT_EQ(saved.playerSkills.GetAllSkills(), (std::vector<Skill>{{SkillTypes::Turbo, 2}}));
    // GetView can add an entry, so it gets a copy that may change, not the const record.
    PlayerSkills skills = saved.playerSkills;
    const SkillUpgrade::View view = SkillUpgrade::GetView(skills, turbo);
    EXPECT_EQ(view.LevelText(), "2/3");
    EXPECT_FLOAT_EQ(view.fill, 2.0f / 3.0f);
    EXPECT_EQ(view.price, 600);
}

TEST_F(SkillUpgradeTest, ShortBalanceBuysNothing) {
    // One short of the first price of 100.
    PlayerCurrency::SetMoney(99);
    EXPECT_EQ(SkillUpgrade::TryUpgrade(turbo, ItemType::MONEY),
              SkillUpgrade::Result::NotEnoughCurrency);
    EXPECT_EQ(PlayerCurrency::Money(), 99);
    EXPECT_EQ(player().playerSkills.GetSkill(SkillTypes::Turbo).currentLevel, 0);
}

TEST_F(SkillUpgradeTest, DiamondPanelSpendsDiamondsOnly) {
    EXPECT_EQ(SkillUpgrade::TryUpgrade(turbo, ItemType::DIAMONDS), SkillUpgrade::Result::Upgraded);
    // Diamonds pay the same price list as money: 300 - 100.
    EXPECT_EQ(PlayerCurrency::Gems(), 200);
    EXPECT_EQ(PlayerCurrency::Money(), 1000);
}

TEST_F(SkillUpgradeTest, TopLevelHidesTheButton) {
    player().playerSkills.SetSkillLevel(SkillTypes::Turbo, 3);
    const SkillUpgrade::View view = SkillUpgrade::GetView(player().playerSkills, turbo);
    EXPECT_EQ(view.LevelText(), "3/3");
    EXPECT_FLOAT_EQ(view.fill, 1.0f);
    // No price exists above level 3, so the view holds INT_MAX and hides the button.
    EXPECT_EQ(view.price, INT_MAX);
    EXPECT_FALSE(view.upgradeVisible);
    EXPECT_EQ(SkillUpgrade::TryUpgrade(turbo, ItemType::MONEY), SkillUpgrade::Result::NoLevelAbove);
    EXPECT_EQ(PlayerCurrency::Money(), 1000);
}

}  // namespace
