#include "engine/input/Screen.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct ScreenSize {
    int width = 1920, height = 1080;
};
// Used before a runtime exists; each runtime starts from it.
ScreenSize g_startup;

struct ScreenState {
    ScreenSize size = g_startup;
};

bool g_fullScreen = false;
std::function<bool(bool)>& FullScreenHandler() {
    static std::function<bool(bool)> handler;
    return handler;
}

ScreenSize& Current() {
    if (Runtime* rt = Runtime::currentOrNull()) return rt->RunState<ScreenState>().size;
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
    ScreenSize& s = Current();
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

bool Screen::fullScreen() {
    return g_fullScreen;
}

void Screen::SetFullScreen(bool on) {
    g_fullScreen = FullScreenHandler() ? FullScreenHandler()(on) : on;
}

void Screen::SetFullScreenHandler(std::function<bool(bool)> handler) {
    FullScreenHandler() = std::move(handler);
}

}  // namespace engine
