/*
 * Checks how calendar times become text in two cultures: month first with a 12-hour clock, and day
 * first with zero padding and a 24-hour clock. One test passes the culture in directly; the other
 * sets the system locale, which Utc and Local follow at each call.
 */
#include "game/core/DateTimeText.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/testing/World.h"

namespace {

// std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
std::tm Tm(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(DateTimeTextTest, WritesTheGeneralPatternOfEachCulture) {
    struct Case {
        std::tm time;
        const char* enUS;
        const char* plPL;
    };
    // Midnight and noon are the edge cases of the 12-hour clock: hour 0 is written as 12 AM and
    // hour 12 as 12 PM.
    const Case cases[] = {
        {Tm(2024, 3, 7, 16, 5, 9), "3/7/2024 4:05:09 PM", "07.03.2024 16:05:09"},
        {Tm(2024, 12, 31, 0, 0, 0), "12/31/2024 12:00:00 AM", "31.12.2024 00:00:00"},
        {Tm(2025, 1, 2, 12, 30, 59), "1/2/2025 12:30:59 PM", "02.01.2025 12:30:59"},
        {Tm(2025, 1, 2, 11, 59, 59), "1/2/2025 11:59:59 AM", "02.01.2025 11:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeText::Format(c.time, DateCulture::EnUS), c.enUS);
        EXPECT_EQ(DateTimeText::Format(c.time, DateCulture::PlPL), c.plPL);
    }
}

TEST(DateTimeTextTest, CultureFollowsTheGameLanguage) {
    engine::testing::World world;
    EXPECT_EQ(DateTimeText::CultureOf(engine::SystemLanguage::Polish), DateCulture::PlPL);
    EXPECT_EQ(DateTimeText::CultureOf(engine::SystemLanguage::German), DateCulture::EnUS);

    // 2024-03-07 16:05:09 UTC
    const auto when = std::chrono::system_clock::from_time_t(1709827509);
    engine::Application::SetSystemLocale("pl", "PL");
    EXPECT_EQ(DateTimeText::Utc(when), "07.03.2024 16:05:09");
    engine::Application::SetSystemLocale("de", "DE");  // no texts for German: English
    EXPECT_EQ(DateTimeText::Utc(when), "3/7/2024 4:05:09 PM");
    // Local depends on the machine's time zone, so only the shape of the text is checked. The
    // locale is still German, hence the English pattern.
    EXPECT_TRUE(std::regex_match(DateTimeText::Local(when),
                                 std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d [AP]M)")));
}

}  // namespace
