// The size of the screen (or window) in pixels. Per engine run; the window sets it when it
// opens or resizes, tests set it to try other shapes. Default 1920 x 1080.
#pragma once
#include "engine/math/Vector2.h"

namespace engine {

struct Screen {
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static void SetResolution(int width, int height);
};

}  // namespace engine
