/*
 * Gives floats their shortest decimal value as a double and parses text into a JSON object,
 * signalling failure by return value.
 */
#include "game/core/JsonFields.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace JsonFields {

double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    // Without a precision, to_chars picks the fewest digits that still identify the float; 32
    // characters always suffice.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return static_cast<double>(value);
    double result = 0.0;
    if (std::from_chars(buffer, end, result).ec != std::errc{}) return static_cast<double>(value);
    return result;
}

std::optional<nlohmann::ordered_json> ParseObject(std::string_view text, std::string* why) {
    std::string problem;
    std::optional<nlohmann::ordered_json> j = engine::DataRead::Parse<nlohmann::ordered_json>(text, &problem);
    if (!j) {
        if (why) *why = problem;
        return std::nullopt;
    }
    // Valid JSON such as [1] or null stops here, because members are read by key.
    if (!j->is_object()) {
        if (why) *why = "the JSON is not an object";
        return std::nullopt;
    }
    return j;
}

}  // namespace JsonFields
