// Raw input as sources deliver it, before the input system turns it into per-frame state.
#pragma once
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/PadButton.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    Text,        // committed text (SDL_TEXTINPUT), UTF-8
    Composition, // IME text still being composed (SDL_TEXTEDITING); empty text ends it
    ReleaseAll,  // focus lost: every held key, button and finger lets go
    PadButtonDown,  // a game controller's button (or stick direction, trigger) pressed
    PadButtonUp,
    PadAdded,    // a game controller plugged in (or found at start)
    PadRemoved,  // a game controller unplugged
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;    // mouse button: 0 left, 1 right, 2 middle
    int fingerId = 0;  // touch events
    int pad = 0;       // game controller events: the controller's id while it is plugged in
    PadButton padButton = PadButton::None;
    Vector2 position;  // screen pixels, origin bottom-left, y up; wheel: scroll amount
    std::string text;  // Text and Composition events
    // Composition: the IME's cursor within the text and the length of its selection, code points.
    int cursor = 0;
    int selection = 0;

    static InputEvent Of(InputEventType type) {
        InputEvent e;
        e.type = type;
        return e;
    }
    static InputEvent Key(InputEventType type, KeyCode key) {
        InputEvent e = Of(type);
        e.key = key;
        return e;
    }
    static InputEvent Pointer(InputEventType type, Vector2 position, int button = 0) {
        InputEvent e = Of(type);
        e.position = position;
        e.button = button;
        return e;
    }
    static InputEvent Finger(InputEventType type, int fingerId, Vector2 position) {
        InputEvent e = Of(type);
        e.fingerId = fingerId;
        e.position = position;
        return e;
    }
    static InputEvent Pad(InputEventType type, int pad, PadButton button = PadButton::None) {
        InputEvent e = Of(type);
        e.pad = pad;
        e.padButton = button;
        return e;
    }
    static InputEvent Typed(std::string utf8) {
        InputEvent e = Of(InputEventType::Text);
        e.text = std::move(utf8);
        return e;
    }
    static InputEvent Composing(std::string utf8, int cursor, int selection = 0) {
        InputEvent e = Of(InputEventType::Composition);
        e.text = std::move(utf8);
        e.cursor = cursor;
        e.selection = selection;
        return e;
    }
};

// Something that produces input events: the SDL event pump, a test script.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last call. Called once per frame.
    virtual void Drain(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
