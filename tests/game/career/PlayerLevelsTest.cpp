/*
 * Follows experience from the moment it is added to the rewards and displays it leads to. Adding
 * experience only stores it; a separate step compares it with the current level's threshold,
 * raises the level, carries the surplus over and announces the change. PayLevelUps repeats that
 * step until the experience no longer suffices and pays the total once, after showing a summary.
 * The tests work on the shared player data in UserPreferences and read the save back to see what
 * reached the disk.
 */
#include "game/career/PlayerLevels.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/career/PlayerEvents.h"
#include "game/career/UI_LevelUP.h"
#include "game/career/UI_PlayerLevel.h"
#include "game/services/UserPreferences.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

// Entry 0 is never used; 100, 120 and 200 experience lead out of levels 1, 2 and 3.
PlayerLevels ThreeSteps() {
    // Each entry gives one chest type a chance of 100, which makes the random draw certain and
    // lets the tests name the lootbox: common from level 1, legendary from 2, epic from 3.
    PlayerLevels levels;
    levels.rewards = {
        {},
        {.expToUnlock = 100, .money = 100, .gems = 1, .commonChestChance = 100},
        {.expToUnlock = 120, .money = 150, .gems = 2, .legendaryChestChance = 100},
        {.expToUnlock = 200, .money = 500, .gems = 9, .epicChestChance = 100},
    };
    return levels;
}

// A reference to the live data, so the tests can set experience directly without going through
// AddExp, its event or its save.
PlayerXp& Xp() {
    return UserPreferences::instance()->playerData.experience;
}

// The total of 150 stays on level 1 and no event fires, because AddExp never compares it with a
// threshold. It does save, as the last check reads from the file.
TEST(PlayerLevelsTest, AddExpAccumulatesAndSavesWithoutLevellingUp) {
    engine::testing::World world;
    int levelUps = 0;
    PlayerEvents::OnLevelChanged() += [&] { ++levelUps; };
    PlayerLevels::AddExp(90);
    PlayerLevels::AddExp(60);
    EXPECT_EQ(Xp().currentLevel, 1);
    EXPECT_EQ(Xp().currentExp, 150);
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(economy_test::ReadSave(world)->experience.currentExp, 150);
}

TEST(PlayerLevelsTest, EachLevelUpCarriesTheSurplusAndStopsAtTheHighestLevel) {
    engine::testing::World world;
    const PlayerLevels levels = ThreeSteps();
    int levelUps = 0;
    PlayerEvents::OnLevelChanged() += [&] { ++levelUps; };

    // One short of the 100 needed: nothing is unlocked, and progress is 99 / 100.
    Xp().currentExp = 99;
    EXPECT_FALSE(levels.CheckIfUnlockedNextLevel());
    EXPECT_FALSE(levels.TryUnlockNextLevel());
    EXPECT_FLOAT_EQ(levels.LevelProgress(), 0.99f);

    Xp().currentExp = 1000;
    const std::optional<LevelReward> first = levels.TryUnlockNextLevel();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, levels.rewards[1]);
    // One call raises one level, however much experience there is: 1000 - 100 leaves 900, although
    // that also covers the next step.
    EXPECT_EQ(Xp(), (PlayerXp{.currentLevel = 2, .currentExp = 900}));
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(economy_test::ReadSave(world)->experience, Xp());

    EXPECT_TRUE(levels.TryUnlockNextLevel());
    EXPECT_TRUE(levels.TryUnlockNextLevel());
    // The two further steps cost 120 and 200: 900 - 120 = 780, then 780 - 200 = 580.
    EXPECT_EQ(Xp(), (PlayerXp{.currentLevel = 4, .currentExp = 580}));
    // Level 4 has no entry: the experience stays and keeps growing.
    EXPECT_FALSE(levels.CheckIfUnlockedNextLevel());
    EXPECT_FALSE(levels.TryUnlockNextLevel());
    PlayerLevels::AddExp(5000);
    EXPECT_FALSE(levels.TryUnlockNextLevel());
    EXPECT_EQ(Xp(), (PlayerXp{.currentLevel = 4, .currentExp = 5580}));
    EXPECT_EQ(levelUps, 3);
    // Without a next threshold there is nothing to divide by, so progress reads as full.
    EXPECT_FLOAT_EQ(levels.LevelProgress(), 1.0f);
}

// Experience of 250 pays for two levels: 250 - 100 = 150, then 150 - 120 = 30, which falls short
// of the 200 for the third. The summary adds both entries up: 100 + 150 money and 1 + 2 gems.
TEST(PlayerLevelsTest, OpeningTheMenuPaysTheChainOfLevelUpsWithOneLootboxEach) {
    engine::testing::World world;
    const PlayerLevels levels = ThreeSteps();
    Xp().currentExp = 250;
    std::vector<int32_t> moneyEvents, gemEvents;
    PlayerCurrency::OnMoneyValueChanged() += [&](int32_t v) { moneyEvents.push_back(v); };
    PlayerCurrency::OnGemsValueChanged() += [&](int32_t v) { gemEvents.push_back(v); };

    // The panel is shown before the money arrives, so the counters animate from the old balance.
    engine::GameObject& panelObject = engine::GameObject::Create("LevelUpPanel");
    UI_LevelUP& panel = panelObject.AddComponent<UI_LevelUP>();
    panel.moneyText = panelObject.AddComponent<engine::Text>();
    engine::GameObject& countObject = engine::GameObject::Create("Count", &panelObject.transform());
    panel.lootboxCountText = countObject.AddComponent<engine::Text>();
    engine::GameObject& levelObject = engine::GameObject::Create("Level", &panelObject.transform());
    panel.levelText = levelObject.AddComponent<engine::Text>();
    engine::GameObject& chestObject = engine::GameObject::Create("Chest", &panelObject.transform());
    panel.lootboxImage = chestObject.AddComponent<engine::Image>();
    // Starts at a value no balance here can have, so a callback that never ran would fail the
    // comparison below.
    int32_t moneyWhenShown = -1;
    const std::optional<LevelUpSummary> paid =
        levels.PayLevelUps([&](const LevelUpSummary& summary) {
            moneyWhenShown = PlayerCurrency::Money();
            panel.Setup(summary);
        });

    ASSERT_TRUE(paid);
    EXPECT_EQ(*paid, (LevelUpSummary{.money = 250,
                                     .gems = 3,
                                     .lootboxesCount = 2,
                                     .lastLootboxType = LootBoxType::LEGENDARY,
                                     .newLevel = 3}));
    EXPECT_EQ(Xp(), (PlayerXp{.currentLevel = 3, .currentExp = 30}));
    EXPECT_EQ(moneyWhenShown, 1000);
    EXPECT_EQ(panel.lootboxCountText->text, "x2");
    EXPECT_EQ(panel.levelText->text, "3");
    EXPECT_EQ(panel.moneyText->text, "250");
    // One event for the whole chain, not one per level: 1000 + 250 for money here, and 5 + 3 for
    // gems below.
    EXPECT_EQ(moneyEvents, std::vector<int32_t>{1250});
    EXPECT_EQ(gemEvents, std::vector<int32_t>{8});

    // Both lootboxes went to the slots at once, in level order.
    const std::vector<LootBoxInInventory>& boxes =
        UserPreferences::instance()->playerData.lootBoxesInInventory.lootBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].lootBoxType, LootBoxType::COMMON);
    EXPECT_EQ(boxes[1].lootBoxType, LootBoxType::LEGENDARY);

    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, 1250);
    EXPECT_EQ(saved->gems, 8);
    EXPECT_EQ(saved->experience, Xp());
    EXPECT_EQ(saved->lootBoxesInInventory.lootBoxes.size(), 2u);

    // Nothing more to pay: no panel, no change.
    bool shownAgain = false;
    // The remaining 30 experience unlocks nothing, so the callback is not called and no summary is
    // returned.
    EXPECT_FALSE(levels.PayLevelUps([&](const LevelUpSummary&) { shownAgain = true; }));
    EXPECT_FALSE(shownAgain);
    EXPECT_EQ(PlayerCurrency::Money(), 1250);
}

TEST(PlayerLevelsTest, ACommonChestIsDrawnSmallerOnThePanel) {
    engine::testing::World world;
    engine::GameObject& panelObject = engine::GameObject::Create("LevelUpPanel");
    UI_LevelUP& panel = panelObject.AddComponent<UI_LevelUP>();
    engine::Image& chest =
        engine::GameObject::Create("Chest", &panelObject.transform()).AddComponent<engine::Image>();
    // Only the image is assigned, so Setup must also work while the panel's text fields are unset.
    panel.lootboxImage = chest;
    chest.rectTransform().SetSizeDelta({200, 100});

    // The epic chest goes first to show that other types leave the size alone. The common one is
    // then scaled by 0.7 on both axes: 200 to 140 and 100 to 70.
    panel.Setup(LevelUpSummary{.lootboxesCount = 1, .lastLootboxType = LootBoxType::EPIC});
    EXPECT_EQ(chest.rectTransform().sizeDelta(), engine::Vector2(200, 100));
    panel.Setup(LevelUpSummary{.lootboxesCount = 1, .lastLootboxType = LootBoxType::COMMON});
    EXPECT_FLOAT_EQ(chest.rectTransform().sizeDelta().x, 140.0f);
    EXPECT_FLOAT_EQ(chest.rectTransform().sizeDelta().y, 70.0f);
}

TEST(PlayerLevelsTest, TheBadgeShowsTheLevelAndFollowsLevelUps) {
    engine::testing::World world;
    // Has to be written before the badge or Asset() first asks for the level table.
    economy_test::WriteResource(world, "PlayerLevels.json",
                                R"({"rewards": [{}, {"expToUnlock": 100}, {"expToUnlock": 400}]})");
    Xp().currentExp = 50;

    engine::GameObject& badge = engine::GameObject::Create("Badge");
    UI_PlayerLevel& level = badge.AddComponent<UI_PlayerLevel>();
    level.levelText =
        engine::GameObject::Create("Text", &badge.transform()).AddComponent<engine::Text>();
    level.levelBar =
        engine::GameObject::Create("Bar", &badge.transform()).AddComponent<engine::Image>();
    level.Refresh();
    EXPECT_EQ(level.levelText->text, "1");
    // A full bar corresponds to a fill of 0.615, so 50 of 100 experience shows as half of that.
    EXPECT_FLOAT_EQ(level.levelBar->fillAmount, 0.615f * 0.5f);

    Xp().currentExp = 300;
    // No Refresh follows: the badge must update itself from the level change. 300 - 100 leaves 200
    // of the 400 for level 2, which is half again.
    ASSERT_TRUE(PlayerLevels::Asset()->TryUnlockNextLevel());
    EXPECT_EQ(level.levelText->text, "2");
    EXPECT_FLOAT_EQ(level.levelBar->fillAmount, 0.615f * 0.5f);

    Xp().currentExp = 900;  // over the threshold: the bar stops short of full
    level.Refresh();
    // 900 / 400 is 2.25, and the badge caps it at 0.99.
    EXPECT_FLOAT_EQ(level.levelBar->fillAmount, 0.615f * 0.99f);
}

}  // namespace
