// The size of the screen (or window) in pixels. Per engine run; the window sets it when it
// opens or resizes, tests set it to try other shapes. Default 1920 x 1080.
//
// Full screen is the window's: the program that opens one installs a handler that switches
// it; without a handler (headless runs, tests) only the flag changes. Process-wide.
#pragma once
#include <functional>

#include "engine/math/Vector2.h"

namespace engine {

struct Screen {
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static void SetResolution(int width, int height);

    static bool fullScreen();
    // Asks the handler for the change; the flag follows what the handler reports.
    static void SetFullScreen(bool on);
    // Returns whether the window is full screen after the request; empty: no window.
    static void SetFullScreenHandler(std::function<bool(bool)> handler);
};

}  // namespace engine
