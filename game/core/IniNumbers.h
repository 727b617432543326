// Strict number reads from INI values: the whole trimmed value must be a decimal number in the
// invariant culture ("1.5", "-2", "+3"), otherwise the caller's fallback is used. inih's own
// GetInteger/GetReal accept a leading number and ignore the rest ("12abc" reads 12) and take
// "010" as octal, which the tables must not do.
//
// The ranged getters also check the value against the range the game can use: a value that
// is present but unreadable or outside it is logged with the file (an engine::DataRead::Source
// set by the reader), section and key, and the fallback is used.
#pragma once
#include <INIReader.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DataRead.h"

namespace IniNumbers {

inline std::string_view Digits(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

inline std::optional<int32_t> ParseInt32(std::string_view text) {
    text = Digits(text);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

inline std::optional<double> ParseDouble(std::string_view text) {
    text = Digits(text);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v,
                                     std::chars_format::fixed | std::chars_format::scientific);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

inline int32_t GetInt32(const INIReader& reader, const std::string& section, const std::string& key,
                        int32_t fallback) {
    return ParseInt32(reader.Get(section, key, "")).value_or(fallback);
}

inline double GetDouble(const INIReader& reader, const std::string& section, const std::string& key,
                        double fallback) {
    return ParseDouble(reader.Get(section, key, "")).value_or(fallback);
}

inline int32_t GetInt32(const INIReader& reader, const std::string& section, const std::string& key,
                        int32_t fallback, engine::DataRead::Range<int32_t> range) {
    if (!reader.HasValue(section, key)) return fallback;
    const std::string text = reader.Get(section, key, "");
    const engine::DataRead::Key where(section + "." + key);
    return engine::DataRead::Checked(ParseInt32(text), text, fallback, range);
}

// A double parsed from the text, as a float inside `range` (so never beyond float range).
inline float GetFloat(const INIReader& reader, const std::string& section, const std::string& key,
                      float fallback, engine::DataRead::Range<float> range) {
    if (!reader.HasValue(section, key)) return fallback;
    const std::string text = reader.Get(section, key, "");
    const engine::DataRead::Key where(section + "." + key);
    const std::optional<double> parsed = ParseDouble(text);
    if (!parsed || !std::isfinite(*parsed))
        return engine::DataRead::Checked<float>(std::nullopt, text, fallback, range);
    if (!(*parsed >= range.min && *parsed <= range.max)) {
        engine::DataRead::Report(fmt::format("{} is outside {} to {}; the default {} is used", text,
                                             range.min, range.max, fallback));
        return fallback;
    }
    return static_cast<float>(*parsed);
}

}  // namespace IniNumbers
