/*
 * Tests small helpers for lists, floats, default values and colours. The list tests seed the
 * engine's global random generator first, so their draws repeat from run to run, and they check
 * properties of the result instead of exact orders. The number tests pin down what happens outside
 * the normal range: values beyond the ends, a reversed range and a range of zero width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/ColorExtension.h"
#include "game/core/FloatExtension.h"
#include "game/core/GenericExtensions.h"
#include "game/core/ListExtension.h"

namespace {

// Gives 0 to n-1, so each value equals its own index and the list is sorted without repeats. The
// checks below rely on both.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(ListExtensionTest, ShuffleIsASeededPermutation) {
    const std::vector<int> original = Iota(20);
    engine::Random::InitState(42);
    std::vector<int> shuffled = original;
    ListExtension::Shuffle(shuffled);
    EXPECT_NE(shuffled, original);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));

    // The same seed must replay the same order, which holds only if Shuffle draws all its
    // randomness from engine::Random.
    engine::Random::InitState(42);
    std::vector<int> again = original;
    ListExtension::Shuffle(again);
    EXPECT_EQ(again, shuffled);

    // Every element can land anywhere, also the last one at the front.
    std::vector<int> firstSeen(original.size(), 0);
    // Each round starts from the original order without reseeding. With an even shuffle, the
    // chance that a given value is never first in 400 rounds is 0.95 to the power of 400, about
    // one in 800 million.
    for (int round = 0; round < 400; ++round) {
        std::vector<int> v = original;
        ListExtension::Shuffle(v);
        ++firstSeen[static_cast<size_t>(v.front())];
    }
    EXPECT_TRUE(std::all_of(firstSeen.begin(), firstSeen.end(), [](int n) { return n > 0; }));

    std::vector<int> single{5}, empty;
    ListExtension::Shuffle(single);
    ListExtension::Shuffle(empty);
    EXPECT_EQ(single, std::vector<int>{5});
}

TEST(ListExtensionTest, GetRandomWithCount) {
    engine::Random::InitState(7);
    const std::vector<int> list = Iota(10);
    // A count equal to or above the size returns the whole list in its original order, not
    // shuffled.
    for (int count : {10, 11, 100}) EXPECT_EQ(ListExtension::GetRandom(list, count), list) << count;

    for (int count : {0, 3, 9}) {
        std::vector<int> picked = ListExtension::GetRandom(list, count);
        ASSERT_EQ(picked.size(), static_cast<size_t>(count));
        // Sorting puts repeats next to each other and is required by std::includes. As the source
        // has no duplicates, a repeat would mean one element was picked twice.
        std::vector<int> sorted = picked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "repeats";
        EXPECT_TRUE(std::includes(list.begin(), list.end(), sorted.begin(), sorted.end()));
    }
    EXPECT_EQ(list, Iota(10));
}

TEST(ListExtensionTest, GetRandomSingleCoversTheListAndDefaultsWhenEmpty) {
    engine::Random::InitState(3);
    const std::vector<std::string> list{"a", "b", "c"};
    std::vector<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.push_back(ListExtension::GetRandom(list));
    for (const std::string& s : list) EXPECT_NE(std::find(seen.begin(), seen.end(), s), seen.end()) << s;
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [&](const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }));
    EXPECT_EQ(ListExtension::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(ListExtension::GetRandom(std::vector<float>{}), 0.0f);
}

TEST(SmallExtensionsTest, NumbersAndColours) {
    EXPECT_FLOAT_EQ(FloatExtension::Normalize01(15, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(FloatExtension::Normalize01(25, 10, 20), 1.5f);  // not clamped
    // A reversed range works by the same formula: (5 - 20) / (10 - 20) = 1.5.
    EXPECT_FLOAT_EQ(FloatExtension::Normalize01(5, 20, 10), 1.5f);
    EXPECT_FLOAT_EQ(FloatExtension::NormalizeFrom01(0.25f, 10, 20), 12.5f);
    EXPECT_FLOAT_EQ(FloatExtension::NormalizeFrom01(-1, 10, 20), 0);
    // With no width the division is by zero: 1 / 0 gives infinity and 0 / 0 gives NaN, so callers
    // must handle both.
    EXPECT_TRUE(std::isinf(FloatExtension::Normalize01(3, 2, 2)));
    EXPECT_TRUE(std::isnan(FloatExtension::Normalize01(2, 2, 2)));

    EXPECT_TRUE(GenericExtensions::IsDefault(0));
    EXPECT_FALSE(GenericExtensions::IsDefault(0.5f));
    EXPECT_TRUE(GenericExtensions::IsDefault(std::string()));
    EXPECT_FALSE(GenericExtensions::IsDefault(std::string("x")));
    EXPECT_TRUE(GenericExtensions::IsDefault(static_cast<int*>(nullptr)));

    const engine::Color c = ColorExtension::GetWithAlpha(engine::Color(0.1f, 0.2f, 0.3f, 1), 0.25f);
    EXPECT_EQ(c, engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

}  // namespace
