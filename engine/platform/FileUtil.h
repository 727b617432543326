// Whole-file reads and crash-safe writes. Every file the game writes goes through
// WriteFileAtomic, so a crash leaves either the old file or the new one, never half of one.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileUtil {
    // Writes `bytes` to a temporary file in the same folder, flushes it to the disk and
    // renames it over `path` (missing parent folders are created). The temporary file has a
    // fresh unguessable name (".<name>.<pid>.<random>.tmp") and is created exclusively
    // without following links, so nothing planted in the folder redirects the write; a link
    // at `path` itself is replaced, never written through. On any failure the error is
    // logged, the temporary file is removed, the old file is left as it was, and the result
    // is false.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

    // Removes the temporary files that writers killed mid-write left in `folder` (this
    // pattern and the older ".<name>.<pid>-<n>.tmp"), except those of writers still running.
    // Returns how many went; logged when any did. Programs run it on their data folder at
    // start (Application does, the first time the folder is asked for).
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // The temporary-file name pattern, for tests: whether `name` is one of ours.
    static bool IsTemporaryName(std::string_view name);

    // Tests make the random part of temporary names predictable; nullptr restores it.
    static void SetTemporarySuffixSourceForTests(uint64_t (*source)());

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
