// Unlocking a lootbox against the game's own server on loopback: the server check that
// starts the unlocking, then the countdown fed by GlobalTimer from the same server's clock.
#include <gtest/gtest.h>

#include <optional>

#include "content/server/GameServer.h"
#include "engine/core/GameObject.h"
#include "game/core/GameSettings.h"
#include "game/services/GlobalTimer.h"
#include "game/economy/LootBoxUnboxingTimer.h"
#include "game/economy/LootBoxesManager.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/game/economy/LootBoxTestSupport.h"

namespace {

using State = LootBoxInInventoryState;
using lootboxtest::json;

class LootBoxUnlockWithGameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Install(http.server());
        ASSERT_TRUE(http.Start());
        GameSettings::ResetForTests();
        GameSettings::Override(GameSettings::ServerUrlKey, http.Url("/"));
        folder.WriteMoneyTables();
        // Two seconds to unlock a first COMMON box, so the countdown runs out in the test.
        json common = lootboxtest::MoneyTable("COMMON");
        common["unboxingRanges"][0]["timeToOpen"] = 2;
        folder.Write(LootBoxType::COMMON, common);
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    std::vector<LootBoxInInventory>& boxes() {
        return UserPreferences::instance()->playerData.lootBoxesInInventory.lootBoxes;
    }

    // The server outlives the world, so the game's connections are closed before it stops.
    GameServer game;
    testnet::LoopbackServer http;
    engine::testing::World world;
    lootboxtest::TablesFolder folder{world};
};

TEST_F(LootBoxUnlockWithGameServerTest, AReachableServerStartsTheUnlockingAndTheCountdownEndsIt) {
    LootBoxesManager& manager = *LootBoxesManager::instance();
    ASSERT_TRUE(manager.AddLootBoxToInventory(LootBoxType::COMMON));
    ASSERT_TRUE(manager.AddLootBoxToInventory(LootBoxType::EPIC));

    std::optional<bool> reached;
    std::optional<std::string> serverTime;
    manager.SendRequestForServerTime([&](bool ok, std::optional<std::string> time) {
        reached = ok;
        serverTime = time;
    });
    ASSERT_TRUE(testnet::RunFramesUntil(
        world, [&] { return reached.has_value(); }, 10.0));
    EXPECT_TRUE(*reached);
    ASSERT_TRUE(serverTime);
    EXPECT_EQ(serverTime->size(), 20u) << *serverTime;  // "2026-12-23T04:30:00Z"

    reached.reset();
    manager.StartUnlockingLootBox(1, [&](bool ok) { reached = ok; });
    EXPECT_EQ(boxes()[0].state, State::TimeLocked) << "nothing starts before the answer";
    ASSERT_TRUE(testnet::RunFramesUntil(
        world, [&] { return reached.has_value(); }, 10.0));
    EXPECT_TRUE(*reached);
    EXPECT_EQ(boxes()[0].state, State::TimeUnboxing);
    EXPECT_EQ(boxes()[1].state, State::MoneyUboxing);
    EXPECT_EQ(lootboxtest::SavedRecord(world).lootBoxesInInventory.lootBoxes[0].state,
              State::TimeUnboxing);

    LootBoxUnboxingTimer& timer =
        engine::GameObject::Create("slot 1").AddComponent<LootBoxUnboxingTimer>();
    ASSERT_TRUE(timer.Begin(1));
    EXPECT_GT(timer.remaining, 0.5f);
    int unlocked = 0;
    timer.onUnlocked += [&] { ++unlocked; };
    // GlobalTimer hands out time only once it has the same server's time.
    ASSERT_TRUE(testnet::RunFramesUntil(
        world, [&] { return unlocked == 1; }, 20.0));
    EXPECT_TRUE(GlobalTimer::instance()->updateTimers);
    EXPECT_EQ(boxes()[0].state, State::ReadyToOpen);
    EXPECT_EQ(boxes()[1].state, State::TimeLocked);

    const std::optional<std::vector<LootboxOpenResult>> opened = manager.OpenLootboxAtSlot(1);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), 1u);
    EXPECT_EQ(lootboxtest::SavedRecord(world).howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(
                  LootBoxType::COMMON),
              1u);
}

}  // namespace
