/*
 * Plays back input from a list of frames. The named calls each build one event and pass it to
 * Queue, which files it in frames_ by how many Drain calls lie ahead of it; each Drain hands over
 * the front slot and drops it. A frame is thus one Drain call, not a span of time, and delays
 * count from the next Drain rather than from the start of the script.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

// Slots in between are created empty to hold the delay: with nothing queued, framesLater 2 grows
// frames_ to 3 slots and fills the last, so the event leaves on the third Drain. A negative delay
// counts as 0.
void ScriptedInput::Queue(InputEvent e, int framesLater) {
    const auto slot = static_cast<size_t>(std::max(framesLater, 0));
    if (frames_.size() <= slot) frames_.resize(slot + 1);
    frames_[slot].push_back(std::move(e));
}

void ScriptedInput::Drain(std::vector<InputEvent>& out) {
    if (frames_.empty()) return;
    for (auto& e : frames_.front()) out.push_back(std::move(e));
    // Popped even when the slot was empty, as that is how a pause passes and later slots move
    // forward.
    frames_.pop_front();
}

void ScriptedInput::PressKey(KeyCode k, int framesLater) {
    Queue(InputEvent::Key(InputEventType::KeyDown, k), framesLater);
}
void ScriptedInput::ReleaseKey(KeyCode k, int framesLater) {
    Queue(InputEvent::Key(InputEventType::KeyUp, k), framesLater);
}
void ScriptedInput::PointerMove(Vector2 p, int framesLater) {
    Queue(InputEvent::Pointer(InputEventType::MouseMove, p), framesLater);
}
void ScriptedInput::PointerDown(Vector2 p, int button, int framesLater) {
    Queue(InputEvent::Pointer(InputEventType::MouseDown, p, button), framesLater);
}
void ScriptedInput::PointerUp(Vector2 p, int button, int framesLater) {
    Queue(InputEvent::Pointer(InputEventType::MouseUp, p, button), framesLater);
}
// The wheel amount travels in the argument that holds the position for other pointer events.
void ScriptedInput::Scroll(Vector2 amount, int framesLater) {
    Queue(InputEvent::Pointer(InputEventType::MouseWheel, amount), framesLater);
}
void ScriptedInput::TouchBegin(int id, Vector2 p, int framesLater) {
    Queue(InputEvent::Finger(InputEventType::TouchBegin, id, p), framesLater);
}
void ScriptedInput::TouchMove(int id, Vector2 p, int framesLater) {
    Queue(InputEvent::Finger(InputEventType::TouchMove, id, p), framesLater);
}
void ScriptedInput::TouchEnd(int id, Vector2 p, int framesLater) {
    Queue(InputEvent::Finger(InputEventType::TouchEnd, id, p), framesLater);
}
void ScriptedInput::TouchCancel(int id, Vector2 p, int framesLater) {
    Queue(InputEvent::Finger(InputEventType::TouchCancel, id, p), framesLater);
}
void ScriptedInput::PadAdded(int pad, int framesLater) {
    Queue(InputEvent::Pad(InputEventType::PadAdded, pad), framesLater);
}
void ScriptedInput::PadRemoved(int pad, int framesLater) {
    Queue(InputEvent::Pad(InputEventType::PadRemoved, pad), framesLater);
}
void ScriptedInput::PressPadButton(int pad, PadButton b, int framesLater) {
    Queue(InputEvent::Pad(InputEventType::PadButtonDown, pad, b), framesLater);
}
void ScriptedInput::ReleasePadButton(int pad, PadButton b, int framesLater) {
    Queue(InputEvent::Pad(InputEventType::PadButtonUp, pad, b), framesLater);
}
void ScriptedInput::TypeText(std::string utf8, int framesLater) {
    Queue(InputEvent::Typed(std::move(utf8)), framesLater);
}
void ScriptedInput::Compose(std::string utf8, int cursor, int selection, int framesLater) {
    Queue(InputEvent::Composing(std::move(utf8), cursor, selection), framesLater);
}
void ScriptedInput::ReleaseAll(int framesLater) {
    Queue(InputEvent::Of(InputEventType::ReleaseAll), framesLater);
}

}  // namespace engine
