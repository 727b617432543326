/*
 * Holds the display settings that the static Screen calls read and write. Current picks the store:
 * the running engine's own ScreenState when there is a Runtime, otherwise g_startup, whose values
 * a ScreenState copies when it is built. A later change to g_startup does not reach a state that
 * already exists.
 */
#include "engine/input/Screen.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct ScreenSettings {
    int width = 1920, height = 1080;
    bool fullScreen = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::function<bool(bool)> fullScreenHandler;
};
// Used before a runtime exists; each runtime starts from it.
ScreenSettings g_startup;

struct ScreenState {
    ScreenSettings settings = g_startup;
};

ScreenSettings& Current() {
    if (Runtime* rt = Runtime::currentOrNull()) return rt->RunState<ScreenState>().settings;
    return g_startup;
}
}  // namespace

int Screen::width() {
    return Current().width;
}
int Screen::height() {
    return Current().height;
}

void Screen::SetResolution(int width, int height) {
    ScreenSettings& s = Current();
    // At least 1 each way, since SdlInputSource::MousePoint divides by this size when no window
    // size is set.
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

bool Screen::fullScreen() {
    return Current().fullScreen;
}

void Screen::SetFullScreen(bool on) {
    ScreenSettings& s = Current();
    s.fullScreen = s.fullScreenHandler ? s.fullScreenHandler(on) : on;
}

void Screen::SetFullScreenHandler(std::function<bool(bool)> handler) {
    Current().fullScreenHandler = std::move(handler);
}

int Screen::sleepTimeout() {
    return Current().sleepTimeout;
}

void Screen::SetSleepTimeout(int timeout) {
    // Values other than NeverSleep fall back to SystemSetting: 30 is stored as -2.
    Current().sleepTimeout =
        timeout == SleepTimeout::NeverSleep ? SleepTimeout::NeverSleep : SleepTimeout::SystemSetting;
}

}  // namespace engine
