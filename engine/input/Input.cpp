/*
 * Answers the static input queries by passing them to the input system of the current runtime, so
 * game code needs no reference to it. No state is kept here: the results are whatever that system
 * built in its last update, and queries made between two updates agree with each other.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Looked up on every call instead of cached, so a change of the current runtime takes effect with
// the next query.
InputSystem& Sys() {
    return Runtime::current().GetSystem<InputSystem>();
}
}  // namespace

bool Input::GetKey(KeyCode k) {
    return Sys().GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
    return Sys().GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    return Sys().GetKeyUp(k);
}
bool Input::anyKey() {
    return Sys().anyKey();
}
bool Input::anyKeyDown() {
    return Sys().anyKeyDown();
}
Vector2 Input::mousePosition() {
    return Sys().mousePosition();
}
bool Input::mousePresent() {
    return Sys().mousePresent();
}
Vector2 Input::mouseScrollDelta() {
    return Sys().mouseScrollDelta();
}
bool Input::GetMouseButton(int b) {
    return Sys().GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return Sys().GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return Sys().GetMouseButtonUp(b);
}
int Input::touchCount() {
    return Sys().touchCount();
}
// The caller gets its own copy, which stays as it was when the next update changes or drops the
// touch.
Touch Input::GetTouch(int index) {
    return Sys().GetTouch(index);
}
bool Input::multiTouchEnabled() {
    return Sys().multiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool on) {
    Sys().SetMultiTouchEnabled(on);
}
const std::string& Input::inputString() {
    return Sys().inputString();
}

bool Input::GetPadButton(PadButton b) {
    return Sys().GetPadButton(b);
}
bool Input::GetPadButtonDown(PadButton b) {
    return Sys().GetPadButtonDown(b);
}
bool Input::GetPadButtonUp(PadButton b) {
    return Sys().GetPadButtonUp(b);
}
bool Input::padLost() {
    return Sys().padLost();
}
bool Input::GetAction(InputAction a) {
    return Sys().GetAction(a);
}
bool Input::GetActionDown(InputAction a) {
    return Sys().GetActionDown(a);
}
bool Input::GetActionUp(InputAction a) {
    return Sys().GetActionUp(a);
}

}  // namespace engine
