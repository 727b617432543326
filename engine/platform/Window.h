// The game window: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 when the
// desktop profile is refused), 4x multisampling when the driver offers it and renders in
// hardware. Opening it sets
// engine::Screen to the drawable size; PollEvents keeps Screen in step with resizes, applies
// the display rules the game set (Screen's sleep timeout, Application's vsync count) and hands
// every event to the input source. Fullscreen is switched with SetFullscreen, which the
// program hands Screen as its fullscreen handler. Nothing here runs in headless builds and tests unless a
// window is opened on purpose.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlInputSource;

struct WindowOptions {
    std::string title = "Speedway";
    int width = 960, height = 540;  // window points; 540 x 960 makes a portrait phone shape
    bool resizable = true;
    bool fullscreen = false;  // the desktop's resolution, no borders
    bool hidden = false;  // tests draw without showing anything
    // Samples asked for first; 0 is the fallback. kAutoMsaa: 4, except on software rasterisers
    // (llvmpipe, softpipe), where every sample is shaded and blended on the CPU and 4x costs
    // about twice the frame; SPEEDWAY_MSAA=<n> in the environment overrides the choice.
    static constexpr int kAutoMsaa = -1;
    int msaaSamples = kAutoMsaa;
    bool vsync = true;
    bool preferGles = false;  // try OpenGL ES 3.0 before desktop GL (phones' profile)
};

class Window {
public:
    // Opens the window and makes its GL context current. On failure (no video device, no GL
    // context) logs one line saying why and returns nullptr; the caller carries on headless.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue: resizes update Screen and the input source's window size; a close
    // request sets closeRequested(); focus, background and foreground notices reach
    // Application (a phone's "terminating" notice quits).
    // Every event also goes to `input` when given.
    void PollEvents(SdlInputSource* input);
    // Handles one event as PollEvents does (tests push synthetic ones).
    void HandleEvent(const SDL_Event& e, SdlInputSource* input);
    void SwapBuffers();

    bool closeRequested() const { return closeRequested_; }
    bool isFullscreen() const { return fullscreen_; }
    // The size in points the window had when last not fullscreen (what a next run reopens at).
    int windowedWidth() const { return windowedW_; }
    int windowedHeight() const { return windowedH_; }
    // Size in window points and in drawable pixels (they differ on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    // Multisample count of the default framebuffer (0 without MSAA).
    int samples() const { return samples_; }
    // The driver rasterises on the CPU (Mesa's llvmpipe or softpipe, or another swrast).
    bool isSoftwareRenderer() const { return software_; }
    bool isGles() const { return gles_; }
    // Alive as long as the GL context is; GL objects held elsewhere check it before they
    // delete anything, so a backend may outlive the window.
    std::weak_ptr<void> contextToken() const { return token_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Sets the window size in points (as a user's resize would) and updates Screen. Swaps
    // the buffers once, so the frame drawn next has the new size.
    void SetSize(int width, int height);
    // Fullscreen at the desktop's resolution, or back to the window; true when the window is
    // fullscreen afterwards (a refused switch is logged and changes nothing).
    bool SetFullscreen(bool on);

private:
    Window() = default;
    void RefreshSize(SdlInputSource* input);
    void ApplyDisplayRules(SdlInputSource* input);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::shared_ptr<int> token_;
    int width_ = 0, height_ = 0, drawableW_ = 0, drawableH_ = 0;
    int windowedW_ = 0, windowedH_ = 0;
    int samples_ = 0;
    int swapInterval_ = 0;
    bool fullscreen_ = false;
    bool screenSaverOff_ = false;
    bool gles_ = false;
    bool software_ = false;
    bool closeRequested_ = false;
};

}  // namespace engine
