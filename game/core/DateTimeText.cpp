/*
 * Writes calendar fields as text in the US or the Polish form. Local and Utc turn a clock time
 * into fields and pass them to Format with the culture of the moment, which is asked for on each
 * call and not cached, so a language change shows in the next text.
 */
#include "game/core/DateTimeText.h"

#include <fmt/format.h>

#include "game/core/GameLanguage.h"

DateCulture DateTimeText::CultureOf(engine::SystemLanguage language) {
    return language == engine::SystemLanguage::Polish ? DateCulture::PlPL : DateCulture::EnUS;
}

DateCulture DateTimeText::CurrentCulture() {
    // Also updates the language that GameLanguage remembers as last chosen.
    return CultureOf(GameLanguage::GetSystemLanguageForDevice());
}

std::string DateTimeText::Format(const std::tm& t, DateCulture culture) {
    const int year = t.tm_year + 1900;
    const int month = t.tm_mon + 1;
    switch (culture) {
        case DateCulture::PlPL:
            return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", t.tm_mday, month, year,
                               t.tm_hour, t.tm_min, t.tm_sec);
        case DateCulture::EnUS:
            break;
    }
    // A 12-hour clock has no 0: hours 0 and 12 both show as 12, told apart by AM and PM, and 13
    // shows as 1.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", month, t.tm_mday, year, hour12, t.tm_min,
                       t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
}

std::string DateTimeText::Local(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // The _r form fills our own struct instead of a buffer shared by the process.
    localtime_r(&seconds, &local);
    return Format(local, CurrentCulture());
}

std::string DateTimeText::Utc(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return Format(utc, CurrentCulture());
}
