/*
 * Follows loot box prizes from the draw to the player's saved record. LootBoxPrizeManager credits
 * one item and answers with an optional: true when the item itself was given, false when its
 * alternative money was paid, empty when nothing was credited. LootBoxesManager draws an item for
 * each box it opens, has it credited and returns the results in the order asked. The fixture
 * writes the tables and the skins file before a test uses the managers, and its event handlers
 * collect what was announced, for comparison with the record.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/economy/LootBoxPrizeManager.h"
#include "game/economy/LootBoxesManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkinsLibrary.h"
#include "game/economy/SkinsManager.h"
#include "game/core/GameplayActions.h"
#include "tests/game/economy/LootBoxTestSupport.h"

using engine::LogLevel;
using lootboxtest::json;

namespace {

class LootBoxPrizesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.WriteMoneyTables();
        const json library = {
            {"skins",
             json::array(
                 {{{"name", "Helmet_Owned"}, {"skinType", "Helmet"}, {"skinRarity", "Special"}},
                  {{"name", "Helmet_New"}, {"skinType", "Helmet"}, {"skinRarity", "Legendary"}}})}};
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(folder.root() / "Skins Library.json") << library.dump();
        player().unlockedSkinsNames = {"Helmet_Owned"};
        // The values are added up, so one report of 3 and three reports of 1 both leave opened at
        // 3.
        GameplayEvents() += [this](const std::string& type, float value) {
            if (type == "lootboxes_opened") opened += static_cast<int>(value);
        };
        PlayerCurrency::OnMoneyValueChanged() += [this](int32_t) { ++moneyEvents; };
        PlayerCurrency::OnGemsValueChanged() += [this](int32_t v) { gemEvents.push_back(v); };
    }
    static engine::Event<const std::string&, float>& GameplayEvents() {
        return Trackers::GameplayActions::OnEventUpdated();
    }
    PlayerData& player() { return UserPreferences::instance()->playerData; }
    std::shared_ptr<SkinData> Skin(const char* name) {
        return SkinsManager::instance()->GetSkin(name);
    }

    // folder is built from world, so world has to be declared first; it is then also destroyed
    // after folder.
    engine::testing::World world;
    lootboxtest::TablesFolder folder{world};
    LootBoxPrizeManager prizes;
    int opened = 0;
    int moneyEvents = 0;
    std::vector<int32_t> gemEvents;
};

TEST_F(LootBoxPrizesTest, EachKindReachesTheSavedRecord) {
    // A copy and not a reference, because the calls below change the live record.
    const PlayerData before = player();
    EXPECT_EQ(prizes.AddPrizeToPlayer(ItemInfo(ItemType::XP, 100, 40, 0)),
              std::optional<bool>(true));
    EXPECT_EQ(prizes.AddPrizeToPlayer(ItemInfo(ItemType::MONEY, 100, 250, 0)),
              std::optional<bool>(true));
    EXPECT_EQ(prizes.AddPrizeToPlayer(ItemInfo(ItemType::DIAMONDS, 100, 3, 0)),
              std::optional<bool>(true));
    EXPECT_EQ(prizes.AddPrizeToPlayer(ItemInfo(ItemType::CARD_NORMAL, 100, 1, 0)),
              std::optional<bool>(true));
    EXPECT_EQ(prizes.AddPrizeToPlayer(ItemInfo(ItemType::CARD_SPECIAL, 100, 2, 0)),
              std::optional<bool>(true));
    EXPECT_EQ(prizes.AddPrizeToPlayer(ItemInfo(ItemType::CARD_LEGENDARY, 100, 3, 0)),
              std::optional<bool>(true));

    const PlayerData saved = lootboxtest::SavedRecord(world);
    EXPECT_EQ(saved.experience.currentExp, before.experience.currentExp + 40);
    EXPECT_EQ(saved.experience.currentLevel, before.experience.currentLevel)
        << "levels rise in the menu";
    EXPECT_EQ(saved.money, before.money + 250);
    EXPECT_EQ(saved.gems, before.gems + 3);
    EXPECT_EQ(saved.cardsSkinNormal, 1);
    EXPECT_EQ(saved.cardsSkinSpecial, 2);
    EXPECT_EQ(saved.cardsSkinLegendary, 3);
    EXPECT_EQ(moneyEvents, 0) << "box money arrives without the money event";
    // One event is expected, carrying the new total and not the 3 gems added.
    EXPECT_EQ(gemEvents, std::vector<int32_t>{before.gems + 3});
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST_F(LootBoxPrizesTest, ANamedSkinIsUnlockedOnceThenPaysItsAlternativeMoney) {
    const int money = player().money;
    const ItemInfo owned(ItemType::CONST_SKIN, 100, 1, 300, Skin("Helmet_Owned"));
    ASSERT_TRUE(owned.skin);
    EXPECT_EQ(prizes.AddPrizeToPlayer(owned), std::optional<bool>(false));
    EXPECT_EQ(lootboxtest::SavedRecord(world).money, money + 300);
    EXPECT_EQ(moneyEvents, 0);

    // The skin object comes from the catalogue, so the unlocking below shows on fresh.skin as well
    // as in the saved name list.
    const ItemInfo fresh(ItemType::CONST_SKIN, 100, 1, 500, Skin("Helmet_New"));
    EXPECT_EQ(prizes.AddPrizeToPlayer(fresh), std::optional<bool>(true));
    EXPECT_TRUE(fresh.skin->isUnlocked);
    EXPECT_EQ(lootboxtest::SavedRecord(world).unlockedSkinsNames,
              (std::vector<std::string>{"Helmet_Owned", "Helmet_New"}));
    EXPECT_EQ(player().money, money + 300) << "a new skin pays no money";
    EXPECT_EQ(prizes.AddPrizeToPlayer(fresh), std::optional<bool>(false))
        << "the second copy is money";
    // 300 from the owned helmet and 500 from the second copy of the new one.
    EXPECT_EQ(player().money, money + 800);

    // Without the fifth argument the skin is null. That is neither a new skin nor a duplicate, so
    // the alternative 300 is not paid either.
    EXPECT_EQ(prizes.AddPrizeToPlayer(ItemInfo(ItemType::CONST_SKIN, 100, 1, 300)), std::nullopt)
        << "no skin";
    EXPECT_EQ(player().money, money + 800);
}

TEST_F(LootBoxPrizesTest, KindsThatABoxCannotCreditAreLoggedAndGiveNothing) {
    const PlayerData before = player();
    for (ItemType kind : {ItemType::RANDOM_SKIN_SPECIAL, ItemType::LOOTBOX_EPIC}) {
        SCOPED_TRACE(ItemTypeName(kind));
        EXPECT_EQ(prizes.AddPrizeToPlayer(ItemInfo(kind, 100, 1, 1)), std::nullopt);
        // The kind's name is part of the text, so the count is 1 in each pass even though the log
        // is not cleared between them.
        EXPECT_EQ(world.log().Count(LogLevel::Error,
                                    "Not supported type of ItemType = " + ItemTypeName(kind) +
                                        "in LootBoxPrizeManager.AddPrizeToPlayer"),
                  1);
    }
    EXPECT_EQ(player().money, before.money);
    EXPECT_EQ(player().lootBoxesInInventory, before.lootBoxesInInventory);
}

TEST_F(LootBoxPrizesTest, OpeningDrawsCreditsAndCountsEveryBoxInOrder) {
    // A table with one item of weight 10000 makes the draw certain. This one gives a random skin,
    // a kind the prize manager does not credit.
    folder.Write(LootBoxType::EPIC,
                 {{"type", "EPIC"},
                  {"moneyBuyPrice", 750},
                  {"itemsInfo", json::array({lootboxtest::Item("RANDOM_SKIN_SPECIAL", 10000, 1)})},
                  {"unboxingRanges", lootboxtest::ThreeRows()}});
    folder.Write(LootBoxType::LEGENDARY,
                 {{"type", "LEGENDARY"},
                  {"moneyBuyPrice", 2000},
                  {"itemsInfo", json::array({lootboxtest::Item("DIAMONDS", 10000, 7)})},
                  {"unboxingRanges", lootboxtest::ThreeRows()}});
    LootBoxesManager& manager = *LootBoxesManager::instance();
    const int money = player().money;
    const int gems = player().gems;

    const LootBoxType types[] = {LootBoxType::LEGENDARY, LootBoxType::EPIC, LootBoxType::COMMON};
    const std::vector<LootboxOpenResult> results = manager.OpenLootboxes(types);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].lootBoxType, LootBoxType::LEGENDARY);
    EXPECT_EQ(results[0].item.itemType, ItemType::DIAMONDS);
    EXPECT_EQ(results[0].granted, std::optional<bool>(true));
    EXPECT_EQ(results[1].lootBoxType, LootBoxType::EPIC);
    EXPECT_FALSE(results[1].granted) << "unsupported: empty, and the box is still consumed";
    EXPECT_EQ(results[2].item.value, 10);
    for (const LootboxOpenResult& r : results) EXPECT_FALSE(r.skinId);
    // The EPIC box gave nothing but is still among the 3 counted. No price is charged: money rises
    // by the 10 from the COMMON box.
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(player().gems, gems + 7);
    EXPECT_EQ(player().money, money + 10);

    // The result holds a copy: a screen doubling the shown value leaves the table alone.
    LootboxOpenResult shown = results[2];
    shown.item.value *= 2;
    EXPECT_EQ(manager.GetLootBoxInfoOfType(LootBoxType::COMMON)->itemsInfo[0].value, 10);
}

TEST_F(LootBoxPrizesTest, DrawsCoverZeroToTenThousand) {
    // One item per draw band: the first wins 0..1, each later one exactly its weight.
    json items = json::array({lootboxtest::Item("MONEY", 1, 1), lootboxtest::Item("MONEY", 9998, 2),
                              lootboxtest::Item("MONEY", 1, 3)});
    folder.Write(LootBoxType::COMMON, {{"type", "COMMON"},
                                       {"moneyBuyPrice", 300},
                                       {"itemsInfo", items},
                                       {"unboxingRanges", lootboxtest::ThreeRows()}});
    LootBoxesManager& manager = *LootBoxesManager::instance();
    // A fixed seed makes the counts below repeat from run to run.
    engine::Random::InitState(99);
    int first = 0, last = 0;
    // 200000 draws over 10001 possible numbers give each number about 20 hits, enough for the
    // rarest item to turn up.
    for (int i = 0; i < 200000; ++i) {
        const int v = manager.GetRandomItemInLootBoxOfType(LootBoxType::COMMON)->value;
        first += v == 1;
        last += v == 3;
    }
    // Expected 2 and 1 in 10001 draws: about 40 and 20.
    EXPECT_GT(first, 15);
    // The last item wins on 10000 alone, so it would not appear at all if the draw stopped at
    // 9999.
    EXPECT_GT(last, 5);
    EXPECT_GT(first, last) << "0 and 1 both give the first item";
    // No type has the value 9, and the answer is a null pointer, not another box's item.
    EXPECT_EQ(manager.GetRandomItemInLootBoxOfType(static_cast<LootBoxType>(9)), nullptr);
}

}  // namespace
