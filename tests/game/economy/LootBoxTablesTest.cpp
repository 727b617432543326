/*
 * Checks lootbox tables from the single lookup up to the shipped data: picking an unlock row,
 * drawing a prize, reading JSON, and loading with the checks that refuse or keep a table. The
 * loader tests first make a World, then in most cases a TablesFolder that moves the resources root
 * into that world's data folder. They write their files before they ask LootBoxesManager or
 * LootBoxesLoader for tables. Errors are counted in the world's log, so a table's outcome and its
 * log lines are checked together. The last test covers the counter of openings per type, which
 * needs no World.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/testing/World.h"
#include "game/core/HowManyTimesOpenedLootBoxTypes.h"
#include "game/economy/LootBoxInfo.h"
#include "game/economy/LootBoxesLoader.h"
#include "game/economy/LootBoxesManager.h"
#include "tests/game/economy/LootBoxTestSupport.h"

using engine::LogLevel;
using lootboxtest::json;

namespace {

// Tables built here differ in their unlock rows alone, so any difference in time or price comes
// from the rows.
LootBoxInfo TableWithRows(std::vector<LootBoxUnboxingRange> rows) {
    return LootBoxInfo(LootBoxType::COMMON, {}, 300, std::move(rows));
}

TEST(LootBoxInfoTest, UnlockRowsSetTimeAndPriceByEarlierOpenings) {
    // Both ends of a row belong to it: 4 earlier openings still give 600 s and 50, and the 5th
    // moves on to 1800 s and 80.
    const LootBoxInfo info =
        TableWithRows({{0, 4, 600, 50}, {5, 9, 1800, 80}, {10, 99, 3600, 120}});
    struct Case {
        int openings;
        int seconds;
        int price;
    };
    const Case cases[] = {
        {0, 600, 50},  {4, 600, 50},    {5, 1800, 80},
        {7, 1800, 80}, {99, 3600, 120}, {150, 3600, 120},  // past every row: the last row applies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openings);
        EXPECT_EQ(info.GetTimeToOpenBox(c.openings), c.seconds);
        EXPECT_EQ(info.GetMoneyOpenPrice(c.openings), c.price);
    }
    EXPECT_EQ(info.GetRange(7), (LootBoxUnboxingRange{5, 9, 1800, 80}));
    // GetRange does not fall back to the last row as the time and price lookups do: 150 is past
    // the last max of 99, so it finds nothing.
    EXPECT_FALSE(info.GetRange(150));
    // Without rows there is no last row to fall back on either, and the time is 0.
    EXPECT_EQ(TableWithRows({}).GetTimeToOpenBox(0), 0);
}

TEST(LootBoxInfoTest, DrawNumbersGoToItemsByRunningSums) {
    LootBoxInfo info;
    // The running sums are 6000, 9000 and 10000, and a draw goes to the first item whose sum is
    // not below it. So 6000 still gives the first item, 6001 the second and 9001 the third. Draws
    // of 0 or less also land on the first. The values 1, 2 and 3 serve to tell the items apart.
    info.itemsInfo = {ItemInfo(ItemType::MONEY, 6000, 1, 0), ItemInfo(ItemType::MONEY, 3000, 2, 0),
                      ItemInfo(ItemType::MONEY, 1000, 3, 0)};
    struct Case {
        int draw;
        int prize;  // value of the item drawn
    };
    const Case cases[] = {{-3, 1},   {0, 1},    {1, 1},    {6000, 1}, {6001, 2},
                          {9000, 2}, {9001, 3}, {9999, 3}, {10000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        const ItemInfo* item = info.GetRandomItemInLootBox(c.draw);
        // Stops here on null, because the next checks read through the pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->value, c.prize);
        EXPECT_GE(item, &info.itemsInfo.front()) << "points into the table";
    }

    // A weight of 0 wins only as first or last item; weights short of the number give the last.
    LootBoxInfo shortTable;
    // The running sums are 0, 3000 and 6000. Draw 0 is met by the first item's 0, draw 1 needs the
    // second item, and 7000 is above the total, so the last item takes it.
    shortTable.itemsInfo = {ItemInfo(ItemType::XP, 0, 1, 0), ItemInfo(ItemType::XP, 3000, 2, 0),
                            ItemInfo(ItemType::XP, 3000, 3, 0)};
    EXPECT_EQ(shortTable.GetRandomItemInLootBox(0)->value, 1);
    EXPECT_EQ(shortTable.GetRandomItemInLootBox(1)->value, 2);
    EXPECT_EQ(shortTable.GetRandomItemInLootBox(7000)->value, 3);
    // A table without items gives null, so a caller has to check the pointer before using it.
    EXPECT_EQ(LootBoxInfo().GetRandomItemInLootBox(5000), nullptr);
}

TEST(LootBoxInfoTest, ReadsTypeByNameOrNumberAndRefusesOtherTypes) {
    const LootBoxInfo byName = json{{"type", "EPIC"}, {"moneyBuyPrice", 750}}.get<LootBoxInfo>();
    EXPECT_EQ(byName.type, LootBoxType::EPIC);
    EXPECT_EQ(byName.moneyBuyPrice, 750);
    EXPECT_FALSE(byName.package);
    // The number 3 stands for LEGENDARY, so a type may be stored either way.
    EXPECT_EQ((json{{"type", 3}}.get<LootBoxInfo>().type), LootBoxType::LEGENDARY);
    // An empty object reads without an exception. The price of -1 it leaves behind is the one the
    // loader refuses in the "unset price" case below.
    EXPECT_EQ(json::object().get<LootBoxInfo>().moneyBuyPrice, -1) << "unset price by default";
    EXPECT_THROW(json({{"type", "DRAGON"}}).get<LootBoxInfo>(), json::exception);
    // A type that is present but names none is an error, unlike a type that is left out.
    EXPECT_THROW(json({{"type", 0}}).get<LootBoxInfo>(), json::exception);

    // Reads, writes and reads again, then compares the two objects and not their text, so key
    // order and layout do not matter.
    const LootBoxInfo back = json(lootboxtest::MoneyTable("LEGENDARY")).get<LootBoxInfo>();
    const LootBoxInfo again = json(back).get<LootBoxInfo>();
    EXPECT_EQ(again.type, LootBoxType::LEGENDARY);
    EXPECT_EQ(again.unboxingRanges, back.unboxingRanges);
    ASSERT_EQ(again.itemsInfo.size(), 1u);
    EXPECT_EQ(again.itemsInfo[0].value, 10);
}

// One COMMON table and what loading must make of it. Acceptance and errors are separate: a table
// whose weights do not add up logs a line and is still kept.
struct LoaderCase {
    const char* what;
    json table;  // written as the COMMON table; null: no file
    bool accepted;
    // Every error line besides "Can't load info about lootBox COMMON" (empty: the engine's
    // own line for an asset that cannot be read)
    std::vector<const char*> errors;
};

// Starts from a table that passes every check and changes only the given keys, so a case can fail
// for one reason. A merge patch replaces arrays whole, so new rows take the place of all three old
// ones. Null means no changes and has to be skipped, because patching with null would turn the
// whole table into null.
json Common(json changes) {
    json t = lootboxtest::MoneyTable("COMMON");
    if (changes.is_object()) t.merge_patch(changes);
    return t;
}

// Time and price are the same in each row, which leaves the min and max bounds as the only thing a
// case varies.
json Rows(std::initializer_list<std::array<int, 2>> minMax) {
    json rows = json::array();
    for (const auto& r : minMax)
        rows.push_back({{"min", r[0]}, {"max", r[1]}, {"timeToOpen", 60}, {"openPrice", 5}});
    return rows;
}

TEST(LootBoxesLoaderTest, EachCheckLogsItsLineAndRefusesOrKeepsTheTable) {
    // Each row must start one above the end of the row before it. {0, 4}, {6, 9} leaves out 5 and
    // {5, 9}, {9, 20} holds 9 twice; both log the same wording, with rows numbered from 1. Weights
    // count 10000 as 100%, so 9950 reads as 99.5% and 9000 + 3000 as 120%.
    const LoaderCase cases[] = {
        {"a good table", Common(nullptr), true, {}},
        {"unset price",
         Common({{"moneyBuyPrice", -1}}),
         false,
         {"LootboxInfo_COMMON moneyBuyPrice == -1"}},
        {"first row from 1",
         Common({{"unboxingRanges", Rows({{1, 4}, {5, 9}})}}),
         false,
         {"RANGE_1 must have min == 0"}},
        {"row 2 upside down",
         Common({{"unboxingRanges", Rows({{0, 4}, {8, 5}})}}),
         false,
         {"RANGE_2 min > max"}},
        {"a gap",
         Common({{"unboxingRanges", Rows({{0, 4}, {6, 9}})}}),
         false,
         {"RANGE_1 and RANGE_2 dont have overlap values"}},
        {"an overlap",
         Common({{"unboxingRanges", Rows({{0, 4}, {5, 9}, {9, 20}})}}),
         false,
         {"RANGE_2 and RANGE_3 dont have overlap values"}},
        {"no rows",
         Common({{"unboxingRanges", json::array()}}),
         false,
         {"LootboxInfo_COMMON has no unboxingRanges"}},
        {"no prizes",
         Common({{"itemsInfo", json::array()}}),
         true,
         {"LootboxInfo_COMMON itemsInfo.Count == -1",
          "LootboxInfo_COMMON all items in this box have more or less than 100% (0%)"}},
        {"weights at 99.5%",
         Common({{"itemsInfo", json::array({lootboxtest::Item("XP", 9950, 5)})}}),
         true,
         {"LootboxInfo_COMMON all items in this box have more or less than 100% (99.5%)"}},
        {"weights at 120%",
         Common({{"itemsInfo", json::array({lootboxtest::Item("XP", 9000, 5),
                                            lootboxtest::Item("XP", 3000, 1)})}}),
         true,
         {"LootboxInfo_COMMON all items in this box have more or less than 100% (120%)"}},
        {"no such type", Common({{"type", "DRAGON"}}), false, {}},
        {"missing file", nullptr, false, {}},
    };
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A world per case keeps the error counts below from adding up over the cases.
        engine::testing::World world;
        lootboxtest::TablesFolder folder(world);
        // All three types get a good table first. Only COMMON is then replaced or removed, so EPIC
        // and LEGENDARY must load whatever happens to it.
        folder.WriteMoneyTables();
        if (c.table.is_null())
            std::filesystem::remove(folder.root() / "LootboxData/LootboxInfo_COMMON.json");
        else
            folder.Write(LootBoxType::COMMON, c.table);

        LootBoxesManager& manager = *LootBoxesManager::instance();
        EXPECT_EQ(manager.GetLootBoxInfoOfType(LootBoxType::COMMON) != nullptr, c.accepted);
        EXPECT_NE(manager.GetLootBoxInfoOfType(LootBoxType::EPIC), nullptr);
        EXPECT_NE(manager.GetLootBoxInfoOfType(LootBoxType::LEGENDARY), nullptr);
        // A refused table is left out of the list and does not stop the others from loading.
        EXPECT_EQ(manager.lootBoxesInfo.size(), c.accepted ? 3u : 2u);
        EXPECT_EQ(world.log().Count(LogLevel::Error, "Can't load info about lootBox COMMON"),
                  c.accepted ? 0 : 1);
        for (const char* line : c.errors)
            EXPECT_EQ(world.log().Count(LogLevel::Error, line), 1) << line;
        // A table that reads stops at its first failed check: no other lines.
        if (!c.errors.empty() || c.accepted) {
            // The case's own lines plus the "Can't load" line if the table is refused: a gap gives
            // 1 + 1, no prizes gives 2 + 0. Refused cases without listed lines skip this, since
            // the engine's own line comes on top there.
            EXPECT_EQ(world.log().Count(LogLevel::Error),
                      static_cast<int>(c.errors.size()) + (c.accepted ? 0 : 1));
        }
    }
}

TEST(LootBoxesLoaderTest, TablesLoadInTypeOrderUnderTheirNames) {
    engine::testing::World world;
    lootboxtest::TablesFolder folder(world);
    folder.WriteMoneyTables();
    // The path has no extension; TablesFolder adds ".json" when it writes the file.
    EXPECT_EQ(LootBoxesLoader::ResourcePath(LootBoxType::EPIC), "LootboxData/LootboxInfo_EPIC");
    const std::vector<LootBoxInfo> tables = LootBoxesLoader::LoadInfoAboutBoxes();
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].type, LootBoxType::COMMON);
    EXPECT_EQ(tables[1].type, LootBoxType::EPIC);
    EXPECT_EQ(tables[2].type, LootBoxType::LEGENDARY);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST(LootBoxesLoaderTest, TheShippedTablesLoadWithoutAnErrorAndFindTheirSkins) {
    engine::testing::World world;  // the game's own data folder
    LootBoxesManager& manager = *LootBoxesManager::instance();
    ASSERT_EQ(manager.lootBoxesInfo.size(), 3u);
    // Counts the skin items whose skin was found. One is enough to pass; an item without its skin
    // does not fail here by itself.
    int skins = 0;
    for (const LootBoxInfo& info : manager.lootBoxesInfo) {
        EXPECT_EQ(info.SumOfChances(), 10000);
        for (const ItemInfo& item : info.itemsInfo)
            if (item.itemType == ItemType::CONST_SKIN) skins += item.skin != nullptr;
    }
    EXPECT_GT(skins, 0);
    for (const char* bundle :
         {"LootboxData/Bundles/Bundle_Starter", "LootboxData/Bundles/Bundle_Champion"}) {
        // Bundles are fetched by path as assets, apart from the manager's three tables.
        const LootBoxInfo* info = engine::Assets::Get<LootBoxInfo>(bundle);
        ASSERT_NE(info, nullptr) << bundle;
        EXPECT_TRUE(info->package);
    }
    // Checked last so that it covers the bundles as well as the tables.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST(HowManyTimesOpenedLootBoxTypesTest, CountsPerTypeInFirstCountedOrder) {
    HowManyTimesOpenedLootBoxTypes counts;
    EXPECT_EQ(counts.GetHowManyTimesOpened(LootBoxType::EPIC), 0u);
    counts.AddOpenedTimesCounter(LootBoxType::EPIC, 1);
    counts.AddOpenedTimesCounter(LootBoxType::COMMON, 3);
    // Adds to the entry EPIC already has, 1 + 2 = 3, and leaves it in first place.
    counts.AddOpenedTimesCounter(LootBoxType::EPIC, 2);
    EXPECT_EQ(counts.GetHowManyTimesOpened(LootBoxType::EPIC), 3u);
    EXPECT_EQ(counts.GetHowManyTimesOpened(LootBoxType::COMMON), 3u);
    EXPECT_EQ(counts.GetHowManyTimesOpened(LootBoxType::LEGENDARY), 0u);
    // Asking for LEGENDARY just above returned 0 without adding an entry for it.
    ASSERT_EQ(counts.list.size(), 2u);
    EXPECT_EQ(counts.list[0].lootBoxType, LootBoxType::EPIC);
}

}  // namespace
