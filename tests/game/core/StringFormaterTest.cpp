/*
 * Checks three text helpers: a short duration, a clock with hundredths, and a composite format
 * with numbered values. The cases sit on the limits where units, rounding or error handling
 * change. The format test alone needs a World, because bad format texts are reported in its log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/testing/World.h"
#include "game/core/StringFormater.h"

namespace {

TEST(StringFormaterTest, FormatSecondsPicksItsUnitsAtTheBoundaries) {
    // Below 600 s seconds are shown, from there on they are cut, not rounded: 659 gives 10min.
    // 90061 is 25 * 3600 + 61, so hours run past a day.
    const std::pair<int, const char*> cases[] = {
        {0, "0s"},          {1, "1s"},           {59, "59s"},          {60, "1min 0s"},
        {61, "1min 1s"},    {599, "9min 59s"},   {600, "10min"},       {659, "10min"},
        {3599, "59min"},    {3600, "1h 0min"},   {3661, "1h 1min"},    {3600 + 599, "1h 9min"},
        {90061, "25h 1min"}, {-5, "0s"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(StringFormater::FormatSeconds(seconds), expected) << seconds;
}

TEST(StringFormaterTest, FormatSecondsWithMillisecondsPadsAndRoundsHundredthsHalfToEven) {
    // 65.257 is 1 minute and 5 s with 25.7 hundredths, rounded to 26. 0.125 and 0.375 are exact in
    // binary, so they are true ties.
    const std::pair<float, const char*> cases[] = {
        {65.257f, "01:05:26"},
        {0.0f, "00:00:00"},
        {0.125f, "00:00:12"},   // 12.5 hundredths: to even
        {0.375f, "00:00:38"},   // 37.5: to even
        {59.99f, "00:59:99"},
        {119.5f, "01:59:50"},
        {6000.5f, "100:00:50"},  // minutes keep growing past two digits
        {-1.0f, "00:00:00"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(StringFormater::FormatSecondsWithMilliseconds(seconds), expected) << seconds;
}

TEST(StringFormaterTest, HundredthsRoundingUpToAWholeSecondWrapsWithoutCarry) {
    // 0.999 s: 99.9 hundredths round to 100, kept as 00; the seconds stay 0.
    EXPECT_EQ(StringFormater::FormatSecondsWithMilliseconds(0.999f), "00:00:00");
}

TEST(StringFormaterTest, CompositeFormatReusesPositionsAndSurvivesBadTexts) {
    engine::testing::World world;
    EXPECT_EQ(StringFormater::Format("{1} - {0} - {1}", 7, "x"), "x - 7 - x");
    EXPECT_EQ(StringFormater::Format("{{0}} is {0}", 2.5), "{0} is 2.5");
    EXPECT_EQ(StringFormater::Format("{0} and {3}", 1), "{0} and {3}");
    EXPECT_EQ(StringFormater::Format("open {", 1), "open {");
    // The value missing for {3} and the unclosed brace each log one error and return the text
    // unchanged.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 2);
}

}  // namespace
