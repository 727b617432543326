// The floor of the start-up benchmark: the least a windowed game does before its first frame.
// Opens the game's window (SDL2 and the same GL context), clears it, presents it, says so on
// stderr in the game's words and exits. bench_startup times it beside the game.
#include <epoxy/gl.h>

#include <cstdio>

#include "engine/platform/Window.h"

int main() {
    std::unique_ptr<engine::Window> window = engine::Window::Open({});
    if (!window) return 1;
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    window->SwapBuffers();
    std::fprintf(stderr, "First frame shown\n");
    return 0;
}
