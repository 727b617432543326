/*
 * Collects SDL events as engine input events until the engine asks for them. Handle translates one
 * event at a time and appends the result to queue_; Drain empties that queue into the caller's
 * list, first polling the controllers itself if told to. Mouse and finger positions are converted
 * to Screen pixels with y up, using the Screen size at the moment of the event. pads_ and fingers_
 * remember which controllers are open and which fingers are down, so events from unknown ones are
 * dropped. Controllers are opened only after EnableGamepads has succeeded.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {
// One row of kKeys. Several SDL keys may share an engine key, as SDLK_ESCAPE and SDLK_AC_BACK both
// give Escape.
struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};
// Keys that do not come in runs (letters, digits, F keys and the keypad are mapped by range).
constexpr KeyPair kKeys[] = {
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_RETURN2, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_BACKSLASH, KeyCode::Backslash},
};

// Spelled out because SDL numbers the middle button before the right one, while the engine has
// right as 1 and middle as 2. Other buttons give -1, which Handle drops.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
// SDL's controller buttons A .. DPAD_RIGHT come in PadButton's order from A.
static_assert(static_cast<int>(PadButton::DPadRight) - static_cast<int>(PadButton::A) ==
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT - SDL_CONTROLLER_BUTTON_A);

// Shifts by PadButton::A because None takes 0: SDL's DPAD_UP is 11 and becomes 12, DPadUp. SDL
// buttons past DPAD_RIGHT, such as paddles, give None.
PadButton MapPadButton(int sdlButton) {
    if (sdlButton < SDL_CONTROLLER_BUTTON_A || sdlButton > SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        return PadButton::None;
    return static_cast<PadButton>(static_cast<int>(PadButton::A) + sdlButton);
}

// The button's place in Pad::axisHeld: LeftStickLeft is 16, so its mask is 1 << 16.
uint32_t Bit(PadButton b) {
    return 1u << static_cast<unsigned>(b);
}
// Each button needs its own bit in a 32-bit mask, and a shift by 32 or more would be undefined.
static_assert(kPadButtonCount <= 32);

}  // namespace

// The controllers are closed while their subsystem is still running, and the subsystem is quit
// only if EnableGamepads started it.
SdlInputSource::~SdlInputSource() {
    for (const Pad& p : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
    pads_.clear();
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL counts subsystem starts, so a repeated call returns early to keep one start matched by the
// one quit in the destructor. After a failure gamepads_ stays false and the call can be tried
// again.
bool SdlInputSource::EnableGamepads() {
    if (gamepads_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarningFormat("No game controllers: SDL could not start them ({})", SDL_GetError());
        return false;
    }
    gamepads_ = true;
    return true;
}

void SdlInputSource::PollGamepads() {
    if (!gamepads_) return;
    // SDL_PeepEvents does not gather new input by itself when getting events, so the controllers
    // have to be updated first.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0)
        Handle(e);
    // The joystick events under them carry nothing the controller events do not.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

// Takes SDL's device index, which is only a position in the current device list. The pad is stored
// under its instance id, which stays the same while it is connected and is what the later button,
// axis and removal events carry.
void SdlInputSource::OpenPad(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Debug::LogWarningFormat("Game controller {} could not be opened ({})", deviceIndex, SDL_GetError());
        return;
    }
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // SDL counts references: an already open pad (announced twice) is closed once more.
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) {
        SDL_GameControllerClose(gc);
        return;
    }
    pads_.push_back({gc, id, 0});
    const char* name = SDL_GameControllerName(gc);
    Debug::LogFormat("Game controller plugged in: {}", name ? name : "unnamed");
    queue_.push_back(InputEvent::Pad(InputEventType::PadAdded, id));
}

// An id that is not open is ignored. Only PadRemoved is queued: buttons still held get no
// PadButtonUp from here, and the pad's axisHeld bits go with it.
void SdlInputSource::ClosePad(int32_t instanceId) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == instanceId; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
    pads_.erase(it);
    Debug::Log("Game controller unplugged");
    queue_.push_back(InputEvent::Pad(InputEventType::PadRemoved, instanceId));
}

// Turns an axis position into presses and releases, using axisHeld to queue an event only on a
// change. For LEFTX, 20000 is about 0.61 and presses LeftStickRight; 13000, about 0.40, lies
// between the two thresholds and changes nothing; 11000, about 0.34, releases it.
void SdlInputSource::Axis(int32_t instanceId, int axis, int16_t value) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == instanceId; });
    if (it == pads_.end()) return;
    // The lowest value, -32768, comes out slightly below -1, which does no harm as the result is
    // only compared with the thresholds.
    const float v = static_cast<float>(value) / 32767.0f;
    // The negative and positive halves of the axis; triggers have only the positive one.
    PadButton negative = PadButton::None, positive = PadButton::None;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            negative = PadButton::LeftStickLeft, positive = PadButton::LeftStickRight;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
            negative = PadButton::LeftStickUp, positive = PadButton::LeftStickDown;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            negative = PadButton::RightStickLeft, positive = PadButton::RightStickRight;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            negative = PadButton::RightStickUp, positive = PadButton::RightStickDown;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            positive = PadButton::LeftTrigger;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            positive = PadButton::RightTrigger;
            break;
        default:
            return;
    }
    // The amount is measured towards the button's own direction, so it is negative when the stick
    // points the other way, which also releases a held button.
    const auto update = [&](PadButton b, float amount) {
        if (b == PadButton::None) return;
        const bool held = (it->axisHeld & Bit(b)) != 0;
        if (!held && amount > kAxisPress) {
            it->axisHeld |= Bit(b);
            queue_.push_back(InputEvent::Pad(InputEventType::PadButtonDown, instanceId, b));
        } else if (held && amount < kAxisRelease) {
            it->axisHeld &= ~Bit(b);
            queue_.push_back(InputEvent::Pad(InputEventType::PadButtonUp, instanceId, b));
        }
    };
    // Both halves are updated on every event, because one event can jump across the centre: from
    // full left to full right it releases the left direction and presses the right one.
    update(negative, -v);
    update(positive, v);
}

// The range tests rely on both SDL's codes and KeyCode running in the same order: SDLK_c is 2 past
// SDLK_a and gives C. What no range catches is looked up in kKeys.
KeyCode SdlInputSource::MapKey(int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCodeAt(KeyCode::A, k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCodeAt(KeyCode::Alpha0, k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCodeAt(KeyCode::F1, k - SDLK_F1);
    // Tested apart from the range because SDL places keypad 0 after keypad 9, while KeyCode has it
    // before Keypad1.
    if (k == SDLK_KP_0) return KeyCode::Keypad0;
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCodeAt(KeyCode::Keypad1, k - SDLK_KP_1);
    for (const KeyPair& p : kKeys)
        if (p.sdl == k) return p.key;
    return KeyCode::None;
}

// With a 960 x 540 window and a 1920 x 1080 screen, the point (100, 40) becomes x = 100 * 1920 /
// 960 = 200 and y = (540 - 40) * 1080 / 540 = 1000.
Vector2 SdlInputSource::MousePoint(int x, int y) const {
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // An unset window size falls back to the screen size, which makes the scale 1 and avoids
    // dividing by zero.
    const float ww = windowW_ > 0 ? static_cast<float>(windowW_) : sw;
    const float wh = windowH_ > 0 ? static_cast<float>(windowH_) : sh;
    // SDL counts y down from the top edge.
    return {static_cast<float>(x) * sw / ww, (wh - static_cast<float>(y)) * sh / wh};
}

// Finds the small id for a finger, which SDL identifies by device and finger together. An unknown
// finger gets -1, or with create the lowest id not in use: with 0 and 2 taken it gets 1.
int SdlInputSource::FingerId(int64_t touchId, int64_t fingerId, bool create) {
    for (const Finger& f : fingers_)
        if (f.touchId == touchId && f.fingerId == fingerId) return f.id;
    if (!create) return -1;
    int id = 0;  // lowest free small id, as phones number fingers
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({touchId, fingerId, id});
    return id;
}

// Frees the finger's small id for the next touch, so it must come after the id has been read for
// the final event.
void SdlInputSource::ReleaseFinger(int64_t touchId, int64_t fingerId) {
    std::erase_if(fingers_,
                  [&](const Finger& f) { return f.touchId == touchId && f.fingerId == fingerId; });
}

void SdlInputSource::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats key-down events while a key is held; only the first one counts as a
            // press.
            if (e.key.repeat) return;
            const KeyCode k = MapKey(e.key.keysym.sym);
            if (k == KeyCode::None) return;
            queue_.push_back(InputEvent::Key(
                e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, k));
            return;
        }
        case SDL_MOUSEMOTION:
            // SDL can also report a finger as a mouse with this id, and passing that on would
            // count the same touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers arrive as touches
            queue_.push_back(
                InputEvent::Pointer(InputEventType::MouseMove, MousePoint(e.motion.x, e.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int b = MouseButton(e.button.button);
            if (b < 0) return;
            queue_.push_back(InputEvent::Pointer(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp,
                MousePoint(e.button.x, e.button.y), b));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With a flipped (natural) scroll direction SDL reports the amounts negated, so the
            // sign is turned back and both settings give the same values.
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            queue_.push_back(InputEvent::Pointer(
                InputEventType::MouseWheel,
                {sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)}));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The y share is turned round as well: 0.25 on a screen 1080 high gives 810.
            const auto& f = e.tfinger;
            // Normalised 0..1 from the top-left corner.
            const Vector2 p{f.x * static_cast<float>(Screen::width()),
                            (1.0f - f.y) * static_cast<float>(Screen::height())};
            // Only a finger going down may create an id. A move or lift of a finger not in
            // fingers_ gets -1 and is dropped.
            const int id = FingerId(f.touchId, f.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            InputEventType type = InputEventType::TouchMove;
            if (e.type == SDL_FINGERDOWN) type = InputEventType::TouchBegin;
            if (e.type == SDL_FINGERUP) {
                type = InputEventType::TouchEnd;
                ReleaseFinger(f.touchId, f.fingerId);
            }
            queue_.push_back(InputEvent::Finger(type, id, p));
            return;
        }
        case SDL_TEXTINPUT:
            queue_.push_back(InputEvent::Typed(e.text.text));
            return;
        case SDL_TEXTEDITING:
            // Without the extended-text hint SDL cuts long compositions to its buffer; the
            // start and length then count code points of the whole, clamped when shown.
            queue_.push_back(InputEvent::Composing(e.edit.text, e.edit.start, e.edit.length));
            return;
        case SDL_TEXTEDITING_EXT:  // a long composition, whole (the window frees the text)
            queue_.push_back(InputEvent::Composing(e.editExt.text ? e.editExt.text : "",
                                                   e.editExt.start, e.editExt.length));
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but in the removal event below it is an instance id,
            // hence the different arguments of OpenPad and ClosePad.
            if (gamepads_) OpenPad(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const PadButton b = MapPadButton(e.cbutton.button);
            if (b == PadButton::None) return;
            // A pad that was never opened or is already closed has had no PadAdded or has had its
            // PadRemoved, so its buttons are not reported.
            if (std::none_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.cbutton.which; }))
                return;
            queue_.push_back(InputEvent::Pad(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::PadButtonDown
                                                                                : InputEventType::PadButtonUp,
                                             e.cbutton.which, b));
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis.which, e.caxis.axis, e.caxis.value);
            return;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus may not be reported here, so
            // everything is released at once. With fingers_ cleared, later moves and lifts of
            // those fingers are ignored until they touch down anew.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                queue_.push_back(InputEvent::Of(InputEventType::ReleaseAll));
                fingers_.clear();
            }
            return;
        default:
            return;
    }
}

void SdlInputSource::Drain(std::vector<InputEvent>& out) {
    // Polled before the queue is copied, so that the controllers' newest events go out in this
    // call and not the next.
    if (pollsGamepads_) PollGamepads();
    for (auto& e : queue_) out.push_back(std::move(e));
    queue_.clear();
}

}  // namespace engine
