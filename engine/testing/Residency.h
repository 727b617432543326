// How much of a mapped file this process holds in memory, for tests of what is let go.
#pragma once
#include <filesystem>

namespace engine::testing {

// Resident kilobytes of this process's mapping of `file` (the first, from /proc/self/smaps);
// -1 when the file is not mapped.
long MappedResidentKb(const std::filesystem::path& file);

}  // namespace engine::testing
