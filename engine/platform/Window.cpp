/*
 * Walks a short list of GL profile and multisampling combinations until one gives a usable
 * context, then keeps the window, Screen, Application and the input source in step while the game
 * runs. Open hands back either a complete Window or null, so the other methods rely on a live
 * window and context. PollEvents is the regular entry: it applies the display rules, then passes
 * each queued event to HandleEvent, which updates state before the input source sees the event.
 * RefreshSize is where size changes meet, whether they come from an event, SetSize or
 * SetFullscreen.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

// One candidate for Open's loop; zero samples asks for a plain framebuffer.
struct ContextTry {
    bool gles;
    int samples;
};

// Has to run before SDL_CreateWindow, because SDL chooses the window's pixel format from these
// attributes. The reset keeps values set for a failed try from leaking into the next one.
void SetContextAttributes(const ContextTry& t) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        t.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, t.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, t.samples);
}

// Needs a current context: without one glGetString gives null, the name becomes empty and the
// answer is false.
bool SoftwareRenderer() {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = r ? r : "";
    return name.find("llvmpipe") != std::string_view::npos ||
           name.find("softpipe") != std::string_view::npos ||
           name.find("Software Rasterizer") != std::string_view::npos;
}

// Samples to ask for: the option, or the environment's SPEEDWAY_MSAA when it is left on auto.
// -1 still means "4 unless the renderer is software", decided once a context exists.
int RequestedSamples(const WindowOptions& options) {
    // An explicit option wins over the environment. Clamping turns -3 into 0, so a stray negative
    // cannot be mistaken for the auto value later.
    if (options.msaaSamples != WindowOptions::kAutoMsaa) return std::max(options.msaaSamples, 0);
    // An empty variable counts as unset. Text that is not a number reads as 0 through atoi and so
    // turns multisampling off.
    if (const char* env = std::getenv("SPEEDWAY_MSAA"); env && *env)
        return std::max(std::atoi(env), 0);
    return WindowOptions::kAutoMsaa;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarningFormat("No window: SDL video could not start ({}); running headless",
                                SDL_GetError());
        return nullptr;
    }
    // Keep a desktop compositor running while the game is in a window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // IME compositions longer than SDL's 32-byte event buffer arrive whole, as
    // SDL_TEXTEDITING_EXT, instead of cut short.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // Desktop GL first, then GL ES (or the other way round); each with MSAA, then without it
    // (some visuals refuse it).
    const int requested = RequestedSamples(options);
    const bool autoMsaa = requested == WindowOptions::kAutoMsaa;
    const int msaa = autoMsaa ? 4 : requested;
    const bool esFirst = options.preferGles;
    // With auto samples and desktop GL preferred this gives desktop 4x, desktop 0x, ES 4x, ES 0x.
    // Odd entries are the fallbacks of the even ones before them, which the skip below and the
    // software renderer case both depend on.
    const std::array<ContextTry, 4> tries{
        {{esFirst, msaa}, {esFirst, 0}, {!esFirst, msaa}, {!esFirst, 0}}};
    std::string lastError;
    for (size_t i = 0; i < tries.size(); ++i) {
        const ContextTry& t = tries[i];
        if (i % 2 == 1 && msaa == 0) continue;  // same as the try before
        SetContextAttributes(t);
        // Each try gets a new window, since the pixel format is fixed when the window is created
        // and cannot gain or lose multisampling afterwards.
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!w->window_) {
            lastError = SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_ && SDL_GL_MakeCurrent(w->window_, w->context_) == 0) {
            // epoxy packs the version as major * 10 + minor, so 3.3 is 33. Both this query and the
            // renderer check read the context just made current.
            const int version = epoxy_gl_version();
            const bool software = SoftwareRenderer();
            if (version >= 30 && (t.gles || version >= 33)) {
                w->gles_ = t.gles;
                w->software_ = software;
                // The next try is the same profile without multisampling.
                if (!(autoMsaa && software && t.samples > 0)) break;
                // Auto on llvmpipe: the 4x try works but is dropped here, and the following 0x try
                // is kept. An explicit request for 4 never comes this way, as autoMsaa is false.
                lastError = "multisampling left off on a software renderer";
            } else {
                lastError = "OpenGL " + std::to_string(version / 10) + "." +
                            std::to_string(version % 10) + " is too old";
            }
        } else {
            lastError = SDL_GetError();
        }
        // The context goes before its window, and both pointers are cleared so that a null
        // context_ after the loop means every try failed.
        if (w->context_) SDL_GL_DeleteContext(w->context_);
        w->context_ = nullptr;
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        Debug::LogWarningFormat(
            "No window: no OpenGL 3.3 or OpenGL ES 3.0 context ({}); running headless", lastError);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    w->swapInterval_ = options.vsync ? 1 : 0;
    SDL_GL_SetSwapInterval(w->swapInterval_);
    // Read back from SDL instead of trusting the option. The desktop fullscreen flag contains the
    // SDL_WINDOW_FULLSCREEN bit, so one mask covers both kinds.
    w->fullscreen_ = (SDL_GetWindowFlags(w->window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // Taken from the options because a window opened fullscreen has no windowed size to measure,
    // yet SetFullscreen(false) needs one.
    w->windowedW_ = options.width;
    w->windowedH_ = options.height;
    w->screenSaverOff_ = !SDL_IsScreenSaverEnabled();
    GLint samples = 0;
    // The driver may grant a different count from the one requested, so the real one is queried.
    glGetIntegerv(GL_SAMPLES, &samples);
    w->samples_ = samples;
    // OpenGL ES 3.0 has no such switch; it multisamples whenever the framebuffer has samples.
    if (samples > 0 && !w->gles_) glEnable(GL_MULTISAMPLE);
    // Only the lifetime of this object matters, not the number in it; holders of contextToken()
    // see it expire.
    w->token_ = std::make_shared<int>(0);
    w->RefreshSize(nullptr);
    Debug::LogFormat("Window {}x{} ({}x{} pixels), {} {}, {}x MSAA{}", w->width_, w->height_,
                     w->drawableW_, w->drawableH_, w->gles_ ? "OpenGL ES" : "OpenGL",
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)), w->samples_,
                     w->software_ ? ", software renderer" : "");
    return w;
}

Window::~Window() {
    token_.reset();  // GL objects elsewhere stop deleting from here on
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a 2x display a 960 x 540 window has a 1920 x 1080 drawable: Screen receives the pixels, the
// input source the points. With a null input, the input source catches up at the next PollEvents.
void Window::RefreshSize(SdlInputSource* input) {
    SDL_GetWindowSize(window_, &width_, &height_);
    // Both the own flag and SDL's must say windowed, so a size seen in the middle of a switch
    // cannot overwrite the one to return to.
    if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
        windowedW_ = width_;
        windowedH_ = height_;
    }
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    Screen::SetResolution(drawableW_, drawableH_);
    if (input) input->SetWindowSize(width_, height_);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // Some drivers (Mesa's software ones) resize the default framebuffer only at a swap; one
    // here makes the next frame draw at the new size.
    SDL_GL_SwapWindow(window_);
    RefreshSize(nullptr);
}

void Window::HandleEvent(const SDL_Event& e, SdlInputSource* input) {
    switch (e.type) {
        case SDL_QUIT:
            // Only raises a flag; the window stays open until its owner destroys it.
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED)
                RefreshSize(input);
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                closeRequested_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Application::NotifyFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Application::NotifyFocus(true);
            break;
        // Phones: past these the system may end the app without another word.
        case SDL_APP_WILLENTERBACKGROUND:
        // A trip to the background brings both notices, so NotifyPause(true) can be called twice
        // in a row.
        case SDL_APP_DIDENTERBACKGROUND:
            Application::NotifyPause(true);
            break;
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::NotifyPause(false);
            break;
        default:
            break;
    }
    // Must come before the free below, while the composition text is still valid. A synthetic
    // extended event therefore needs text allocated by SDL, and may be handled only once.
    if (input) input->Handle(e);
    // The one event whose text SDL allocates for the receiver.
    if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);
}

void Window::PollEvents(SdlInputSource* input) {
    // Open, SetSize and SetFullscreen refresh without an input source, so the size is handed over
    // here before any event is interpreted.
    if (input) input->SetWindowSize(width_, height_);
    ApplyDisplayRules(input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, input);
}

bool Window::SetFullscreen(bool on) {
    if (on == fullscreen_) return fullscreen_;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        // Set before the resize, so that RefreshSize records sizes as windowed again. From 960 x
        // 540, going fullscreen leaves windowedW_ and windowedH_ alone, and coming back restores
        // them.
        fullscreen_ = on;
        // Back at the size it had; without a window manager nobody else restores it.
        if (!on) SDL_SetWindowSize(window_, windowedW_, windowedH_);
        Debug::LogFormat("Window {}", on ? "fullscreen" : "back in a window");
    } else {
        Debug::LogWarningFormat("The window could not {} fullscreen: {}", on ? "go" : "leave", SDL_GetError());
    }
    RefreshSize(nullptr);
    return fullscreen_;
}

// Compares with the last applied values, so SDL is called only when a rule changes. A negative
// vsync count keeps the interval chosen in Open; counts above 1 are treated as 1.
void Window::ApplyDisplayRules(SdlInputSource*) {
    if (const int vsync = Application::vSyncCount(); vsync >= 0) {
        const int interval = vsync > 0 ? 1 : 0;
        if (interval != swapInterval_) {
            SDL_GL_SetSwapInterval(interval);
            swapInterval_ = interval;
        }
    }
    // Any timeout other than NeverSleep lets the screen saver run.
    const bool neverSleep = Screen::sleepTimeout() == SleepTimeout::NeverSleep;
    if (neverSleep != screenSaverOff_) {
        neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        screenSaverOff_ = neverSleep;
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
