/*
 * Gives fuzz targets a private copy of the game data and a running engine world. Init must come
 * first: it makes the copy, creates the world and points Resources at the copy. A ReplacedFile
 * then swaps one file's text for as long as it lives, dropping cached assets on both changes so
 * that loads read the file again. The shipped data itself is only read.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "SourcePaths.h"
#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/testing/World.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

struct Run {
    fs::path data;
    std::unique_ptr<engine::testing::World> world;
};

// Never destroyed: the engine's own statics go first at exit.
Run& TheRun() {
    static Run* run = new Run;
    return *run;
}

// A file that can't be opened reads as empty text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

void Init() {
    Run& run = TheRun();
    // The world marks a finished setup, so calling Init for every input costs nothing after the
    // first.
    if (run.world) return;
    engine::Debug::SetConsoleEnabled(false);
    // A run that crashed (a finding) or timed out left its copy: remove those of ended runs.
    const std::string prefix = "speedway-fuzz-data-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // The rest of the name is a process id, and /proc has an entry for it while that process
        // lives. Copies of fuzzers running in parallel therefore stay.
        if (name.starts_with(prefix) && !fs::exists("/proc/" + name.substr(prefix.size())))
            fs::remove_all(entry.path(), ec);
    }
    run.data = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
    // An ended run may have had the same process id; fs::copy with these options fails on files
    // that already exist.
    fs::remove_all(run.data);
    fs::copy(SPEEDWAY_SOURCE_DATA_DIR, run.data, fs::copy_options::recursive);
    run.world = std::make_unique<engine::testing::World>();
    engine::Resources::SetRoot(run.data);
    // The copy goes when the run ends, however it ends normally.
    std::atexit([] {
        // With an error code a failed removal is ignored; an exception leaving an exit handler
        // would terminate the process.
        std::error_code ec;
        fs::remove_all(TheRun().data, ec);
    });
}

// original_ is read through path_, so path_ must be declared first in the class. Two replacements
// of the same file must end in reverse order, or the earlier text is not what remains.
ReplacedFile::ReplacedFile(const std::string& relativePath, std::string_view text)
    : path_(TheRun().data / relativePath), original_(ReadAll(path_)) {
    TheRun().world->log().Clear();  // the capture would grow with every refusal logged
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // cache is cleared.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    engine::Assets::ClearCache();
}

ReplacedFile::~ReplacedFile() {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << original_;
    engine::Assets::ClearCache();
}

// Looks in the source data, not the copy, so replacements don't affect the answer. Two dots
// anywhere refuse the path, even inside a name such as "a..b".
bool IsShippedFile(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.find("..") != std::string::npos) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(SPEEDWAY_SOURCE_DATA_DIR) / relativePath, ec);
}

// "a.json\n{}" gives "a.json" and "{}"; without a newline the whole input is the first part and
// the second is empty. The second part points into `data` and must not outlive it, while the first
// is a copy.
std::pair<std::string, std::string_view> SplitFirstLine(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t end = all.find('\n');
    if (end == std::string_view::npos) return {std::string(all), {}};
    return {std::string(all.substr(0, end)), all.substr(end + 1)};
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    // abort() makes the fuzzer record a crash. It also skips exit handlers, so this run's data
    // copy stays until a later Init removes it.
    std::abort();
}

}  // namespace fuzz
