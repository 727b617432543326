// Text assets by resource path: "Skills/Turbo" is data/Skills/Turbo.ini (or .txt, .json).
// The data folder is SPEEDWAY_RESOURCES, else data/ beside the executable, else the source
// tree's data/ this build was made from. Read-only; nothing here writes files.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Resources {
    // The data folder in use.
    static std::filesystem::path root();
    // Uses `dir` as the data folder for the current runtime (tests); empty goes back to the
    // folder found from the environment. Needs a runtime; gone with it.
    static void SetRoot(const std::filesystem::path& dir);

    // The file of a resource path with the first of `extensions` that exists (text assets
    // try .ini, .txt, .json in that order), or nullopt.
    // Paths that are empty, absolute or climb out with ".." find nothing.
    static std::optional<std::filesystem::path> Find(
        std::string_view resourcePath,
        std::initializer_list<std::string_view> extensions = {".ini", ".txt", ".json"});
    static bool Exists(std::string_view resourcePath);

    // The text of a resource; a missing or unreadable one logs a warning naming the path
    // and gives nullopt.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
};

}  // namespace engine
