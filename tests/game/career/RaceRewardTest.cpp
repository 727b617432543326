/*
 * Checks how a reward turns into a list of items and how a finishing place selects a reward.
 * GetItemsList scales the money by the negotiation bonus, reports the gain to the statistics, and
 * then appends experience and lootboxes, leaving out whatever is zero. The rewards table is a
 * plain lookup and needs no world. The lootbox draw is random, so those checks accept each type
 * that the chances allow.
 */
#include "game/career/RaceReward.h"

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "game/career/RaceRewards.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

TEST(RaceRewardTest, MoneyIsScaledByTheBonusAndRoundedHalfToEven) {
    engine::testing::World world;
    // The bonuses are exact in binary, so the halves are true ties: 5 x 1.5 is exactly 7.5 and the
    // rounding rule alone decides the result.
    const struct {
        int money;
        float bonus;
        int paid;
    } cases[] = {
        {100, 1.125f, 112},  // 112.5 goes to the even 112
        {5, 1.5f, 8},        // 7.5 goes to 8
        {3, 1.5f, 4},        // 4.5 goes to 4
        {7, 1.5f, 10},       // 10.5 goes to 10
        {100, 1.0f, 100},
    };
    for (const auto& c : cases) {
        // A fresh log for each case, so events[0] belongs to this case and not to an earlier one.
        economy_test::StatisticsLog stats;
        const std::vector<ItemInfo> items = RaceReward{.money = c.money}.GetItemsList(c.bonus);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].itemType, ItemType::MONEY);
        EXPECT_EQ(items[0].value, c.paid) << c.money << " x " << c.bonus;
        EXPECT_EQ(items[0].chanceToDrop, 100);
        EXPECT_EQ(items[0].alternativePrize, 0);
        ASSERT_EQ(stats.events.size(), 1u);
        EXPECT_EQ(stats.events[0].first, Trackers::GameplayEventTypes::NegotiationGainedMoney);
        // The report carries the gain and not the sum paid: 112 - 100 = 12. With a bonus of 1.0 it
        // is still sent, with 0.
        EXPECT_EQ(stats.events[0].second, static_cast<float>(c.paid - c.money));
    }
}

TEST(RaceRewardTest, ThePrizeListHoldsMoneyThenExperienceThenOneItemPerLootbox) {
    engine::testing::World world;
    economy_test::StatisticsLog stats;
    // Money is left at zero, so experience moves up to index 0. The bonus of 1.5 must not touch
    // it: 50 stays 50.
    const RaceReward noMoney{.experience = 50, .chestsCount = 2, .epicChestChance = 100};
    const std::vector<ItemInfo> items = noMoney.GetItemsList(1.5f);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].itemType, ItemType::XP);
    EXPECT_EQ(items[0].value, 50);
    for (size_t i = 1; i < 3; ++i) {
        // Chances (0, 100, 0) sort to COMMON, LEGENDARY, EPIC: only the roll 0 is COMMON.
        EXPECT_TRUE(items[i].itemType == ItemType::LOOTBOX_EPIC ||
                    items[i].itemType == ItemType::LOOTBOX_COMMON);
        EXPECT_EQ(items[i].value, 1);
        EXPECT_EQ(items[i].alternativePrize, 1);
        EXPECT_EQ(items[i].chanceToDrop, 100);
    }
    EXPECT_TRUE(stats.events.empty());  // no money, no negotiation report

    const std::vector<ItemInfo> full =
        RaceReward{.money = 150, .experience = 100, .chestsCount = 1, .legendaryChestChance = 100}
            .GetItemsList(1.0f);
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(full[0].itemType, ItemType::MONEY);
    EXPECT_EQ(full[1].itemType, ItemType::XP);
    // A reward with nothing in it gives an empty list, whatever the bonus.
    EXPECT_TRUE(RaceReward{}.GetItemsList(2.0f).empty());
}

TEST(RaceRewardsTest, APlaceGivesItsEntryAndANegativePlaceTheDisqualifiedReward) {
    const RaceRewards rewards{
        .placeRewards = {{.money = 300}, {.money = 200}, {.money = 100}, {.money = 50}},
        .disqualifiedReward = {.experience = 10}};
    // Places count from 1, so place 1 is entry 0 and place 4 is the last of the four entries.
    EXPECT_EQ(rewards.GetPlaceReward(1)->money, 300);
    EXPECT_EQ(rewards.GetPlaceReward(4)->money, 50);
    EXPECT_EQ(rewards.GetPlaceReward(-1), rewards.disqualifiedReward);
    // A place past the end and place 0 both give no reward. Zero does not count as a
    // disqualification; a negative place does.
    EXPECT_FALSE(rewards.GetPlaceReward(5));
    EXPECT_FALSE(rewards.GetPlaceReward(0));
    EXPECT_EQ(rewards.GetDisqualificationReward().experience, 10);
}

}  // namespace
