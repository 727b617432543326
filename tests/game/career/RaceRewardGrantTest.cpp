/*
 * Hands out race prize lists and checks what arrives in memory, in the events and in the save
 * file. GrantItemsList goes through the items in order, announces each lootbox attempt through
 * GameObservers and writes the save only after the whole list is done. An item that cannot be
 * granted, be it an unsupported type or a lootbox without a free slot, does not hold up the
 * others. That single write at the end is what the kill test relies on.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "engine/testing/World.h"
#include "game/career/RaceReward.h"
#include "game/core/GameObservers.h"
#include "game/services/UserPreferences.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"
#include "tests/game/economy/EconomyTestSupport.h"
#include "tests/game/services/PlayerDataSamples.h"

namespace {

// Records each lootbox announcement from its construction on. The handler holds this object's
// address, so the object must stay where it is until the last grant has run.
struct LootboxAdds {
    LootboxAdds() {
        GameObservers::OnTryAddLootbox() += [this](LootBoxType type, bool added) {
            tries.push_back({type, added});
        };
    }
    struct Try {
        LootBoxType type;
        bool added;
        // Lets the tests compare the whole list of attempts, order included, in one expectation.
        bool operator==(const Try&) const = default;
    };
    std::vector<Try> tries;
};

// After a race the controller grants the reward's prize list item by item; the save then
// holds all of it, whatever order the items come in.
TEST(RaceRewardGrantTest, AGrantedPrizeListLeavesTheMoneyExperienceAndLootboxInTheSave) {
    engine::testing::World world;
    LootboxAdds adds;
    std::vector<int32_t> moneyEvents;
    PlayerCurrency::OnMoneyValueChanged() += [&](int32_t v) { moneyEvents.push_back(v); };

    const RaceReward firstPlace{
        .money = 150, .experience = 100, .chestsCount = 1, .epicChestChance = 100};
    std::vector<ItemInfo> items = firstPlace.GetItemsList(1.125f);  // 168.75 pays 169
    ASSERT_EQ(items.size(), 3u);
    // Read before the insertion below, which moves the lootbox from index 2 to 3. The later checks
    // use the type found here instead of assuming one.
    const LootBoxType drawn =
        items[2].itemType == ItemType::LOOTBOX_EPIC ? LootBoxType::EPIC : LootBoxType::COMMON;
    items.insert(items.begin() + 1, ItemInfo(ItemType::DIAMONDS, 100, 50, 0));  // not a race prize

    RaceReward::GrantItemsList(items);

    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error,
                                     "Rewards list containst unsupported item type: DIAMONDS"));
    // The balance starts at 1000, so one event with 1000 + 169 is expected. The diamonds are
    // reported and skipped, which leaves the gems at 5.
    EXPECT_EQ(moneyEvents, std::vector<int32_t>{1169});
    EXPECT_EQ(adds.tries, (std::vector<LootboxAdds::Try>{{drawn, true}}));
    EXPECT_EQ(PlayerCurrency::Gems(), 5);

    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, 1169);
    EXPECT_EQ(saved->experience, (PlayerXp{.currentLevel = 1, .currentExp = 100}));
    ASSERT_EQ(saved->lootBoxesInInventory.lootBoxes.size(), 1u);
    EXPECT_EQ(saved->lootBoxesInInventory.lootBoxes[0].lootBoxType, drawn);
    EXPECT_EQ(saved->lootBoxesInInventory.lootBoxes[0].slotId, 1);
    EXPECT_EQ(saved->lootBoxesInInventory.lootBoxes[0].state, LootBoxInInventoryState::TimeLocked);
}

TEST(RaceRewardGrantTest, ALootboxWonWithEverySlotTakenIsLostButTheRestArrives) {
    engine::testing::World world;
    // Five lootboxes fill all the slots. The recorder is created afterwards, so these additions do
    // not show up among its attempts.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(LootBoxesManager::instance()->AddLootBoxToInventory(LootBoxType::COMMON));
    LootboxAdds adds;

    RaceReward::GrantItemsList(std::vector<ItemInfo>{
        ItemInfo(ItemType::LOOTBOX_LEGENDARY, 100, 1, 1), ItemInfo(ItemType::XP, 100, 40, 0)});
    // The failed attempt is still announced, with false, and the experience that follows it in the
    // list is granted.
    EXPECT_EQ(adds.tries, (std::vector<LootboxAdds::Try>{{LootBoxType::LEGENDARY, false}}));
    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->lootBoxesInInventory.lootBoxes.size(), 5u);
    EXPECT_EQ(saved->experience.currentExp, 40);
}

// The rewards reach the disk together or not at all: a process killed after some of the
// grants (here inside the second lootbox's announcement) leaves the save it had before.
TEST(RaceRewardGrantTest, AKillBetweenGrantsLeavesThePreviousSaveIntact) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this world's data folder
    engine::testing::World world;
    UserPreferences* prefs = UserPreferences::instance();
    // Saved first, so that there is a file whose text can be compared after the kill.
    prefs->Save();
    const std::string before = samples::ReadText(prefs->FilePath());
    ASSERT_FALSE(before.empty());

    // The second lootbox comes last, so money, experience and the first lootbox have already been
    // granted when the process dies.
    const std::vector<ItemInfo> items{
        ItemInfo(ItemType::MONEY, 100, 300, 0), ItemInfo(ItemType::XP, 100, 80, 0),
        ItemInfo(ItemType::LOOTBOX_COMMON, 100, 1, 1), ItemInfo(ItemType::LOOTBOX_EPIC, 100, 1, 1)};
    // The block runs in a forked child, so its subscription and its grants do not touch this
    // process, and the same list can be granted here afterwards. SIGKILL cannot be caught, so no
    // cleanup code can write a save on the way out. If the signal never came, _Exit(0) would end
    // the child normally and fail the expectation.
    EXPECT_EXIT(
        {
            int announced = 0;
            GameObservers::OnTryAddLootbox() += [&](LootBoxType, bool) {
                if (++announced == 2) std::raise(SIGKILL);
            };
            RaceReward::GrantItemsList(items);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(samples::ReadText(prefs->FilePath()), before);
    // The same grant left to finish writes all of it.
    RaceReward::GrantItemsList(items);
    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->experience.currentExp, 80);
    EXPECT_EQ(saved->lootBoxesInInventory.lootBoxes.size(), 2u);
    EXPECT_EQ(saved->money, prefs->playerData.money);
}

}  // namespace
