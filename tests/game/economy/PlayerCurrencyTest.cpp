/*
 * Checks how the PlayerCurrency calls change money, gems and cards in the current player record,
 * and who hears of it: balance listeners, the statistics log and the save file. The calls take no
 * player and work on shared state, so each test makes a World first to begin from a new player's
 * balances. Recorders are created after the World and before the calls they watch.
 */
#include "game/economy/PlayerCurrency.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/testing/World.h"
#include "game/services/UserPreferences.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

using economy_test::StatisticsLog;

// Keeps the values passed to the two balance events, in the order they were raised. The handlers
// hold `this`, so the object has to stay where it is, and alive, while balances change.
struct BalanceEvents {
    BalanceEvents() {
        PlayerCurrency::OnMoneyValueChanged() += [this](int32_t v) { money.push_back(v); };
        PlayerCurrency::OnGemsValueChanged() += [this](int32_t v) { gems.push_back(v); };
    }
    std::vector<int32_t> money, gems;
};

// Picks the money-spent reports out of everything logged, in order; the second part of each pair
// is the amount.
std::vector<std::pair<std::string, float>> MoneySpent(const StatisticsLog& log) {
    std::vector<std::pair<std::string, float>> spent;
    for (const auto& e : log.events)
        if (e.first == Trackers::GameplayEventTypes::MoneySpent) spent.push_back(e);
    return spent;
}

TEST(PlayerCurrencyTest, ANewPlayerHasTheStartingBalances) {
    engine::testing::World world;
    EXPECT_EQ(PlayerCurrency::Money(), 1000);
    EXPECT_EQ(PlayerCurrency::Gems(), 5);
    for (SkinRarity r : {SkinRarity::Normal, SkinRarity::Special, SkinRarity::Legendary})
        EXPECT_EQ(PlayerCurrency::GetCardsCount(r), 0);
}

TEST(PlayerCurrencyTest, SpendingMoneyRaisesTheNewBalanceAndReportsTheAmountEvenWhenSilent) {
    engine::testing::World world;
    BalanceEvents events;
    StatisticsLog stats;

    // One more than the balance of 1000: a refusal changes nothing, raises no event and reports no
    // spending.
    EXPECT_FALSE(PlayerCurrency::ConsumeMoney(1001, false));
    EXPECT_EQ(PlayerCurrency::Money(), 1000);
    EXPECT_TRUE(events.money.empty());
    EXPECT_TRUE(MoneySpent(stats).empty());

    // A price equal to the balance is allowed. The event carries the new balance, 0, while the
    // report carries the amount, 1000.
    EXPECT_TRUE(PlayerCurrency::ConsumeMoney(1000, false));
    EXPECT_EQ(PlayerCurrency::Money(), 0);
    EXPECT_EQ(events.money, std::vector<int32_t>{0});
    ASSERT_EQ(MoneySpent(stats).size(), 1u);
    EXPECT_EQ(MoneySpent(stats)[0].second, 1000.0f);

    // The second argument silences the event only. The 300 arrive, and the recorded list stays as
    // it was.
    PlayerCurrency::AddMoney(300, true);
    EXPECT_EQ(events.money, std::vector<int32_t>{0});
    // Silent spending still reaches the statistics: 300 - 120 leaves 180 with no event, but a
    // second report of 120.
    EXPECT_TRUE(PlayerCurrency::ConsumeMoney(120, true));
    EXPECT_EQ(PlayerCurrency::Money(), 180);
    EXPECT_EQ(events.money, std::vector<int32_t>{0});
    ASSERT_EQ(MoneySpent(stats).size(), 2u);
    EXPECT_EQ(MoneySpent(stats)[1].second, 120.0f);

    // Adding has no check: a negative amount lowers the balance below zero.
    PlayerCurrency::AddMoney(-200);
    EXPECT_EQ(PlayerCurrency::Money(), -20);
    // 180 - 200 gives -20. Without the second argument the call is not silent, so this balance is
    // raised.
    EXPECT_EQ(events.money, (std::vector<int32_t>{0, -20}));
    // A balance below zero does not cover even a price of 0.
    EXPECT_FALSE(PlayerCurrency::HaveMoney(0));
}

TEST(PlayerCurrencyTest, GemsRaiseTheirOwnEventAndAreNotReportedAsSpending) {
    engine::testing::World world;
    BalanceEvents events;
    StatisticsLog stats;

    EXPECT_TRUE(PlayerCurrency::ConsumeGems(3, true));
    EXPECT_EQ(PlayerCurrency::Gems(), 2);
    EXPECT_TRUE(events.gems.empty());

    EXPECT_FALSE(PlayerCurrency::ConsumeGems(3, false));
    EXPECT_EQ(PlayerCurrency::Gems(), 2);
    PlayerCurrency::AddGems(10);
    EXPECT_TRUE(PlayerCurrency::ConsumeGems(12));
    // 2 + 10 = 12, then 12 - 12 = 0; the silent and the refused spending before them left no
    // entry.
    EXPECT_EQ(events.gems, (std::vector<int32_t>{12, 0}));
    EXPECT_TRUE(events.money.empty());
    EXPECT_TRUE(MoneySpent(stats).empty());
}

TEST(PlayerCurrencyTest, BalanceChangesWaitForTheCallersSave) {
    engine::testing::World world;
    // Puts the starting balances into the file, so the read below has a save to compare with.
    UserPreferences::instance()->Save();
    PlayerCurrency::AddMoney(50);
    PlayerCurrency::AddGems(2);
    std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    // The live balances are 1050 and 7 by now, but the file keeps the old ones until someone calls
    // Save.
    EXPECT_EQ(saved->money, 1000);
    EXPECT_EQ(saved->gems, 5);
}

TEST(PlayerCurrencyTest, CardsAreCountedPerRaritySavedWhenAddedAndSpentOnlyWhenHeld) {
    engine::testing::World world;
    PlayerCurrency::AddCards(SkinRarity::Normal, 2);
    PlayerCurrency::AddCards(SkinRarity::Special, 3);
    PlayerCurrency::AddCards(SkinRarity::Legendary, 7);

    // Nothing here calls Save: AddCards writes the file itself, unlike AddMoney and AddGems.
    std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cardsSkinNormal, 2);
    EXPECT_EQ(saved->cardsSkinSpecial, 3);
    EXPECT_EQ(saved->cardsSkinLegendary, 7);

    // Asking for 4 of 3 cards takes none of them, not the part that is there.
    EXPECT_FALSE(PlayerCurrency::TryConsumeCards(SkinRarity::Special, 4));
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Special), 3);
    EXPECT_TRUE(PlayerCurrency::TryConsumeCards(SkinRarity::Special, 3));
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Special), 0);
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Normal), 2);
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Legendary), 7);
    // Spending does not save.
    EXPECT_EQ(economy_test::ReadSave(world)->cardsSkinSpecial, 3);
}

TEST(PlayerCurrencyTest, ARarityNumberThatIsNoneHasNoCounter) {
    engine::testing::World world;
    const auto invalid = static_cast<SkinRarity>(7);
    PlayerCurrency::AddCards(SkinRarity::Normal, 1);
    PlayerCurrency::AddCards(invalid, 5);

    // The count for an unknown rarity is -1, and HaveCards compares against it: -1 is too few for
    // 0 but enough for -1.
    EXPECT_EQ(PlayerCurrency::GetCardsCount(invalid), -1);
    EXPECT_FALSE(PlayerCurrency::HaveCards(invalid, 0));
    EXPECT_TRUE(PlayerCurrency::HaveCards(invalid, -1));
    EXPECT_FALSE(PlayerCurrency::TryConsumeCards(invalid, 0));
    const PlayerData& data = UserPreferences::instance()->playerData;
    // Only the one Normal card is counted, so the 5 of the unknown rarity went to no counter.
    EXPECT_EQ(data.cardsSkinNormal + data.cardsSkinSpecial + data.cardsSkinLegendary, 1);
}

TEST(PlayerCurrencyTest, BalancesFromASaveNearTheLimitsSaturateInsteadOfOverflowing) {
    engine::testing::World world;
    // Refers to the live record, which lets the test set balances next to the limits directly.
    PlayerData& data = UserPreferences::instance()->playerData;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // kMax - 5 + 100 would pass the int32_t limit, so the sum stops at kMax. The gems below stop
    // at kMin in the same way.
    data.money = kMax - 5;
    PlayerCurrency::AddMoney(100);
    EXPECT_EQ(PlayerCurrency::Money(), kMax);
    data.gems = kMin + 1;
    PlayerCurrency::AddGems(-10);
    EXPECT_EQ(PlayerCurrency::Gems(), kMin);
    data.money = kMax;
    EXPECT_TRUE(PlayerCurrency::ConsumeMoney(-50));  // a negative price pays out, capped
    EXPECT_EQ(PlayerCurrency::Money(), kMax);
    data.cardsSkinNormal = kMax;
    PlayerCurrency::AddCards(SkinRarity::Normal, 3);
    EXPECT_EQ(PlayerCurrency::GetCardsCount(SkinRarity::Normal), kMax);
    // Experience has the same cap, though it is added through PlayerData and not PlayerCurrency.
    data.experience.currentExp = kMax - 1;
    data.AddExp(kMax);
    EXPECT_EQ(data.experience.currentExp, kMax);
}

}  // namespace
