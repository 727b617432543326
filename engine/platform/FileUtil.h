// Whole-file reads and crash-safe writes. Every file the game writes goes through
// WriteFileAtomic, so a crash leaves either the old file or the new one, never half of one.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileUtil {
    // Writes `bytes` to a temporary file in the same folder, flushes it to the disk and
    // renames it over `path` (missing parent folders are created). On any failure the error
    // is logged, the temporary file is removed, the old file is left as it was, and the
    // result is false.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

    // The whole file, or nullopt. A missing file is not an error (nothing is logged);
    // any other failure (a folder, no permission, a read error) is logged.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    // Keeps a file that could not be used as "<name>.bad" beside it (an older .bad is
    // replaced), so the player's data survives the fresh file written next. Logged.
    // False when there is no such file or it could not be moved.
    static bool KeepBadCopy(const std::filesystem::path& path);

    // "<path>.bad": where KeepBadCopy puts a file.
    static std::filesystem::path BadCopyPath(const std::filesystem::path& path);
};

}  // namespace engine
