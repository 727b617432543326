// Turns SDL events into engine input events: keyboard (the Android back key becomes
// Escape), mouse, finger touches and committed text. It owns no window and pumps no
// events: the app loop hands it every SDL_Event it polls.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
public:
    // Translates one event; events that carry no input are ignored.
    void Handle(const SDL_Event& e);
    void Drain(std::vector<InputEvent>& out) override;

    // Mouse coordinates come in window points; they are scaled to Screen pixels by
    // Screen size / window size. 0 x 0 (the default) means the window is the screen.
    void SetWindowSize(int width, int height) { windowW_ = width, windowH_ = height; }

    // The engine key for an SDL key code, KeyCode::None when it has none.
    static KeyCode MapKey(int32_t sdlKeycode);

private:
    Vector2 MousePoint(int x, int y) const;
    int FingerId(int64_t touchId, int64_t fingerId, bool create);
    void ReleaseFinger(int64_t touchId, int64_t fingerId);

    struct Finger {
        int64_t touchId, fingerId;
        int id;
    };
    std::vector<InputEvent> queue_;
    std::vector<Finger> fingers_;
    int windowW_ = 0, windowH_ = 0;
};

}  // namespace engine
