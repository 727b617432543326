// Reads dates and times written as text: the fixed culture's own form (DateTimeText) and, in
// every culture, ISO 8601 ("2026-12-23T04:30:00Z", with or without zone or fraction), as
// platform date parsers do. The server answers in ISO 8601 UTC.
//
//   en-US  12/23/2026 4:30:00 AM   (seconds or the time may be left out; a 24-hour time
//                                   without AM/PM is read too)
//   pl-PL  23.12.2026 04:30:00     (seconds or the time may be left out)
//
// A text that is not a valid date (garbage, 31.02., 25:00) gives nullopt, never a made-up
// time; the caller logs its own failure. Surrounding white space is ignored.
//
// Results carry no zone: a culture text is taken as it stands, an ISO text with a zone is
// brought to UTC, one without is taken as it stands. A difference between two texts of the
// same kind is therefore exact, which is all the real-time timers need.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/DateTimeText.h"

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

struct DateTimeParser {
    static std::optional<DateTime> Parse(std::string_view text, DateCulture culture);
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // The fields of `time` for DateTimeText::Format (whole seconds).
    static std::tm ToTm(DateTime time);
    // "2026-12-23T04:30:00Z", whole seconds.
    static std::string FormatIso8601(DateTime time);
};
