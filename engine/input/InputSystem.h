// Per-frame keyboard, mouse, touch and game controller state, built from the events of the input sources at
// the start of each frame. Game code reads it through the static Input API.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/ActionBindings.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class ScriptedInput;

class InputSystem : public System {
public:
    static constexpr SystemKind kind = SystemKind::Input;
    InputSystem();
    ~InputSystem() override;

    // Applies this frame's events. Input runs first among the systems (kSystemOrder), so every
    // other system reads this frame's state.
    void OnInput() override { Update(); }

    void AddSource(std::shared_ptr<InputSource> source);
    void RemoveSource(const InputSource* source);
    // The runtime's scripted source (tests, replays), registered on first use.
    ScriptedInput& scripted();

    bool GetKey(KeyCode k) const { return key(k).held; }
    bool GetKeyDown(KeyCode k) const { return key(k).down; }
    bool GetKeyUp(KeyCode k) const { return key(k).up; }
    bool anyKey() const;
    bool anyKeyDown() const;

    Vector2 mousePosition() const { return mousePosition_; }
    bool mousePresent() const { return mousePresent_; }  // a mouse event has been seen
    Vector2 mouseScrollDelta() const { return scroll_; }
    bool GetMouseButton(int b) const { return button(b).held; }
    bool GetMouseButtonDown(int b) const { return button(b).down; }
    bool GetMouseButtonUp(int b) const { return button(b).up; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order they began. A touch that ended is still listed (Ended or
    // Canceled) in the frame it ended, and gone from the next.
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Off: only one finger counts; fingers that land while it is down are ignored until
    // they lift, and switching off cancels all but the oldest.
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // Game controllers, all pads together: a button is held while any pad holds it.
    bool GetPadButton(PadButton b) const;
    bool GetPadButtonDown(PadButton b) const;
    bool GetPadButtonUp(PadButton b) const;  // released on one pad and held on none
    int padCount() const;
    // True in the frame the pad last used went away (its buttons read as released then).
    bool padLost() const { return padLost_; }
    // The first pad button pressed this frame, None when there is none (the controls page).
    PadButton padButtonPressed() const;
    // The first key pressed this frame, None when there is none.
    KeyCode keyPressed() const;

    // Actions through the bindings: held while any bound key or pad button is held; down when
    // one is pressed; up when one is released and none is held any more.
    bool GetAction(InputAction a) const;
    bool GetActionDown(InputAction a) const;
    bool GetActionUp(InputAction a) const;
    // Read from the stored settings the first time they are asked for.
    ActionBindings& bindings() const;
    // The contexts (ActionContext bits) whose actions read the keys and pads; an action of none
    // of them reads as never held. A replay takes riding away: its race rides on the recording
    // only, while the menus (the back key) still answer.
    uint8_t liveContexts() const { return liveContexts_; }
    void SetLiveContexts(uint8_t contexts) { liveContexts_ = contexts; }

    // What the player last pressed with; the menus show a focused button only for keys and pads.
    enum class Device { None, Keyboard, Pad, Pointer };
    Device lastDevice() const { return lastDevice_; }

    // Text typed this frame (UTF-8).
    const std::string& inputString() const { return inputString_; }
    // IME text being composed (UTF-8), kept across frames until the IME changes or ends it;
    // committed text and a lost window focus end it. Cursor and selection count code points.
    const std::string& compositionString() const { return composition_; }
    int compositionCursor() const { return compositionCursor_; }
    int compositionSelection() const { return compositionSelection_; }

private:
    void Update();
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    const ButtonState& key(KeyCode k) const;
    const ButtonState& button(int b) const;
    // False when the event clashes with a change already made this frame (a release of a
    // key pressed this frame); it and everything after it then wait for the next frame, so
    // no press is lost and order is kept.
    bool Apply(const InputEvent& e);
    bool ApplyButton(ButtonState& s, bool down);
    Touch* FindTouch(int fingerId);
    bool IsIgnored(int fingerId) const;

    struct PadState {
        int id = 0;
        bool removed = false;  // unplugged this frame; dropped at the next
        std::array<ButtonState, kPadButtonCount> buttons{};
    };
    PadState* FindPad(int id);
    bool ApplyPad(const InputEvent& e);

    std::array<ButtonState, kKeyCodeCount> keys_{};
    std::vector<PadState> pads_;
    int activePad_ = -1;  // the pad that last pressed a button
    bool padLost_ = false;
    Device lastDevice_ = Device::None;
    mutable std::unique_ptr<ActionBindings> bindings_;
    uint8_t liveContexts_ = kRidingContext | kMenuContext;
    bool Live(InputAction a) const;
    std::array<ButtonState, 3> buttons_{};
    Vector2 mousePosition_;
    bool mousePresent_ = false;
    Vector2 scroll_;
    std::vector<Touch> touches_;
    std::vector<int> ignoredFingers_;
    bool multiTouch_ = true;
    std::string inputString_;
    std::string composition_;
    int compositionCursor_ = 0;
    int compositionSelection_ = 0;

    std::vector<InputEvent> pending_;
    std::vector<std::shared_ptr<InputSource>> sources_;
    std::shared_ptr<ScriptedInput> scripted_;
};

}  // namespace engine
