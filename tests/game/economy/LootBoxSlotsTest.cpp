/*
 * Drives loot boxes through the player's slots and the shop. A box starts TimeLocked;
 * BeginUnboxing moves it to TimeUnboxing and the other locked boxes to MoneyUboxing, and when its
 * time is up it is ReadyToOpen and the others return to TimeLocked. The box stores its start time
 * and the opening count of that moment, from which a LootBoxUnboxingTimer gets the seconds left.
 * Tests edit the live record directly, then compare it with the saved one. The shop tests reuse
 * the fixture but buy boxes that go into the queue in Globals.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "game/core/DateTimeText.h"
#include "game/core/GameObservers.h"
#include "game/core/GameSettings.h"
#include "game/economy/LootBoxUnboxingTimer.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/Globals.h"
#include "game/core/GameplayActions.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/game/economy/LootBoxTestSupport.h"

using engine::LogLevel;
using State = LootBoxInInventoryState;
using lootboxtest::json;

namespace {

// Warnings about a start time that was set to now.
int RepairLines(engine::testing::World& world) {
    int n = 0;
    for (const engine::LogEntry& e : world.log().entries())
        n += e.level == LogLevel::Warning &&
             e.message.find("unboxing start time") != std::string::npos;
    return n;
}

// Builds a start time as local time text, a form the manager can read back, so a test can place
// the start in the past without waiting.
std::string LocalTimeAgo(std::chrono::seconds ago) {
    return DateTimeText::Local(std::chrono::system_clock::now() - ago);
}

class LootBoxSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Overrides are not tied to the fixture object, so they are cleared both here and in
        // TearDown; otherwise the refused address could reach other tests.
        GameSettings::ResetForTests();
        // Any request to the game server is refused (GlobalTimer's too).
        GameSettings::Override(GameSettings::ServerUrlKey, serverDown.Url());
        Globals::SetSeedRandomFromClock(false);
        folder.WriteMoneyTables();
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    LootBoxesManager& manager() { return *LootBoxesManager::instance(); }
    PlayerData& player() { return UserPreferences::instance()->playerData; }
    // This is the live vector, so a reference to one of its boxes may dangle once a box is added
    // or removed.
    std::vector<LootBoxInInventory>& boxes() { return player().lootBoxesInInventory.lootBoxes; }
    void SetOpenings(LootBoxType type, uint32_t count) {
        // Clearing the record first makes count the exact total and leaves the other types at zero
        // openings.
        player().howManyTimesOpenedLootBoxTypes = {};
        player().howManyTimesOpenedLootBoxTypes.AddOpenedTimesCounter(type, count);
    }
    // A box of `type` in `slot` that started unlocking `ago` before now.
    LootBoxInInventory& Unboxing(int32_t slot, std::string beginTime, uint32_t openings = 0) {
        // The box is COMMON and the start text is stored as given, readable or not. The returned
        // reference points into the vector and holds until the next box is added.
        LootBoxInInventory box(slot, LootBoxType::COMMON);
        box.state = State::TimeUnboxing;
        box.openingsCountWhenClickedToUnbox = openings;
        box.unboxingBeginTime = std::move(beginTime);
        boxes().push_back(box);
        return boxes().back();
    }
    std::vector<State> States() {
        std::vector<State> s;
        for (const LootBoxInInventory& b : boxes()) s.push_back(b.state);
        return s;
    }
    LootBoxUnboxingTimer& NewTimer() {
        return engine::GameObject::Create("slot").AddComponent<LootBoxUnboxingTimer>();
    }

    engine::testing::World world;
    lootboxtest::ClosedLoopbackPort serverDown;
    lootboxtest::TablesFolder folder{world};
};

TEST_F(LootBoxSlotsTest, BoxesFillSlots1To4Then0AndASixthIsLost) {
    std::vector<std::pair<LootBoxType, bool>> tries;
    GameObservers::OnTryAddLootbox() +=
        [&](LootBoxType t, bool added) { tries.emplace_back(t, added); };
    EXPECT_EQ(manager().GetFreeSlotId(), 1);
    // Slots 1 and 3 are taken, so the lowest gap, 2, comes next; 4 and finally 0 follow.
    boxes() = {LootBoxInInventory(1, LootBoxType::COMMON),
               LootBoxInInventory(3, LootBoxType::COMMON)};
    EXPECT_EQ(manager().GetFreeSlotId(), 2);

    engine::PlayerPrefs::SetInt("ShouldOpenChestNotification", 0);
    EXPECT_TRUE(manager().AddLootBoxToInventory(LootBoxType::EPIC));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShouldOpenChestNotification"), 1);
    EXPECT_TRUE(manager().AddLootBoxToInventory(LootBoxType::LEGENDARY));
    EXPECT_FALSE(manager().IsEquipmentFull());
    // The fifth box takes slot 0, which is handed out after 1 to 4. The answer for a full
    // inventory is -1, so 0 must not be read as no slot.
    EXPECT_TRUE(manager().AddLootBoxToInventory(LootBoxType::COMMON));
    EXPECT_TRUE(manager().IsEquipmentFull());
    EXPECT_EQ(manager().GetFreeSlotId(), -1);

    engine::PlayerPrefs::SetInt("ShouldOpenChestNotification", 0);
    EXPECT_FALSE(manager().AddLootBoxToInventory(LootBoxType::EPIC));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShouldOpenChestNotification"), 1)
        << "the notice shows a lost box too";

    const std::vector<std::pair<LootBoxType, bool>> expected = {{LootBoxType::EPIC, true},
                                                                {LootBoxType::LEGENDARY, true},
                                                                {LootBoxType::COMMON, true},
                                                                {LootBoxType::EPIC, false}};
    EXPECT_EQ(tries, expected);

    const std::vector<LootBoxInInventory> saved =
        lootboxtest::SavedRecord(world).lootBoxesInInventory.lootBoxes;
    ASSERT_EQ(saved.size(), 5u);
    // Boxes are saved in the order they were added: the two placed by hand, then the new ones in
    // slots 2, 4 and 0.
    const int32_t slots[] = {1, 3, 2, 4, 0};
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(saved[i].slotId, slots[i]);
    EXPECT_EQ(saved[3], LootBoxInInventory(4, LootBoxType::LEGENDARY))
        << "a new box waits, TimeLocked";

    // The argument is a slot number, not an index: the box in slot 3 sits at index 1. The second
    // call finds the slot empty and reports false.
    EXPECT_TRUE(manager().RemoveLootBoxFromInventory(3));
    EXPECT_FALSE(manager().RemoveLootBoxFromInventory(3));
    EXPECT_EQ(manager().GetFreeSlotId(), 3);
    EXPECT_EQ(lootboxtest::SavedRecord(world).lootBoxesInInventory.lootBoxes.size(), 4u);
}

TEST_F(LootBoxSlotsTest, OneBoxUnlocksAtATimeAndTheOthersWaitUntilItIsReady) {
    boxes() = {LootBoxInInventory(1, LootBoxType::COMMON), LootBoxInInventory(2, LootBoxType::EPIC),
               LootBoxInInventory(3, LootBoxType::COMMON)};
    SetOpenings(LootBoxType::COMMON, 7);
    // Starting a box stamps it with its start time and the current count of 7. The waiting boxes
    // can then be opened for money but not started.
    ASSERT_TRUE(manager().BeginUnboxing(boxes()[0]));
    EXPECT_EQ(States(),
              (std::vector<State>{State::TimeUnboxing, State::MoneyUboxing, State::MoneyUboxing}));
    EXPECT_EQ(boxes()[0].openingsCountWhenClickedToUnbox, 7u);
    EXPECT_FALSE(boxes()[0].unboxingBeginTime.empty());
    EXPECT_FALSE(manager().BeginUnboxing(boxes()[1])) << "a waiting box cannot start";
    EXPECT_EQ(lootboxtest::SavedRecord(world).lootBoxesInInventory.lootBoxes[0].state,
              State::TimeUnboxing);

    LootBoxUnboxingTimer& timer = NewTimer();
    ASSERT_TRUE(timer.Begin(1));
    // The 2 seconds of tolerance cover the clock moving on between BeginUnboxing and Begin.
    EXPECT_NEAR(timer.remaining, 1800.0f, 2.0f) << "row of 7 openings";
    int unlocked = 0;
    timer.onUnlocked += [&] { ++unlocked; };
    // TimeElapsed takes the seconds since the last report. 1790 leaves about 10 of the 1800, and
    // the next 15 carry it past the end, where remaining is cut to zero.
    timer.TimeElapsed(1790.0);
    EXPECT_EQ(boxes()[0].state, State::TimeUnboxing);
    timer.TimeElapsed(15.0);
    EXPECT_EQ(unlocked, 1);
    EXPECT_FLOAT_EQ(timer.remaining, 0.0f);
    EXPECT_FALSE(timer.counting);
    EXPECT_EQ(States(),
              (std::vector<State>{State::ReadyToOpen, State::TimeLocked, State::TimeLocked}));
    EXPECT_EQ(lootboxtest::SavedRecord(world).lootBoxesInInventory.lootBoxes[0].state,
              State::ReadyToOpen);
    timer.TimeElapsed(1.0);
    EXPECT_EQ(unlocked, 1) << "unregistered once done";
}

TEST_F(LootBoxSlotsTest, ABoxThatFinishedWhileTheGameWasClosedIsReadyAtTheFirstReport) {
    SetOpenings(LootBoxType::COMMON, 12);  // 3600 s
    Unboxing(2, LocalTimeAgo(std::chrono::hours(2)), 12);
    boxes().push_back(LootBoxInInventory(4, LootBoxType::EPIC));
    // The EPIC box was added as TimeLocked. UpdateSlots sees that another box is unlocking and
    // makes it wait.
    manager().UpdateSlots();
    EXPECT_EQ(boxes()[1].state, State::MoneyUboxing);

    // The answer is the time since the start and not the time left, so it can go past the 3600
    // seconds the box needs.
    const std::optional<double> on = manager().GetSecondsOnLootBox(2);
    ASSERT_TRUE(on);
    EXPECT_NEAR(*on, 7200.0, 2.0);
    EXPECT_FALSE(manager().GetSecondsOnLootBox(4)) << "not unlocking";
    EXPECT_FALSE(manager().GetSecondsOnLootBox(3)) << "empty slot";

    LootBoxUnboxingTimer& timer = NewTimer();
    ASSERT_TRUE(timer.Begin(2));
    // 3600 needed less 7200 passed is about -3600. Begin keeps the negative value, and the next
    // report, however short, completes the box.
    EXPECT_LT(timer.remaining, -3500.0f);
    EXPECT_EQ(boxes()[0].state, State::TimeUnboxing) << "nothing changes before the first report";
    timer.TimeElapsed(1.0 / 60.0);
    EXPECT_EQ(States(), (std::vector<State>{State::ReadyToOpen, State::TimeLocked}));
    EXPECT_FALSE(NewTimer().Begin(4)) << "a box that is not unlocking has no countdown";
}

TEST_F(LootBoxSlotsTest, AnUnreadableOrFutureStartTimeRestartsTheUnlockingFromNow) {
    struct Case {
        const char* what;
        std::string beginTime;
        const char* logged;
    };
    // A start 30 hours ahead can be read, so it is a case apart from the first two: taken as it
    // stands, it would add 30 hours to the 600 seconds of waiting.
    const Case cases[] = {
        {"garbage", "31.02.2026 25:61:00 nonsense", "cannot be read"},
        {"empty", "", "cannot be read"},
        {"the device clock went back",
         DateTimeText::Local(std::chrono::system_clock::now() + std::chrono::hours(30)),
         "lies in the future"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one world, so the boxes and the log are cleared first; RepairLines would
        // otherwise count the warnings of earlier cases.
        boxes().clear();
        world.log().Clear();
        Unboxing(1, c.beginTime);  // 600 s under 0 openings
        boxes().push_back(LootBoxInInventory(2, LootBoxType::COMMON));

        manager().UpdateSlots();
        EXPECT_EQ(RepairLines(world), 1);
        EXPECT_TRUE(world.log().ContainsSubstring(c.logged));
        EXPECT_TRUE(world.log().ContainsSubstring("unlocking starts again from now"));
        EXPECT_NE(boxes()[0].unboxingBeginTime, c.beginTime);
        EXPECT_EQ(States(), (std::vector<State>{State::TimeUnboxing, State::MoneyUboxing}));
        EXPECT_EQ(lootboxtest::SavedRecord(world).lootBoxesInInventory.lootBoxes[0].unboxingBeginTime,
                  boxes()[0].unboxingBeginTime)
            << "the repaired time is saved";

        // Neither stuck nor free: the whole unlock time from now, then ready.
        LootBoxUnboxingTimer& timer = NewTimer();
        ASSERT_TRUE(timer.Begin(1));
        EXPECT_NEAR(timer.remaining, 600.0f, 2.0f);
        // UpdateSlots already stored a readable time, so Begin finds nothing to repair and the
        // count stays at 1.
        EXPECT_EQ(RepairLines(world), 1) << "repaired once";
        timer.TimeElapsed(590.0);
        EXPECT_EQ(boxes()[0].state, State::TimeUnboxing);
        timer.TimeElapsed(15.0);
        EXPECT_EQ(boxes()[0].state, State::ReadyToOpen);
    }
}

TEST_F(LootBoxSlotsTest, AStartTimeInTheOtherCultureStillCounts) {
    // Written under the Polish culture; the device now runs in English.
    const auto twoHoursAgo = std::chrono::system_clock::now() - std::chrono::hours(2);
    const std::time_t t = std::chrono::system_clock::to_time_t(twoHoursAgo);
    std::tm local{};
    // Start times are stored as local time, so the fields must be local and not UTC; a wrong zone
    // would shift the result by hours.
    localtime_r(&t, &local);
    Unboxing(1, DateTimeText::Format(local, DateCulture::PlPL));
    const std::optional<double> on = manager().GetSecondsOnLootBox(1);
    ASSERT_TRUE(on);
    EXPECT_NEAR(*on, 7200.0, 2.0);
    // No warning means the text was really read. A repaired time would have given about 0 seconds
    // and not 7200.
    EXPECT_EQ(RepairLines(world), 0);
}

TEST_F(LootBoxSlotsTest, SkipPaysTheOpenPriceForTheShareOfTimeLeft) {
    SetOpenings(LootBoxType::COMMON, 12);  // 3600 s, 120
    LootBoxInInventory& box = Unboxing(1, LootBoxesManager::NowText(), 12);
    EXPECT_EQ(manager().GetTimeToOpenBoxOfType(box), 3600);
    EXPECT_EQ(manager().GetMoneyOpenPriceBoxOfType(box), 120);
    // 900.7 x 120 / 3600 = 30.0233: the price follows the share of time left, and the fraction is
    // still kept here.
    EXPECT_NEAR(manager().GetMoneyOpenPriceBoxOfTypePortion(box, 900.7), 30.0233, 1e-3);

    int spentReports = 0;
    Trackers::GameplayActions::OnEventUpdated() += [&](const std::string& type, float value) {
        if (type == "money_spent") spentReports += static_cast<int>(value);
    };
    // One short of the truncated price: the call has to leave both the box and the money as they
    // were.
    PlayerCurrency::SetMoney(29);
    EXPECT_FALSE(manager().SkipUnlockingLootBox(box, 900.7));
    EXPECT_EQ(box.state, State::TimeUnboxing);
    EXPECT_EQ(PlayerCurrency::Money(), 29);

    PlayerCurrency::SetMoney(30);
    EXPECT_TRUE(manager().SkipUnlockingLootBox(box, 900.7))
        << "900.7 x 120 / 3600 = 30.02, truncated";
    EXPECT_EQ(PlayerCurrency::Money(), 0);
    EXPECT_EQ(spentReports, 30);
    EXPECT_EQ(box.state, State::ReadyToOpen);
    EXPECT_EQ(lootboxtest::SavedRecord(world).money, 0);
    EXPECT_FALSE(manager().SkipUnlockingLootBox(box, 900.7)) << "only an unlocking box is skipped";
}

TEST_F(LootBoxSlotsTest, TheTimeFollowsTheCountAtTheStartAndThePriceTheCurrentCount) {
    LootBoxInInventory& box = Unboxing(1, LootBoxesManager::NowText(), 0);  // started under 600 s
    SetOpenings(LootBoxType::COMMON, 12);                                   // now 120 money
    EXPECT_EQ(manager().GetTimeToOpenBoxOfType(box), 600);
    EXPECT_EQ(manager().GetMoneyOpenPriceBoxOfType(box), 120);
    // The share is taken of the box's own 600 seconds: 300 x 120 / 600 = 60. Dividing by the 3600
    // of the current count would give 10.
    EXPECT_DOUBLE_EQ(manager().GetMoneyOpenPriceBoxOfTypePortion(box, 300.0), 60.0);
    // This box has not started, so it has no count from its start to go by and the current 12
    // openings decide.
    const LootBoxInInventory waiting(2, LootBoxType::COMMON);
    EXPECT_EQ(manager().GetTimeToOpenBoxOfType(waiting), 3600)
        << "a waiting box by the current count";
}

TEST_F(LootBoxSlotsTest, AWaitingBoxOpensForItsFullPrice) {
    SetOpenings(LootBoxType::COMMON, 5);  // 80
    boxes() = {LootBoxInInventory(1, LootBoxType::COMMON)};
    boxes()[0].state = State::MoneyUboxing;
    // 79 is one below the price of 80 that goes with 5 openings; the refusal changes neither state
    // nor money.
    PlayerCurrency::SetMoney(79);
    EXPECT_FALSE(manager().OpenLootBoxWithMoney(boxes()[0]));
    EXPECT_EQ(boxes()[0].state, State::MoneyUboxing);
    EXPECT_EQ(PlayerCurrency::Money(), 79);
    PlayerCurrency::SetMoney(100);
    EXPECT_TRUE(manager().OpenLootBoxWithMoney(boxes()[0]));
    EXPECT_EQ(PlayerCurrency::Money(), 20);
    EXPECT_EQ(boxes()[0].state, State::ReadyToOpen);
    EXPECT_EQ(lootboxtest::SavedRecord(world).lootBoxesInInventory.lootBoxes[0].state,
              State::ReadyToOpen);
}

TEST_F(LootBoxSlotsTest, OpeningFromASlotConsumesTheReadyBoxAndCountsIt) {
    // Four openings still fall into the 600 second row and five into the 1800 second one, so the
    // single opening below crosses the border.
    SetOpenings(LootBoxType::COMMON, 4);
    boxes() = {LootBoxInInventory(1, LootBoxType::COMMON),
               LootBoxInInventory(2, LootBoxType::COMMON)};
    EXPECT_FALSE(manager().CanOpenLootBoxToGetPrize(1));
    EXPECT_FALSE(manager().OpenLootboxAtSlot(1)) << "not ready";
    EXPECT_FALSE(manager().OpenLootboxAtSlot(3)) << "empty slot";
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_EQ(manager().GetTimeToOpenBoxOfType(boxes()[1]), 600);

    boxes()[0].state = State::ReadyToOpen;
    const int money = PlayerCurrency::Money();
    const std::optional<std::vector<LootboxOpenResult>> results = manager().OpenLootboxAtSlot(1);
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size(), 1u);
    EXPECT_EQ((*results)[0].lootBoxType, LootBoxType::COMMON);
    EXPECT_EQ((*results)[0].item.itemType, ItemType::MONEY);
    EXPECT_EQ((*results)[0].granted, std::optional<bool>(true));
    EXPECT_EQ(PlayerCurrency::Money(), money + 10);

    const PlayerData saved = lootboxtest::SavedRecord(world);
    ASSERT_EQ(saved.lootBoxesInInventory.lootBoxes.size(), 1u);
    EXPECT_EQ(saved.lootBoxesInInventory.lootBoxes[0].slotId, 2);
    EXPECT_EQ(saved.howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(LootBoxType::COMMON), 5u);
    // The opened box has left the vector, so index 0 is now the box from slot 2.
    EXPECT_EQ(manager().GetTimeToOpenBoxOfType(boxes()[0]), 1800)
        << "the next box falls into the next row";
}

TEST_F(LootBoxSlotsTest, AReadyBoxWithoutATableIsKept) {
    // Text that cannot be parsed leaves the EPIC type without a table to draw from. Opening is
    // refused before the box is removed or counted, so the player keeps it.
    folder.WriteText(LootBoxType::EPIC, "{ not json");
    boxes() = {LootBoxInInventory(1, LootBoxType::EPIC)};
    boxes()[0].state = State::ReadyToOpen;
    EXPECT_FALSE(manager().CanOpenLootBoxToGetPrize(1));
    EXPECT_FALSE(manager().OpenLootboxAtSlot(1));
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(player().howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(LootBoxType::EPIC), 0u);
}

TEST_F(LootBoxSlotsTest, AFailedServerCheckLeavesTheBoxLocked) {
    boxes() = {LootBoxInInventory(1, LootBoxType::COMMON),
               LootBoxInInventory(2, LootBoxType::COMMON)};
    // An empty optional means the callback has not run; false means it ran and the server was not
    // reached.
    std::optional<bool> checked;
    manager().StartUnlockingLootBox(1, [&](bool reached) { checked = reached; });
    // The answer arrives while frames run, so the test has to keep running them until the callback
    // has fired or the limit is reached.
    ASSERT_TRUE(testnet::RunFramesUntil(
        world, [&] { return checked.has_value(); }, 10.0));
    EXPECT_FALSE(*checked);
    EXPECT_EQ(States(), (std::vector<State>{State::TimeLocked, State::TimeLocked}));
    EXPECT_TRUE(boxes()[0].unboxingBeginTime.empty());
}

TEST_F(LootBoxSlotsTest, ALaterCheckReplacesTheWaitingCallback) {
    std::vector<int> calls;
    // The second request is sent before the test runs a frame, so its callback replaces this one
    // while the first answer is still due.
    manager().SendRequestForServerTime(
        [&](bool, std::optional<std::string>) { calls.push_back(1); });
    manager().SendRequestForServerTime([&](bool ok, std::optional<std::string> time) {
        EXPECT_FALSE(ok);
        EXPECT_FALSE(time);
        calls.push_back(2);
    });
    ASSERT_TRUE(testnet::RunFramesUntil(
        world, [&] { return calls.size() == 2; }, 10.0));
    EXPECT_EQ(calls, (std::vector<int>{2, 2})) << "both answers go to the latest callback";
}

class LootBoxShopTest : public LootBoxSlotsTest {
protected:
    static LootBoxInfo Bundle(int price) {
        // The weights can be 0 because a bundle is not drawn from: each listed box is opened, in
        // this order.
        return json{{"type", "EPIC"},
                    {"moneyBuyPrice", price},
                    {"package", true},
                    {"itemsInfo", json::array({lootboxtest::Item("LOOTBOX_EPIC", 0, 1),
                                               lootboxtest::Item("LOOTBOX_COMMON", 0, 1),
                                               lootboxtest::Item("LOOTBOX_COMMON", 0, 1)})}}
            .get<LootBoxInfo>();
    }
    void SetUp() override {
        // The base writes its own tables, so it has to run first; the two below then replace them
        // for COMMON and EPIC.
        LootBoxSlotsTest::SetUp();
        // A prize per type that tells the draws apart.
        folder.Write(LootBoxType::COMMON, lootboxtest::MoneyTable("COMMON", 1));
        folder.Write(LootBoxType::EPIC, lootboxtest::MoneyTable("EPIC", 100));
    }
};

TEST_F(LootBoxShopTest, ABundleOpensItsBoxesInOrderAndQueuesThem) {
    const LootBoxInfo bundle = Bundle(1100);
    Globals& globals = *Globals::instance();
    // One short of the price. A refused purchase must leave the queue, openedLootbox and the money
    // untouched.
    PlayerCurrency::SetMoney(1099);
    EXPECT_FALSE(LootBoxesManager::OpenLootboxForMoney(bundle));
    EXPECT_TRUE(globals.lootboxesToOpen.empty());
    EXPECT_FALSE(globals.openedLootbox);
    EXPECT_EQ(PlayerCurrency::Money(), 1099);

    PlayerCurrency::SetMoney(1200);
    ASSERT_TRUE(LootBoxesManager::OpenLootboxForMoney(bundle));
    ASSERT_EQ(globals.lootboxesToOpen.size(), 3u);
    const LootBoxType order[] = {LootBoxType::EPIC, LootBoxType::COMMON, LootBoxType::COMMON};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(globals.lootboxesToOpen[i]->lootBoxType, order[i]) << i;
    EXPECT_EQ(globals.lootboxesToOpen[0]->item.value, 100);
    // The prizes are credited at purchase, while the boxes are still queued: 1200 less 1100, plus
    // 100, 1 and 1, makes 202.
    EXPECT_EQ(PlayerCurrency::Money(), 1200 - 1100 + 100 + 1 + 1);
    ASSERT_TRUE(globals.openedLootbox);
    EXPECT_TRUE(globals.openedLootbox->package);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Lootboxes TO Open: 3"));
    EXPECT_TRUE(player().howManyTimesOpenedLootBoxTypes.list.empty())
        << "shop boxes are not counted";
    EXPECT_EQ(lootboxtest::SavedRecord(world).money, 202);

    // A single offer opens one box of its type, after what is still queued.
    LootBoxInfo single = *manager().GetLootBoxInfoOfType(LootBoxType::COMMON);
    // 300 is exactly the price, so the 1 left at the end is the prize from the box.
    PlayerCurrency::SetMoney(300);
    ASSERT_TRUE(LootBoxesManager::OpenLootboxForMoney(single));
    ASSERT_EQ(globals.lootboxesToOpen.size(), 4u);
    EXPECT_EQ(globals.lootboxesToOpen[3]->lootBoxType, LootBoxType::COMMON);
    EXPECT_FALSE(globals.openedLootbox->package);
    EXPECT_EQ(PlayerCurrency::Money(), 1);
}

TEST_F(LootBoxShopTest, AnOfferThatCannotBeBoughtTakesNoMoney) {
    LootBoxInfo noPrice = Bundle(-1);
    LootBoxInfo notBoxes = Bundle(100);
    // The three boxes before this entry are valid, so the whole list has to be checked before
    // money is taken or a box is opened.
    notBoxes.itemsInfo.push_back(ItemInfo(ItemType::MONEY, 0, 500, 0));
    // 1000 would cover the price of 100, so the second refusal does not come from a lack of money.
    PlayerCurrency::SetMoney(1000);
    EXPECT_FALSE(LootBoxesManager::OpenLootboxForMoney(noPrice));
    EXPECT_FALSE(LootBoxesManager::OpenLootboxForMoney(notBoxes));
    EXPECT_TRUE(
        world.log().ContainsSubstring("Item Type is not correct format of LootboxType: MONEY"));
    EXPECT_EQ(PlayerCurrency::Money(), 1000);
    EXPECT_TRUE(Globals::instance()->lootboxesToOpen.empty());
}

}  // namespace
