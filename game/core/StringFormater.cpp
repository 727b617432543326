/*
 * Turns times into display text and reports format texts that do not fit their arguments. Both
 * time methods first force the input into a range where the integer arithmetic holds, then split
 * it by division and remainder.
 */
#include "game/core/StringFormater.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

std::string StringFormater::FormatSeconds(int t) {
    t = std::max(t, 0);
    const int h = t / 3600;
    const int r = t % 3600;
    const int m = r / 60;
    const int s = r % 60;
    if (t >= 3600) return fmt::format("{}h {}min", h, m);
    // Below an hour r equals t, so 750 gives "12min" and drops the 30 seconds.
    if (r >= 600) return fmt::format("{}min", m);
    if (r >= 60) return fmt::format("{}min {}s", m, s);
    return fmt::format("{}s", s);
}

std::string StringFormater::FormatSecondsWithMilliseconds(float t) {
    if (!(t > 0.0f)) t = 0.0f;  // also NaN
    t = std::fmin(t, 1e15f);    // a time from a save; beyond this the cast would overflow
    const long long whole = static_cast<long long>(t);
    const float fraction = t - static_cast<float>(whole);
    // A fraction of 0.996 rounds to 100, which the remainder turns into 0 to keep two digits.
    const long long hundredths =
        static_cast<long long>(engine::Mathf::RoundHalfEven(fraction * 100.0f)) % 100;
    return fmt::format("{:02}:{:02}:{:02}", whole / 60, whole % 60, hundredths);
}

void StringFormater::LogFormatError(std::string_view formatText, std::size_t argumentCount,
                                    const char* what) {
    // The faulty text is passed as an argument, so its braces are printed and not parsed again.
    engine::Debug::LogError(fmt::format("Text \"{}\" does not fit its {} argument(s): {}",
                                        formatText, argumentCount, what));
}
