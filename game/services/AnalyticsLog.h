// Where the game's analytics back ends write: one JSON object a line ("time", "backend",
// "kind", "fields") appended to "analytics.jsonl" in the data folder. When a line would take
// the file past the size limit, the file becomes "analytics.1.jsonl" (replacing the older one)
// and a new file starts, so the two never hold more than about twice the limit. A crash can
// cut the last line short; readers skip lines that do not parse.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

struct AnalyticsLog {
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kRotatedFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t kDefaultSizeLimit = 256 * 1024;  // bytes

    // Appends one event now (UTC time with milliseconds); false (logged) when the file
    // cannot be written.
    static bool Append(std::string_view backend, std::string_view kind,
                       const nlohmann::ordered_json& fields);

    static std::filesystem::path FilePath();
    static std::filesystem::path RotatedFilePath();
    // Per run; tests make it small.
    static std::uintmax_t SizeLimit();
    static void SetSizeLimit(std::uintmax_t bytes);
};
