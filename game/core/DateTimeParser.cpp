/*
 * Turns date text into a millisecond time point and breaks a time point down again into calendar
 * fields or ISO text. Each reader walks a Cursor from left to right, collects numbers into Fields
 * and hands them to Make, which does the range checks and the calendar arithmetic. Parse tries the
 * culture's own form first and falls back to ISO 8601. The readers keep no shared state, and a
 * mismatch at any step ends the attempt with nullopt.
 */
#include "game/core/DateTimeParser.h"

#include <fmt/format.h>

#include <cctype>

namespace {

using namespace std::chrono;

// Read position over borrowed text, which must outlive the cursor. Reads past the end are harmless
// because Peek gives '\0' there, which matches no digit, space or separator the readers ask for.
struct Cursor {
    std::string_view s;
    size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    // minDigits..maxDigits decimal digits.
    std::optional<int> Int(int minDigits, int maxDigits) {
        // Stops at maxDigits even when more digits follow: Int(1, 2) on "123" gives 12 and leaves
        // "3" for the caller's next check to refuse. Digits read before a failure stay consumed,
        // so callers give up instead of trying another form. At most four digits are asked for, so
        // value cannot overflow.
        int value = 0, n = 0;
        while (n < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (s[i++] - '0');
            ++n;
        }
        if (n < minDigits) return std::nullopt;
        return value;
    }
    bool Spaces() {
        const size_t start = i;
        while (Peek() == ' ') ++i;
        return i > start;
    }
};

std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

// Raw numbers as read, not yet checked against each other. The zeros for the clock are the result
// when the time or the seconds are left out.
struct Fields {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

std::optional<DateTime> Make(const Fields& f) {
    if (f.year < 1 || f.year > 9999) return std::nullopt;
    const year_month_day ymd{year{f.year}, month{static_cast<unsigned>(f.month)},
                             day{static_cast<unsigned>(f.day)}};
    // ok() knows month lengths and leap years, so 29.02.2024 passes while 29.02.2026 and month 0
    // or 13 do not.
    if (!ymd.ok()) return std::nullopt;
    // 24:00 and a leap second such as 23:59:60 are refused, not carried into the next day or
    // minute.
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
        return std::nullopt;
    return DateTime(sys_days(ymd)) + hours(f.hour) + minutes(f.minute) + seconds(f.second) +
           milliseconds(f.millisecond);
}

// "H:mm[:ss]" into f.
bool ReadClock(Cursor& c, Fields& f) {
    const auto h = c.Int(1, 2);
    if (!h || !c.Take(':')) return false;
    const auto m = c.Int(2, 2);
    if (!m) return false;
    f.hour = *h;
    f.minute = *m;
    // Seconds are optional, but once the second colon is there two digits must follow: "4:30"
    // passes, "4:30:" and "4:30:5" fail.
    if (c.Take(':')) {
        const auto s = c.Int(2, 2);
        if (!s) return false;
        f.second = *s;
    }
    return true;
}

// Ignores the case of the text only, so `word` must be given in upper case. The cursor moves only
// on a full match, which lets the caller try AM and then PM from the same place.
bool TakeWord(Cursor& c, std::string_view word) {
    if (c.s.size() - c.i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(c.s[c.i + k])) != word[k]) return false;
    c.i += word.size();
    return true;
}

// M/d/yyyy [h:mm[:ss] [AM|PM]]
std::optional<DateTime> ParseEnUs(std::string_view text) {
    Cursor c{text};
    Fields f;
    const auto m = c.Int(1, 2);
    if (!m || !c.Take('/')) return std::nullopt;
    const auto d = c.Int(1, 2);
    if (!d || !c.Take('/')) return std::nullopt;
    const auto y = c.Int(4, 4);
    if (!y) return std::nullopt;
    f.month = *m, f.day = *d, f.year = *y;
    if (c.AtEnd()) return Make(f);
    if (!c.Spaces() || !ReadClock(c, f)) return std::nullopt;
    // Ending here means a 24-hour time, so "16:30" is accepted and the 1..12 limit below is not
    // applied.
    if (c.AtEnd()) return Make(f);
    // The result is ignored on purpose: "4:30AM" reads the same as "4:30 AM".
    c.Spaces();
    const bool am = TakeWord(c, "AM");
    const bool pm = !am && TakeWord(c, "PM");
    if ((!am && !pm) || !c.AtEnd()) return std::nullopt;
    if (f.hour < 1 || f.hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12
    // and 4 PM gives 16.
    f.hour = f.hour % 12 + (pm ? 12 : 0);
    return Make(f);
}

// d.M.yyyy [H:mm[:ss]]
std::optional<DateTime> ParsePlPl(std::string_view text) {
    Cursor c{text};
    Fields f;
    const auto d = c.Int(1, 2);
    if (!d || !c.Take('.')) return std::nullopt;
    const auto m = c.Int(1, 2);
    if (!m || !c.Take('.')) return std::nullopt;
    const auto y = c.Int(4, 4);
    if (!y) return std::nullopt;
    f.day = *d, f.month = *m, f.year = *y;
    if (c.AtEnd()) return Make(f);
    if (!c.Spaces() || !ReadClock(c, f) || !c.AtEnd()) return std::nullopt;
    return Make(f);
}

}  // namespace

std::optional<DateTime> DateTimeParser::ParseIso8601(std::string_view text) {
    // yyyy-MM-dd[(T| )HH:mm[:ss[(.|,)fff…]]][Z|±HH[:?MM]]
    Cursor c{Trim(text)};
    Fields f;
    const auto y = c.Int(4, 4);
    if (!y || !c.Take('-')) return std::nullopt;
    const auto mo = c.Int(2, 2);
    if (!mo || !c.Take('-')) return std::nullopt;
    const auto d = c.Int(2, 2);
    if (!d) return std::nullopt;
    f.year = *y, f.month = *mo, f.day = *d;
    if (c.AtEnd()) return Make(f);
    // A zone can only follow a time, so "2026-12-23Z" stops here.
    if (!c.Take('T') && !c.Take('t') && !c.Take(' ')) return std::nullopt;
    const auto h = c.Int(2, 2);
    if (!h || !c.Take(':')) return std::nullopt;
    const auto mi = c.Int(2, 2);
    if (!mi) return std::nullopt;
    f.hour = *h, f.minute = *mi;
    if (c.Take(':')) {
        const auto s = c.Int(2, 2);
        if (!s) return std::nullopt;
        f.second = *s;
        if (c.Take('.') || c.Take(',')) {
            // Any number of digits; milliseconds are kept, the rest is dropped.
            int digits = 0, ms = 0;
            while (std::isdigit(static_cast<unsigned char>(c.Peek()))) {
                // Only the first three digits count, yet the loop consumes them all so that the
                // cursor ends up at the zone: ".1239" gives 123.
                if (digits < 3) ms = ms * 10 + (c.Peek() - '0');
                ++digits;
                ++c.i;
            }
            if (digits == 0) return std::nullopt;
            // Short fractions are scaled up to milliseconds: ".5" is read as 5 and becomes 500.
            for (int k = digits; k < 3; ++k) ms *= 10;
            f.millisecond = ms;
        }
    }
    minutes offset{0};
    if (c.Take('Z') || c.Take('z')) {
    } else if (c.Peek() == '+' || c.Peek() == '-') {
        const bool minus = c.Peek() == '-';
        ++c.i;
        const auto oh = c.Int(2, 2);
        if (!oh || *oh > 14) return std::nullopt;
        int om = 0;
        // Minutes may be missing altogether, as in "+02", but anything after the hours must be two
        // digits with or without a colon.
        if (!c.AtEnd()) {
            c.Take(':');
            const auto m = c.Int(2, 2);
            if (!m || *m > 59) return std::nullopt;
            om = *m;
        }
        offset = minutes(*oh * 60 + om);
        if (minus) offset = -offset;
    }
    if (!c.AtEnd()) return std::nullopt;
    const std::optional<DateTime> local = Make(f);
    if (!local) return std::nullopt;
    // Local time is ahead of UTC by the offset, hence the subtraction. It works on the time point,
    // not on the fields, so the date rolls over by itself: 2026-01-01T00:30+02:00 becomes
    // 2025-12-31T22:30.
    return *local - offset;
}

std::optional<DateTime> DateTimeParser::Parse(std::string_view text, DateCulture culture) {
    const std::string_view t = Trim(text);
    std::optional<DateTime> own;
    switch (culture) {
        case DateCulture::EnUS:
            own = ParseEnUs(t);
            break;
        case DateCulture::PlPL:
            own = ParsePlPl(t);
            break;
    }
    if (own) return own;
    // The forms cannot be confused: the cultures need '/' or '.' after one or two digits, ISO
    // needs four digits and '-'.
    return ParseIso8601(t);
}

std::tm DateTimeParser::ToTm(DateTime time) {
    // floor, unlike a truncating cast, also rounds down before 1970: one millisecond before the
    // epoch is 1969-12-31 23:59:59, and time - days is never negative.
    const sys_days days = floor<std::chrono::days>(time);
    const year_month_day ymd(days);
    const hh_mm_ss<seconds> clock(floor<seconds>(time - days));
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = static_cast<int>(clock.hours().count());
    tm.tm_min = static_cast<int>(clock.minutes().count());
    tm.tm_sec = static_cast<int>(clock.seconds().count());
    tm.tm_wday = static_cast<int>(weekday(days).c_encoding());
    // Counted from 0, so January 1 gives 0.
    tm.tm_yday = static_cast<int>((days - sys_days(ymd.year() / January / 1)).count());
    return tm;
}

std::string DateTimeParser::FormatIso8601(DateTime time) {
    // The fraction is lost here, so a text with milliseconds does not survive a round trip. The
    // 'Z' is written without any conversion: the time point is taken to be UTC already.
    const std::tm t = ToTm(time);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", t.tm_year + 1900, t.tm_mon + 1,
                       t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}
