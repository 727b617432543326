#include "game/economy/LootBoxTypeExtensions.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/testing/World.h"

namespace {

using L = LootBoxType;

struct RollRange {
    int from, to;  // rolls, both included
    LootBoxType expected;
};

struct ChancesCase {
    int common, epic, legendary;
    std::vector<RollRange> ranges;  // together 0..100
};

TEST(LootBoxTypeExtensionsTest, EveryRollGivesTheTypeOfItsShareAfterSorting) {
    const ChancesCase cases[] = {
        {70, 25, 5, {{0, 5, L::LEGENDARY}, {6, 30, L::EPIC}, {31, 100, L::COMMON}}},
        {0, 0, 100, {{0, 0, L::COMMON}, {1, 100, L::LEGENDARY}}},
        {0, 0, 0, {{0, 100, L::COMMON}}},
        // Ties keep the order the fixed exchanges leave: LEGENDARY, EPIC, COMMON; past the
        // sum of 13 the draw falls back to COMMON.
        {5,
         5,
         3,
         {{0, 3, L::LEGENDARY}, {4, 8, L::EPIC}, {9, 13, L::COMMON}, {14, 100, L::COMMON}}},
        // Equal first two: EPIC stays behind COMMON.
        {10, 10, 80, {{0, 10, L::COMMON}, {11, 20, L::EPIC}, {21, 100, L::LEGENDARY}}},
        {20, 50, 30, {{0, 20, L::COMMON}, {21, 50, L::LEGENDARY}, {51, 100, L::EPIC}}},
    };
    for (const ChancesCase& c : cases) {
        for (const RollRange& range : c.ranges)
            for (int r = range.from; r <= range.to; ++r)
                EXPECT_EQ(LootBoxTypeExtensions::PickForRoll(c.common, c.epic, c.legendary, r),
                          range.expected)
                    << "chances (" << c.common << ", " << c.epic << ", " << c.legendary
                    << "), roll " << r;
    }
}

TEST(LootBoxTypeExtensionsTest, TheDrawCoversOnlyTypesThatCanWin) {
    engine::testing::World world;
    std::set<LootBoxType> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(LootBoxTypeExtensions::GetRandom(0, 60, 40));
    // COMMON wins only the roll 0: one chance in 101 per draw, so it shows up in 2000 draws.
    EXPECT_EQ(seen, (std::set<LootBoxType>{L::COMMON, L::EPIC, L::LEGENDARY}));

    seen.clear();
    for (int i = 0; i < 500; ++i) seen.insert(LootBoxTypeExtensions::GetRandom(100, 0, 0));
    // Sorted EPIC, LEGENDARY, COMMON: roll 0 goes to EPIC.
    EXPECT_TRUE(seen.count(L::COMMON));
    EXPECT_FALSE(seen.count(L::LEGENDARY));
}

}  // namespace
