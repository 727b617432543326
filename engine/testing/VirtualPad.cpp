/*
 * Drives a virtual SDL joystick from test calls. The constructor registers an input source with
 * the current runtime, so a runtime must exist by then; Plug attaches and opens the device
 * separately. Press and Release both go through Set, which turns a button into an axis or button
 * write, while LeftStick writes its two axes directly. An open joystick_ marks the pad as plugged,
 * and without it the writes are silently dropped.
 */
#include "engine/testing/VirtualPad.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"

namespace engine::testing {

namespace {
SDL_Joystick* Stick(void* p) {
    return static_cast<SDL_Joystick*>(p);
}
// Clamps before scaling, so the cast cannot overflow: 1 gives 32767, -1 gives -32767, and 2 is
// treated as 1.
Sint16 AxisValue(float v) {
    return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
}
}  // namespace

VirtualPad::VirtualPad() : source_(std::make_shared<SdlInputSource>()) {
    source_->EnableGamepads();
    source_->SetPollsGamepads(true);
    Runtime::current().GetSystem<InputSystem>().AddSource(source_);
}

// The runtime may be gone before the pad is, hence the lookup that can return null; the device is
// released either way.
VirtualPad::~VirtualPad() {
    Unplug();
    if (Runtime* rt = Runtime::currentOrNull()) rt->GetSystem<InputSystem>().RemoveSource(source_.get());
}

bool VirtualPad::Plug() {
    if (joystick_) return true;
    deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
    if (deviceIndex_ < 0) return false;
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (!joystick_) {
        // Detaches the device that could not be opened, so a failed Plug leaves nothing attached
        // and can be tried again.
        SDL_JoystickDetachVirtual(deviceIndex_);
        deviceIndex_ = -1;
        return false;
    }
    return true;
}

// Closes the handle before detaching its device. Clearing joystick_ makes a second call, or the
// destructor after an explicit Unplug, do nothing.
void VirtualPad::Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(Stick(joystick_));
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(deviceIndex_);
    deviceIndex_ = -1;
}

// Opposite directions write the same axis, so the last call wins: pressing left and then releasing
// right centres the stick.
void VirtualPad::Set(PadButton b, bool down) {
    if (!joystick_) return;
    SDL_Joystick* j = Stick(joystick_);
    const float full = down ? 1.0f : 0.0f;
    switch (b) {
        case PadButton::LeftStickLeft:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(-full));
            return;
        case PadButton::LeftStickRight:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(full));
            return;
        case PadButton::LeftStickUp:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(-full));
            return;
        case PadButton::LeftStickDown:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(full));
            return;
        case PadButton::RightStickLeft:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTX, AxisValue(-full));
            return;
        case PadButton::RightStickRight:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTX, AxisValue(full));
            return;
        case PadButton::RightStickUp:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTY, AxisValue(-full));
            return;
        case PadButton::RightStickDown:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTY, AxisValue(full));
            return;
        // Triggers rest at the axis' low end on a virtual joystick mapped as a controller.
        case PadButton::LeftTrigger:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, down ? 32767 : -32768);
            return;
        case PadButton::RightTrigger:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : -32768);
            return;
        default:
            break;
    }
    // Buttons map by their distance from PadButton::A, so the enum must keep SDL's controller
    // button order from there on. Values outside A to the D-pad's right button are ignored.
    const int index = static_cast<int>(b) - static_cast<int>(PadButton::A);
    if (index >= 0 && index <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        SDL_JoystickSetVirtualButton(j, index, down ? 1 : 0);
}

void VirtualPad::Press(PadButton b) {
    Set(b, true);
}

void VirtualPad::Release(PadButton b) {
    Set(b, false);
}

// SDL's y axis grows downwards, so y is negated: y = 1 writes -32767, the same as LeftStickUp.
void VirtualPad::LeftStick(float x, float y) {
    if (!joystick_) return;
    SDL_JoystickSetVirtualAxis(Stick(joystick_), SDL_CONTROLLER_AXIS_LEFTX, AxisValue(x));
    SDL_JoystickSetVirtualAxis(Stick(joystick_), SDL_CONTROLLER_AXIS_LEFTY, AxisValue(-y));
}

}  // namespace engine::testing
