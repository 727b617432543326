/*
 * Handles player files that fail to load: Report covers a file that is unusable as a whole, while
 * RefusedValues spans one read and its Finish, called after the reading, deals with single values
 * that were turned down.
 */
#include "game/core/SaveFileFault.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/FileUtil.h"

void SaveFileFault::Report(std::string_view what, const std::string& path, std::string_view why) {
    engine::Debug::LogError(std::string(what) + " could not be read from '" + path + "' (" +
                            std::string(why) + "); using defaults");
    engine::FileUtil::KeepBadCopy(path);
}

// Members initialise in declaration order, so path_ is filled before source_ uses it; the
// parameter has been moved from by then.
SaveFileFault::RefusedValues::RefusedValues(std::string_view what, std::string path)
    : what_(what), path_(std::move(path)), source_(path_) {}

int SaveFileFault::RefusedValues::Finish() {
    const auto& refused = capture_.entries();
    for (const auto& entry : refused)
        engine::Debug::LogWarning(
            fmt::format("{} '{}', key '{}': {}", what_, path_, entry.key, entry.message));
    // With nothing refused, no copy is made and an earlier bad copy stays untouched.
    if (refused.empty()) return 0;
    namespace fs = std::filesystem;
    const fs::path bad = engine::FileUtil::BadCopyPath(path_);
    std::error_code ec;
    // Replaces an older copy; with ec, a failed copy is logged, not thrown.
    fs::copy_file(path_, bad, fs::copy_options::overwrite_existing, ec);
    if (ec)
        engine::Debug::LogError(fmt::format("{}: '{}' could not be kept as '{}' ({})", what_,
                                            path_, bad.string(), ec.message()));
    else
        engine::Debug::LogWarning(fmt::format(
            "{}: {} value(s) of '{}' were refused and keep their defaults; the file as it was "
            "is kept as '{}'",
            what_, refused.size(), path_, bad.string()));
    return static_cast<int>(refused.size());
}
