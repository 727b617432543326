/*
 * Checks a time span kept as three separate int fields for hours, minutes and seconds. The
 * constructors and the Add methods carry full minutes and hours upwards, while FromFields and JSON
 * reading keep the fields as given. Sums stop at the int limits. Equality compares fields but
 * ordering compares totals, so two spans can be unequal with neither one smaller.
 */
#include "game/core/SerializableTimeSpan.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace {

TEST(SerializableTimeSpanTest, AddingCarriesIntoMinutesAndHours) {
    struct Case {
        SerializableTimeSpan start;
        int seconds;
        const char* expected;
    };
    // The shorter constructors fill from the right: one argument is seconds, two are minutes and
    // seconds. 3725 s is 3600 + 120 + 5, hence "1:2:5", printed without leading zeros.
    const Case cases[] = {
        {SerializableTimeSpan(59), 1, "0:1:0"},      {SerializableTimeSpan(59, 59), 1, "1:0:0"},
        {SerializableTimeSpan(), 120, "0:2:0"},      {SerializableTimeSpan(), 3725, "1:2:5"},
        {SerializableTimeSpan(1, 5, 3), 0, "1:5:3"}, {SerializableTimeSpan(0, 59, 50), 10, "1:0:0"},
        {SerializableTimeSpan(), 59, "0:0:59"},
    };
    for (const Case& c : cases) {
        // AddSeconds changes the object itself, so a copy is used and the failure message can
        // still show the start.
        SerializableTimeSpan t = c.start;
        EXPECT_EQ(t.AddSeconds(c.seconds).ToString(), c.expected)
            << c.start.ToString() << " + " << c.seconds << " s";
    }
    EXPECT_EQ(SerializableTimeSpan().AddMinutes(125).ToString(), "2:5:0");
    EXPECT_EQ(SerializableTimeSpan().AddHours(3).AddMinutes(61).ToString(), "4:1:0");
    EXPECT_EQ(SerializableTimeSpan(0, 0, 7200).ToString(), "2:0:0");
    // The carry runs from the right: 61 s leaves 1 and makes 126 minutes, which leaves 6 and adds
    // 2 hours.
    EXPECT_EQ(SerializableTimeSpan(1, 125, 61).ToString(), "3:6:1");
}

TEST(SerializableTimeSpanTest, SavedFieldsAtTheIntLimitsStopThereInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        SerializableTimeSpan start;
        int seconds;
        SerializableTimeSpan expected;
    };
    // In the first case the seconds come to 2147483657, which is 35791394 minutes and 17 s. The
    // minutes then come to 2183275041, leaving 21, and the hours are already at the limit. Both
    // sums exceed an int before the carry. In the last case the seconds stay at the minimum and
    // nothing is borrowed from the minutes.
    const Case cases[] = {
        // Ten seconds of play on a save whose fields are at the largest integer.
        {SerializableTimeSpan::FromFields(kMax, kMax, kMax), 10, SerializableTimeSpan::FromFields(kMax, 21, 17)},
        {SerializableTimeSpan::FromFields(kMax, 59, 59), 1, SerializableTimeSpan::FromFields(kMax, 0, 0)},
        {SerializableTimeSpan::FromFields(0, 0, kMax), kMax, SerializableTimeSpan::FromFields(1193046, 28, 14)},
        {SerializableTimeSpan::FromFields(0, 0, kMin), -10, SerializableTimeSpan::FromFields(0, 0, kMin)},
    };
    for (const Case& c : cases) {
        SerializableTimeSpan t = c.start;
        t.AddSeconds(c.seconds);
        EXPECT_EQ(t, c.expected) << c.start.ToString() << " + " << c.seconds << " -> " << t.ToString();
    }
    EXPECT_EQ(SerializableTimeSpan::FromFields(kMax, 0, 0).AddHours(5).Hours(), kMax);
    // One hour of room is left, but the minutes alone carry over 71 million.
    EXPECT_EQ(SerializableTimeSpan::FromFields(kMax - 1, kMax, 0).AddMinutes(kMax).Hours(), kMax);
    EXPECT_EQ(SerializableTimeSpan::FromFields(kMin, 0, 0).AddHours(-1).Hours(), kMin);
}

TEST(SerializableTimeSpanTest, OrdersByTotalButComparesFields) {
    const SerializableTimeSpan sixtyMinutes = SerializableTimeSpan::FromFields(0, 60, 0);
    const SerializableTimeSpan oneHour(1, 0, 0);
    EXPECT_FALSE(sixtyMinutes == oneHour);
    EXPECT_TRUE(sixtyMinutes != oneHour);
    EXPECT_FALSE(sixtyMinutes < oneHour);
    EXPECT_FALSE(sixtyMinutes > oneHour);
    // Here <= cannot be built from < or ==, since both are false; it holds because both totals are
    // 3600 s.
    EXPECT_TRUE(sixtyMinutes <= oneHour);
    EXPECT_TRUE(sixtyMinutes >= oneHour);

    EXPECT_LT(SerializableTimeSpan(59, 59), oneHour);
    EXPECT_GT(SerializableTimeSpan(1, 0, 1), oneHour);
    EXPECT_EQ(oneHour.ToTimeSpan(), std::chrono::hours(1));
    EXPECT_EQ(sixtyMinutes.ToTimeSpan(), std::chrono::hours(1));

    // The set follows field equality: 3600 s is carried to 1:0:0 and duplicates oneHour, while
    // 0:60:0 stays an entry of its own.
    std::unordered_set<SerializableTimeSpan> set{sixtyMinutes, oneHour, SerializableTimeSpan(3600)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SerializableTimeSpanTest, JsonKeysAreTheFieldNames) {
    // ordered_json keeps insertion order, which lets the dump be compared as a string. The text
    // parsed below has no "_hours", and that field reads as 0.
    const nlohmann::ordered_json j = SerializableTimeSpan(2, 3, 40);
    EXPECT_EQ(j.dump(), R"({"_hours":2,"_minutes":3,"_seconds":40})");
    // Read as stored, without carrying.
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"_minutes":75,"_seconds":9})")
                  .get<SerializableTimeSpan>(),
              SerializableTimeSpan::FromFields(0, 75, 9));
}

}  // namespace
