// A game controller for tests: SDL's virtual joystick, seen through SDL's game controller
// interface and the engine's SDL input source exactly as a real pad is. Works without a
// window (the source polls the controllers itself). Buttons and axes change at SDL's next
// update, which the next frame's input runs.
#pragma once
#include <memory>

#include "engine/input/PadButton.h"

namespace engine {
class SdlInputSource;
}

namespace engine::testing {

class VirtualPad {
public:
    // Registers an SDL input source (controllers on) with the current runtime's input.
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Plugs the pad in; false when SDL offers no virtual joystick.
    bool Plug();
    void Unplug();
    bool plugged() const { return joystick_ != nullptr; }

    // Buttons, stick directions (pushed all the way) and triggers (pulled all the way).
    void Press(PadButton b);
    void Release(PadButton b);
    // The left stick, -1 .. 1 each way (y up).
    void LeftStick(float x, float y);

    SdlInputSource& source() { return *source_; }

private:
    void Set(PadButton b, bool down);
    std::shared_ptr<SdlInputSource> source_;
    void* joystick_ = nullptr;  // SDL_Joystick of the virtual device
    int deviceIndex_ = -1;
};

}  // namespace engine::testing
