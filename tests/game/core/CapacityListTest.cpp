/*
 * Exercises a list that holds at most a fixed number of elements and drops from the front when it
 * overflows. Add and Insert put the element in first and trim afterwards, which decides what
 * survives when the new element is itself at the front. Direct access to the backing list goes
 * around the limit, and ClampCapacity then takes off one element per call. The remaining
 * operations behave like those of an ordinary list, with default values where nothing is found.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/CapacityList.h"

namespace {

struct AddCase {
    int capacity;
    int adds;  // values 1, 2, ... adds
    std::vector<float> expected;
};

TEST(CapacityListTest, AddKeepsTheNewestValues) {
    // Eleven adds into ten places lose the value 1. A capacity of 0 is valid and keeps nothing.
    const AddCase cases[] = {
        {10, 11, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {10, 4, {1, 2, 3, 4}},
        {1, 3, {3}},
        {0, 3, {}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE("capacity " + std::to_string(c.capacity) + ", adds " + std::to_string(c.adds));
        CapacityList<float> list(c.capacity);
        for (int i = 1; i <= c.adds; ++i) list.Add(static_cast<float>(i));
        EXPECT_EQ(list.List(), c.expected);
        EXPECT_EQ(list.Count(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(list.Capacity(), c.capacity);
        // On an empty list First and Last return the element type's default instead of throwing.
        EXPECT_EQ(list.First(), c.expected.empty() ? 0.0f : c.expected.front());
        EXPECT_EQ(list.Last(), c.expected.empty() ? 0.0f : c.expected.back());
    }
}

TEST(CapacityListTest, InsertClampsFromTheFrontAndClampRemovesOnePerCall) {
    CapacityList<int> list(3);
    for (int v : {1, 2, 3}) list.Add(v);
    list.Insert(1, 9);  // 1 9 2 3 -> oldest goes
    EXPECT_EQ(list.List(), (std::vector<int>{9, 2, 3}));
    list.Insert(0, 7);  // the inserted element is itself the oldest
    EXPECT_EQ(list.List(), (std::vector<int>{9, 2, 3}));

    // Through List() the capacity is not checked; clamping then trims one at a time.
    list.List().insert(list.List().end(), {4, 5});
    // Two over the capacity of 3, so two calls are needed to get back to it.
    ASSERT_EQ(list.Count(), 5);
    list.ClampCapacity();
    EXPECT_EQ(list.List(), (std::vector<int>{2, 3, 4, 5}));
    list.ClampCapacity();
    EXPECT_EQ(list.List(), (std::vector<int>{3, 4, 5}));
    // At the capacity a further call removes nothing.
    list.ClampCapacity();
    EXPECT_EQ(list.Count(), 3);

    // With three elements, 4 lies beyond the end even for an insertion, and 3 is one past the last
    // readable index.
    EXPECT_THROW(list.Insert(4, 1), std::out_of_range);
    EXPECT_THROW(list[3], std::out_of_range);
}

TEST(CapacityListTest, ListOperationsWorkOnTheBackingList) {
    CapacityList<std::string> list(4);
    EXPECT_EQ(list.First(), "");
    EXPECT_EQ(list.Last(), "");
    for (const char* s : {"a", "b", "c", "b"}) list.Add(s);

    EXPECT_TRUE(list.Contains("c"));
    EXPECT_EQ(list.IndexOf("b"), 1);
    EXPECT_EQ(list.IndexOf("z"), -1);
    // Both "b" and "c" satisfy the condition; the search runs from the front, so "b" is returned.
    EXPECT_EQ(list.Find([](const std::string& s) { return s > "a"; }), "b");
    EXPECT_EQ(list.Find([](const std::string& s) { return s == "z"; }), "");
    // Only the first match goes: a b c b becomes a c b, and removing index 0 then leaves c b.
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_FALSE(list.Remove("z"));
    list.RemoveAt(0);
    list[0] = "C";
    std::string joined;
    for (const std::string& s : list) joined += s;
    EXPECT_EQ(joined, "Cb");
    EXPECT_FALSE(list.IsReadOnly());

    // Four places are more than the two elements left, so the exception cannot come from a lack of
    // room.
    std::vector<std::string> target(4);
    EXPECT_THROW(list.CopyTo(target, 0), std::logic_error);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
