/*
 * Turns resource paths into files under one data folder and reads their text. root() picks the
 * folder: the override if set, else the result of FindRoot(), kept in the runtime's state. Find()
 * refuses paths that could leave that folder and tries the extensions in order; Exists() and
 * LoadText() both build on it.
 */
#include "engine/core/Resources.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FileUtil.h"
#include "SourcePaths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct ResourcesState {
    fs::path overrideRoot;
    fs::path foundRoot;  // from the environment, looked up once per runtime
};

// The error code keeps a failed lookup from throwing; it counts as no folder.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// An empty variable counts as unset. The last choice is returned without checking that it exists.
fs::path FindRoot() {
    if (const char* env = std::getenv("SPEEDWAY_RESOURCES"); env && *env) {
        if (IsFolder(env)) return env;
        Debug::LogWarning(std::string("SPEEDWAY_RESOURCES is '") + env +
                          "', which is not a folder; looking elsewhere");
    }
    // SDL hands over ownership of this string, so it is freed once the path is built.
    if (char* base = SDL_GetBasePath()) {
        fs::path beside = fs::path(base) / "data";
        SDL_free(base);
        if (IsFolder(beside)) return beside;
    }
    return SPEEDWAY_SOURCE_DATA_DIR;
}

// Resource paths stay inside the data folder.
bool IsValidResourcePath(std::string_view path) {
    if (path.empty()) return false;
    fs::path p(path);
    // On Windows "C:x" and "/x" are not absolute, yet joining either to the root would drop part
    // or all of it.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared, so a name like "a..b" is allowed.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

fs::path Resources::root() {
    Runtime* rt = Runtime::currentOrNull();
    // Without a runtime there is nowhere to keep the result, so each call searches again.
    if (!rt) return FindRoot();
    auto& s = rt->RunState<ResourcesState>();
    if (!s.overrideRoot.empty()) return s.overrideRoot;
    if (s.foundRoot.empty()) s.foundRoot = FindRoot();
    return s.foundRoot;
}

void Resources::SetRoot(const fs::path& dir) {
    Runtime::current().RunState<ResourcesState>().overrideRoot = dir;
}

std::optional<fs::path> Resources::Find(std::string_view resourcePath,
                                        std::initializer_list<std::string_view> extensions) {
    if (!IsValidResourcePath(resourcePath)) return std::nullopt;
    const fs::path base = root() / fs::path(resourcePath);
    for (std::string_view ext : extensions) {
        fs::path candidate = base;
        // Appends rather than replaces: "car.v2" becomes "car.v2.ini", not "car.ini".
        candidate += ext;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view resourcePath) { return Find(resourcePath).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    auto file = Find(resourcePath);
    if (!file) {
        Debug::LogWarning("Resource '" + std::string(resourcePath) + "' not found in '" +
                          root().string() + "'");
        return std::nullopt;
    }
    auto text = FileUtil::ReadFile(*file);
    if (!text)
        Debug::LogWarning("Resource '" + std::string(resourcePath) + "' could not be read from '" +
                          file->string() + "'");
    return text;
}

}  // namespace engine
