// The size of the screen (or window) in pixels, and the display rules a game asks of the
// platform. Per engine run; the window sets the size when it opens or resizes, tests set it to
// try other shapes. Default 1920 x 1080, windowed, the system's sleep setting.
//
// Full screen is the window's: the program that opens one installs a handler that switches
// it; without a handler (headless runs, tests) only the flag changes. The sleep timeout is
// applied by the window at each event poll.
#pragma once
#include <functional>

#include "engine/math/Vector2.h"

namespace engine {

struct SleepTimeout {
    static constexpr int NeverSleep = -1;     // the screen stays on while the game runs
    static constexpr int SystemSetting = -2;  // the device's own dimming and sleep
};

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

    // SleepTimeout::NeverSleep or SleepTimeout::SystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace engine
