// Tells the platform when the game starts and stops taking typed text, so the window build
// can call SDL_StartTextInput / SDL_StopTextInput (which bring up the on-screen keyboard and
// the IME candidate window). Headless runs leave it unset and need no SDL. Per runtime.
#pragma once
#include <functional>

namespace engine {

class TextInputHook {
public:
    using Handler = std::function<void(bool active)>;

    // The platform's switch; called with the current state at once when text input is on.
    static void SetHandler(Handler h);
    // Turns text input on or off; the handler runs only on a change.
    static void SetActive(bool on);
    static bool active();
};

}  // namespace engine
