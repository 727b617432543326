/*
 * Reads single values out of server answers. Both readers share one helper that accepts only a
 * JSON object, then look up one key: an absent key leaves the record's default, and a key of the
 * wrong kind gives nullopt.
 */
#include "game/net/NetworkMessages.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

namespace {

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    // An answer from the network is outside input: parsed under the nesting limit.
    std::optional<nlohmann::json> json = engine::DataRead::Parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

}  // namespace

std::optional<NetworkError> NetworkError::FromJson(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) return std::nullopt;
    NetworkError error;
    const auto it = json->find("result");
    if (it == json->end()) return error;
    if (!it->is_number_integer()) return std::nullopt;
    const auto value = it->get<long long>();
    // The range is checked while the value is still 64 bits wide, because the cast would change
    // it: 3000000000 gives nullopt instead of a negative number.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    error.result = static_cast<int>(value);
    return error;
}

std::optional<NetworkServerTime> NetworkServerTime::FromJson(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) return std::nullopt;
    NetworkServerTime time;
    const auto it = json->find("server_time");
    if (it == json->end()) return time;
    if (!it->is_string()) return std::nullopt;
    time.server_time = it->get<std::string>();
    return time;
}
