/*
 * Covers reading dates in two culture forms and in ISO 8601, and writing them back. Parse takes a
 * culture for the local form but accepts ISO 8601 under either one; ParseIso8601 takes no culture.
 * Results are points in time without a zone, with ISO offsets already worked in. Text that does
 * not fit completely gives no value, never a partly read date. The last test ties parser and
 * formatter together, so a change to one form has to be made on both sides.
 */
#include "game/core/DateTimeParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/DateTimeText.h"

namespace {

using namespace std::chrono;

// Starts from midnight of the day and adds the parts, so expected values do not depend on the
// machine's time zone.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
    return DateTime(sys_days(year{y} / mo / d)) + hours(h) + minutes(mi) + seconds(s) +
           milliseconds(ms);
}

struct Case {
    const char* text;
    DateCulture culture;
    DateTime expected;
};

TEST(DateTimeParser, ReadsEachCulturesOwnForm) {
    // The 12-hour clock has its edges at 12: 12:00 AM is hour 0, 12:59 PM stays 12, and 4:30 PM
    // becomes 16:30. Seconds or the whole time may be left out and count as zero; a time without
    // AM or PM is read as 24-hour.
    const std::vector<Case> cases = {
        {"12/23/2026 4:30:00 AM", DateCulture::EnUS, At(2026, 12, 23, 4, 30, 0)},
        {"12/23/2026 4:30:05 PM", DateCulture::EnUS, At(2026, 12, 23, 16, 30, 5)},
        {"1/2/2027 12:00:00 AM", DateCulture::EnUS, At(2027, 1, 2, 0, 0, 0)},
        {"1/2/2027 12:59:59 PM", DateCulture::EnUS, At(2027, 1, 2, 12, 59, 59)},
        {"1/2/2027 12:59:59 pm", DateCulture::EnUS, At(2027, 1, 2, 12, 59, 59)},
        {"2/29/2024", DateCulture::EnUS, At(2024, 2, 29, 0, 0, 0)},
        {"  3/4/2025 17:05  ", DateCulture::EnUS, At(2025, 3, 4, 17, 5, 0)},
        {"23.12.2026 04:30:00", DateCulture::PlPL, At(2026, 12, 23, 4, 30, 0)},
        {"02.01.2027 23:59:59", DateCulture::PlPL, At(2027, 1, 2, 23, 59, 59)},
        {"2.1.2027 7:05", DateCulture::PlPL, At(2027, 1, 2, 7, 5, 0)},
        {"29.02.2024", DateCulture::PlPL, At(2024, 2, 29, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const auto got = DateTimeParser::Parse(c.text, c.culture);
        // Stops the test here, because the next line dereferences the result.
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.expected) << c.text;
    }
}

TEST(DateTimeParser, EveryCultureReadsIso8601) {
    // Offsets are subtracted: 06:30+02:00 is 04:30, and 00:30-0400 is also 04:30. This can cross a
    // year, as 01:00+02 on 1 January is 23:00 on 31 December. Without an offset the time is taken
    // as it stands. Digits beyond milliseconds are cut, so .123456 gives 123.
    const std::vector<std::pair<const char*, DateTime>> cases = {
        {"2026-12-23T04:30:00Z", At(2026, 12, 23, 4, 30, 0)},
        {"2026-12-23T04:30:00", At(2026, 12, 23, 4, 30, 0)},
        {"2026-12-23 04:30:00", At(2026, 12, 23, 4, 30, 0)},
        {"2026-12-23T04:30Z", At(2026, 12, 23, 4, 30, 0)},
        {"2026-12-23T04:30:00.25Z", At(2026, 12, 23, 4, 30, 0, 250)},
        {"2026-12-23T04:30:00.123456Z", At(2026, 12, 23, 4, 30, 0, 123)},
        {"2026-12-23T06:30:00+02:00", At(2026, 12, 23, 4, 30, 0)},
        {"2026-12-23T00:30:00-0400", At(2026, 12, 23, 4, 30, 0)},
        {"2027-01-01T01:00:00+02", At(2026, 12, 31, 23, 0, 0)},
        {"2026-12-23", At(2026, 12, 23, 0, 0, 0)},
    };
    for (const auto& [text, expected] : cases) {
        for (DateCulture culture : {DateCulture::EnUS, DateCulture::PlPL}) {
            const auto got = DateTimeParser::Parse(text, culture);
            ASSERT_TRUE(got) << text;
            EXPECT_EQ(*got, expected) << text;
        }
        // The function without a culture has to agree with the general one on each text.
        EXPECT_EQ(DateTimeParser::ParseIso8601(text), expected) << text;
    }
}

TEST(DateTimeParser, InvalidTextsGiveNothing) {
    // Some texts fail in form and others only in value, like 31 April, hour 24, second 60, an
    // offset of 15 hours or the year 0. A fraction point without digits and a T without a time are
    // refused as well, and so is text left over after a complete date.
    const std::vector<std::pair<const char*, DateCulture>> cases = {
        {"", DateCulture::EnUS},
        {"   ", DateCulture::PlPL},
        {"not a date", DateCulture::EnUS},
        {"{\"server_time\":1}", DateCulture::EnUS},
        {"13/1/2026 1:00:00 AM", DateCulture::EnUS},  // month 13
        {"2/30/2026", DateCulture::EnUS},             // no 30 February
        {"2/29/2025", DateCulture::EnUS},             // not a leap year
        {"1/1/2026 13:00:00 PM", DateCulture::EnUS},  // 13 PM
        {"1/1/2026 0:00:00 AM", DateCulture::EnUS},   // 0 AM
        {"1/1/2026 4:30:00 XM", DateCulture::EnUS},
        {"1/1/26 4:30:00 AM", DateCulture::EnUS},    // two-digit year
        {"23.12.2026 04:30:00", DateCulture::EnUS},  // the other culture's form
        {"12/23/2026 4:30:00 AM", DateCulture::PlPL},
        {"31.04.2026", DateCulture::PlPL},
        {"23.12.2026 24:00:00", DateCulture::PlPL},
        {"23.12.2026 23:60:00", DateCulture::PlPL},
        {"23.12.2026 23:59:60", DateCulture::PlPL},
        {"23.12.2026 04:30:00 trailing", DateCulture::PlPL},
        {"2026-12-23T04:30:00Q", DateCulture::EnUS},
        {"2026-12-23T04:30:00+15:00", DateCulture::EnUS},
        {"2026-13-01T00:00:00Z", DateCulture::PlPL},
        {"2026-12-23T04:30:00.Z", DateCulture::PlPL},
        {"0000-01-01T00:00:00Z", DateCulture::PlPL},
        {"2026-12-23T", DateCulture::PlPL},
    };
    for (const auto& [text, culture] : cases)
        EXPECT_FALSE(DateTimeParser::Parse(text, culture)) << "'" << text << "'";
}

TEST(DateTimeParser, ReadsBackWhatDateTimeTextWrites) {
    // Midnight, the last second of the morning and noon are where AM and PM change; the others add
    // a leap day and single-digit parts that need padding. None has milliseconds, as the written
    // forms would lose them.
    const std::vector<DateTime> times = {At(2026, 12, 23, 0, 0, 0), At(2026, 12, 23, 11, 59, 59),
                                         At(2026, 12, 23, 12, 0, 0), At(2024, 2, 29, 23, 5, 7),
                                         At(1999, 1, 1, 9, 9, 9)};
    for (DateTime t : times) {
        for (DateCulture culture : {DateCulture::EnUS, DateCulture::PlPL}) {
            const std::string text = DateTimeText::Format(DateTimeParser::ToTm(t), culture);
            EXPECT_EQ(DateTimeParser::Parse(text, culture), t) << text;
        }
        EXPECT_EQ(DateTimeParser::ParseIso8601(DateTimeParser::FormatIso8601(t)), t);
    }
    // The en-US form turns hour 16 into 4 PM without a leading zero, while the Polish one below
    // pads day, month and hour to two digits.
    EXPECT_EQ(
        DateTimeText::Format(DateTimeParser::ToTm(At(2026, 12, 23, 16, 30, 5)), DateCulture::EnUS),
        "12/23/2026 4:30:05 PM");
    EXPECT_EQ(
        DateTimeText::Format(DateTimeParser::ToTm(At(2026, 1, 2, 4, 3, 0)), DateCulture::PlPL),
        "02.01.2026 04:03:00");
    // The 999 milliseconds are dropped, not rounded up to the next second.
    EXPECT_EQ(DateTimeParser::FormatIso8601(At(2026, 1, 2, 4, 3, 0, 999)), "2026-01-02T04:03:00Z");
}

}  // namespace
