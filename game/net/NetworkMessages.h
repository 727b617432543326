// The JSON messages of the game server, read without ever throwing: a body that is not the
// expected JSON gives nullopt and the caller treats it as an error answer.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// Error report in any answer: a negative `result` is an error reported by the server; a body
// without the key gives 0.
struct NetworkError {
    int result = 0;

    // nullopt when `text` is not a JSON object or its "result" is not an integer.
    static std::optional<NetworkError> FromJson(std::string_view text);
};

// Answer of GetServerTime: {"server_time":"2026-12-23T04:30:00Z"}, a date and time text that
// DateTimeParser reads.
struct NetworkServerTime {
    std::string server_time;

    // nullopt when `text` is not a JSON object or "server_time" is present but not a string.
    static std::optional<NetworkServerTime> FromJson(std::string_view text);
};
