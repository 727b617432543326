/*
 * Appends one JSON line per event to a file in the persistent data folder and renames that file
 * aside when it grows too large. Append opens the file anew for each event, so no handle stays
 * open between calls and a rename never meets one of its own. The size limit is per-run state, so
 * a changed limit does not outlast the run.
 */
#include "game/services/AnalyticsLog.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace {

struct AnalyticsLogRunState {
    std::uintmax_t sizeLimit = AnalyticsLog::kDefaultSizeLimit;
};

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part of the second that the calendar fields cannot hold: 1500 ms since
    // the epoch gives 500.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm counts years from 1900 and months from 0, so 124 and 0 are printed as 2024-01.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
}

}  // namespace

std::filesystem::path AnalyticsLog::FilePath() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / kFileName;
}

std::filesystem::path AnalyticsLog::RotatedFilePath() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / kRotatedFileName;
}

std::uintmax_t AnalyticsLog::SizeLimit() {
    return engine::Runtime::current().RunState<AnalyticsLogRunState>().sizeLimit;
}

void AnalyticsLog::SetSizeLimit(std::uintmax_t bytes) {
    engine::Runtime::current().RunState<AnalyticsLogRunState>().sizeLimit = bytes;
}

bool AnalyticsLog::Append(std::string_view backend, std::string_view kind,
                          const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["backend"] = backend;
    line["kind"] = kind;
    // An event passed without fields is written with an empty object, not null, so readers can
    // treat the key alike.
    line["fields"] = fields.is_null() ? nlohmann::ordered_json::object() : fields;
    const std::string text = line.dump() + "\n";

    const std::filesystem::path path = FilePath();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    // With a limit of 262144 bytes, a file of 262100 and a line of 100 would reach 262200, so the
    // file is rotated first; landing exactly on the limit does not rotate. An empty file is never
    // rotated, even for a line longer than the limit. If the size cannot be read, or the rename
    // fails, the line is still appended to the current file.
    if (!ec && size > 0 && size + text.size() > SizeLimit()) {
        std::filesystem::rename(path, RotatedFilePath(), ec);
        if (ec) engine::Debug::LogWarning("Analytics log not rotated: " + ec.message());
    }

    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    // The flush above pushes the buffered text out first, so a failed write already shows in the
    // stream state here, as does a failed open.
    if (!out) {
        engine::Debug::LogWarning("Analytics log not written: " + path.string());
        return false;
    }
    return true;
}
