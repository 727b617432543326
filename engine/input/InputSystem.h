// Per-frame keyboard, mouse and touch state, built from the events of the input sources at
// the start of each frame. Game code reads it through the static Input API.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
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

    std::array<ButtonState, kKeyCodeCount> keys_{};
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
