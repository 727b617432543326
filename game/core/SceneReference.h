// A scene named by its path ("Scenes/MainMenu" or just "MainMenu"), as a field that a scene
// change or a list of scenes holds. Converts to that text where a scene name is expected; the
// scene loader takes either form (SceneName strips the folders).
#pragma once
#include <string>
#include <string_view>

struct SceneReference {
    std::string ScenePath;

    operator const std::string&() const { return ScenePath; }  // NOLINT: converts by design
    const std::string& str() const { return ScenePath; }

    // The scene's name in a path: after the last '/', without an extension.
    static std::string SceneName(std::string_view pathOrName) {
        const size_t slash = pathOrName.find_last_of('/');
        std::string_view name = slash == std::string_view::npos ? pathOrName : pathOrName.substr(slash + 1);
        if (const size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
            name = name.substr(0, dot);
        return std::string(name);
    }
};
