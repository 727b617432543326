/*
 * Passes the fullscreen switch to the engine's screen and keeps that choice and the window size in
 * PlayerPrefs. The live state comes from the screen, the Stored functions read only the saved
 * values.
 */
#include "game/services/DisplaySettings.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/input/Screen.h"

bool DisplaySettings::IsFullscreen() {
    return engine::Screen::fullScreen();
}

void DisplaySettings::SetFullscreen(bool on) {
    engine::Screen::SetFullScreen(on);
    // What the window really became, so a refused switch is not remembered.
    engine::PlayerPrefs::SetInt(FullscreenKey, engine::Screen::fullScreen() ? 1 : 0);
}

void DisplaySettings::ToggleFullscreen() {
    SetFullscreen(!IsFullscreen());
}

bool DisplaySettings::StoredFullscreen() {
    return engine::PlayerPrefs::GetInt(FullscreenKey, 0) == 1;
}

std::optional<WindowSize> DisplaySettings::StoredWindowSize() {
    // A missing key reads as 0, which is under the minimum side, so an unsaved size gives nullopt.
    const WindowSize size{engine::PlayerPrefs::GetInt(WindowWidthKey, 0),
                          engine::PlayerPrefs::GetInt(WindowHeightKey, 0)};
    // Both limits are inclusive: 240 passes, 239 does not.
    auto usable = [](int side) { return side >= kMinimumWindowSide && side <= kMaximumWindowSide; };
    if (!usable(size.width) || !usable(size.height)) return std::nullopt;
    return size;
}

void DisplaySettings::StoreWindowSize(WindowSize size) {
    // Saved unchecked; the range is tested on reading.
    engine::PlayerPrefs::SetInt(WindowWidthKey, size.width);
    engine::PlayerPrefs::SetInt(WindowHeightKey, size.height);
}
