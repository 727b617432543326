// Time texts for display and the game's composite format texts ("{0} of {1}").
#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>

struct StringFormater {
    // Whole seconds (t >= 0; negative counts as 0) as "1h 5min", "12min", "3min 7s" or "59s":
    // hours and minutes from an hour on, minutes alone from ten minutes on, minutes and
    // seconds from a minute on. Lootbox timers and the played-time statistic.
    static std::string FormatSeconds(int t);

    // Seconds as "mm:ss:hh" (minutes, seconds, hundredths; each at least two digits):
    // 65.257 gives "01:05:26". Hundredths are rounded half to even and wrap at 100 without
    // carrying into the seconds. Race times and local records; negative counts as 0.
    static std::string FormatSecondsWithMilliseconds(float t);

    // A composite format text: "{0}", "{1}" are the arguments by position, reusable, braces
    // doubled to escape. A text that does not fit the arguments (a translator's "{2}" with
    // two arguments) is logged and returned as it is.
    template <class... Args>
    static std::string Format(std::string_view formatText, const Args&... args) {
        try {
            return fmt::vformat(fmt::string_view(formatText.data(), formatText.size()),
                                fmt::make_format_args(args...));
        } catch (const fmt::format_error& e) {
            LogFormatError(formatText, sizeof...(Args), e.what());
            return std::string(formatText);
        }
    }

private:
    static void LogFormatError(std::string_view formatText, std::size_t argumentCount,
                               const char* what);
};
