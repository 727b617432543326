// Strict number reads from INI values: the whole trimmed value must be a decimal number in the
// invariant culture ("1.5", "-2", "+3"), otherwise the caller's fallback is used. inih's own
// GetInteger/GetReal accept a leading number and ignore the rest ("12abc" reads 12) and take
// "010" as octal, which the tables must not do.
#pragma once
#include <INIReader.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace IniNumbers
