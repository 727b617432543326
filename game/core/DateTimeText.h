// Dates and times as text in one fixed culture per supported language:
//   en-US  "M/d/yyyy h:mm:ss tt"  12/23/2026 4:30:00 AM
//   pl-PL  "dd.MM.yyyy HH:mm:ss"  23.12.2026 04:30:00
// Reading such texts back (and ISO 8601) is DateTimeParser's.
#pragma once
#include <chrono>
#include <ctime>
#include <string>

#include "engine/platform/Application.h"

enum class DateCulture { EnUS, PlPL };

struct DateTimeText {
    // Polish for Polish, en-US for every other language.
    static DateCulture CultureOf(engine::SystemLanguage language);
    // The culture of the game's language on this device.
    static DateCulture CurrentCulture();

    static std::string Format(const std::tm& t, DateCulture culture);
    // `when` in local time / in UTC, in the current culture.
    static std::string Local(std::chrono::system_clock::time_point when);
    static std::string Utc(std::chrono::system_clock::time_point when);
};
