/*
 * Keeps the screen size per runtime, or in a global while none exists.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct ScreenSize {
    int width = 1920, height = 1080;
};
// Used before a runtime exists; each runtime starts from it.
ScreenSize g_startup;

struct ScreenState {
    // Copied when the state is created; later changes to either do not reach the other.
    ScreenSize size = g_startup;
};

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
    // At least 1, because mouse scaling may divide by it.
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

}  // namespace engine
