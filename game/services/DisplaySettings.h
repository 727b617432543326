// The window's fullscreen switch and size, kept in the stored settings (PlayerPrefs) so the next
// run opens the window the same way. The options panel's switch and F11 (FullscreenSwitch) call
// SetFullscreen / ToggleFullscreen; the window follows at its next frame. Headless runs store
// the choice all the same.
#pragma once
#include <optional>
#include <string_view>

struct WindowSize {
    int width = 0, height = 0;  // window points
};

struct DisplaySettings {
    static constexpr std::string_view FullscreenKey = "Fullscreen";  // 1 fullscreen, 0 windowed
    static constexpr std::string_view WindowWidthKey = "WindowWidth";
    static constexpr std::string_view WindowHeightKey = "WindowHeight";
    static constexpr int kMinimumWindowSide = 240;  // stored sizes below are not reopened
    static constexpr int kMaximumWindowSide = 16384;

    static bool IsFullscreen();
    // Switches now and stores the choice.
    static void SetFullscreen(bool on);
    static void ToggleFullscreen();

    // What the last run chose; false when nothing is stored.
    static bool StoredFullscreen();
    // The last windowed size, when one is stored and usable.
    static std::optional<WindowSize> StoredWindowSize();
    static void StoreWindowSize(WindowSize size);
};
