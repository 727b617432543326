/*
 * Turns the queued events of all sources into state that holds for one frame. Update clears the
 * one-frame flags, drains the sources into pending_, then applies events in order until one
 * clashes with a change already made this frame; that one and the rest stay queued. The queries
 * only read the result, and the action queries combine key and pad state through the bindings. An
 * event handler that returns false must have changed nothing, because the same event is applied
 * again next frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/ScriptedInput.h"

namespace engine {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    // A source listed twice would be drained twice per frame, so a repeated add is ignored, as is
    // null.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(std::move(source));
}

// Matches by address. Events already drained from the source stay in pending_ and are still
// applied.
void InputSystem::RemoveSource(const InputSource* source) {
    std::erase_if(sources_, [&](const auto& s) { return s.get() == source; });
    // Without this, scripted() would keep returning a source that is no longer drained; now its
    // next call registers a new one.
    if (scripted_.get() == source) scripted_.reset();
}

ScriptedInput& InputSystem::scripted() {
    if (!scripted_) {
        scripted_ = std::make_shared<ScriptedInput>();
        sources_.push_back(scripted_);
    }
    return *scripted_;
}

// KeyCode::None and codes outside the table read as a shared state with all flags false, so
// callers need no range check.
const InputSystem::ButtonState& InputSystem::key(KeyCode k) const {
    static const ButtonState none;
    const auto i = static_cast<size_t>(k);
    return (k == KeyCode::None || i >= keys_.size()) ? none : keys_[i];
}

const InputSystem::ButtonState& InputSystem::button(int b) const {
    static const ButtonState none;
    return (b < 0 || b >= static_cast<int>(buttons_.size())) ? none
                                                             : buttons_[static_cast<size_t>(b)];
}

// Counts keys and mouse buttons only; pad buttons and touches do not make it true.
bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& s) { return s.held; }) ||
           std::any_of(buttons_.begin(), buttons_.end(),
                       [](const ButtonState& s) { return s.held; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& s) { return s.down; }) ||
           std::any_of(buttons_.begin(), buttons_.end(),
                       [](const ButtonState& s) { return s.down; });
}

// Also finds touches that ended or were canceled this frame, since they stay listed until the next
// update, so callers have to check the phase. The pointer holds only until touches_ grows or
// shrinks.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::IsIgnored(int fingerId) const {
    return std::find(ignoredFingers_.begin(), ignoredFingers_.end(), fingerId) !=
           ignoredFingers_.end();
}

// Skips a pad unplugged this frame. If the same id is plugged in again before the next update, it
// gets a fresh entry beside the old one.
InputSystem::PadState* InputSystem::FindPad(int id) {
    for (PadState& p : pads_)
        if (p.id == id && !p.removed) return &p;
    return nullptr;
}

bool InputSystem::GetPadButton(PadButton b) const {
    const auto i = static_cast<size_t>(b);
    if (i >= kPadButtonCount) return false;
    return std::any_of(pads_.begin(), pads_.end(), [&](const PadState& p) { return p.buttons[i].held; });
}

bool InputSystem::GetPadButtonDown(PadButton b) const {
    const auto i = static_cast<size_t>(b);
    if (i >= kPadButtonCount) return false;
    return std::any_of(pads_.begin(), pads_.end(), [&](const PadState& p) { return p.buttons[i].down; });
}

bool InputSystem::GetPadButtonUp(PadButton b) const {
    const auto i = static_cast<size_t>(b);
    if (i >= kPadButtonCount || GetPadButton(b)) return false;
    // Pads marked removed are still in the list during this frame, so the releases made by
    // unplugging are reported here.
    return std::any_of(pads_.begin(), pads_.end(), [&](const PadState& p) { return p.buttons[i].up; });
}

int InputSystem::padCount() const {
    return static_cast<int>(
        std::count_if(pads_.begin(), pads_.end(), [](const PadState& p) { return !p.removed; }));
}

// The button number is the outer loop, so the lowest number wins, not the earliest press: with
// button 7 down on the first pad and 3 on the second, the result is 3. Slot 0 is passed over.
PadButton InputSystem::padButtonPressed() const {
    for (size_t i = 1; i < kPadButtonCount; ++i)
        for (const PadState& p : pads_)
            if (p.buttons[i].down) return static_cast<PadButton>(i);
    return PadButton::None;
}

KeyCode InputSystem::keyPressed() const {
    for (size_t i = 1; i < kKeyCodeCount; ++i)
        if (keys_[i].down) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

// bindings_ is mutable so that the const action queries can create and load it on first use.
ActionBindings& InputSystem::bindings() const {
    if (!bindings_) {
        bindings_ = std::make_unique<ActionBindings>();
        bindings_->Load();
    }
    return *bindings_;
}

// An action counts when its context bits overlap the live ones: contexts 3 with live 2 gives 2 and
// passes, contexts 1 with live 2 gives 0 and does not. The range test comes first and also guards
// the bindings lookup in the callers, which index by action without a check.
bool InputSystem::Live(InputAction a) const {
    const auto i = static_cast<size_t>(a);
    return i < kInputActionCount && (InputActionDefaults()[i].contexts & liveContexts_) != 0;
}

bool InputSystem::GetAction(InputAction a) const {
    if (!Live(a)) return false;
    const ActionBindings& b = bindings();
    return std::any_of(b.Keys(a).begin(), b.Keys(a).end(), [&](KeyCode k) { return GetKey(k); }) ||
           std::any_of(b.Pads(a).begin(), b.Pads(a).end(), [&](PadButton p) { return GetPadButton(p); });
}

// Pressing a second bound key while the first is still held makes this true again, although the
// action was already held.
bool InputSystem::GetActionDown(InputAction a) const {
    if (!Live(a)) return false;
    const ActionBindings& b = bindings();
    return std::any_of(b.Keys(a).begin(), b.Keys(a).end(), [&](KeyCode k) { return GetKeyDown(k); }) ||
           std::any_of(b.Pads(a).begin(), b.Pads(a).end(),
                       [&](PadButton p) { return GetPadButtonDown(p); });
}

// With two bound keys held, letting go of one gives nothing; the release is reported in the frame
// the last one goes up.
bool InputSystem::GetActionUp(InputAction a) const {
    if (!Live(a) || GetAction(a)) return false;
    const ActionBindings& b = bindings();
    return std::any_of(b.Keys(a).begin(), b.Keys(a).end(), [&](KeyCode k) { return GetKeyUp(k); }) ||
           std::any_of(b.Pads(a).begin(), b.Pads(a).end(), [&](PadButton p) {
               const auto i = static_cast<size_t>(p);
               // GetAction above has already shown that no pad holds a bound button, so the raw
               // release flags are enough here.
               return i < kPadButtonCount && std::any_of(pads_.begin(), pads_.end(), [&](const PadState& s) {
                          return s.buttons[i].up;
                      });
           });
}

bool InputSystem::ApplyPad(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PadAdded:
            if (!FindPad(e.pad)) pads_.push_back(PadState{.id = e.pad});
            return true;
        case InputEventType::PadRemoved: {
            PadState* p = FindPad(e.pad);
            if (!p) return true;
            // A button pressed this frame is seen pressed before the pad goes.
            if (std::any_of(p->buttons.begin(), p->buttons.end(), [](const ButtonState& s) { return s.down; }))
                return false;
            // No button is down-flagged at this point, so ApplyButton cannot refuse, and each held
            // button turns into a release that can be seen this frame.
            for (auto& b : p->buttons) ApplyButton(b, false);
            p->removed = true;
            // Only the pad that last pressed something counts as lost. Resetting to -1 means that
            // plugging it in and out again without a press does not report a second loss.
            if (activePad_ == e.pad) {
                padLost_ = true;
                activePad_ = -1;
            }
            return true;
        }
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp: {
            const auto i = static_cast<size_t>(e.padButton);
            if (e.padButton == PadButton::None || i >= kPadButtonCount) return true;
            PadState* p = FindPad(e.pad);
            if (!p) {  // a button of a pad not announced (a scripted one): it is there now
                pads_.push_back(PadState{.id = e.pad});
                p = &pads_.back();
            }
            const bool down = e.type == InputEventType::PadButtonDown;
            // The active pad and the last device change only after the press was accepted, so a
            // press put off to the next frame leaves both alone.
            if (!ApplyButton(p->buttons[i], down)) return false;
            if (down) {
                activePad_ = e.pad;
                lastDevice_ = Device::Pad;
            }
            return true;
        }
        default:
            return true;
    }
}

void InputSystem::Update() {
    for (auto& k : keys_) k.down = k.up = false;
    // Pads unplugged in the last frame were kept so their releases could be read; that frame is
    // over now.
    std::erase_if(pads_, [](const PadState& p) { return p.removed; });
    for (auto& p : pads_)
        for (auto& b : p.buttons) b.down = b.up = false;
    padLost_ = false;
    for (auto& b : buttons_) b.down = b.up = false;
    scroll_ = {};
    inputString_.clear();
    // This has to run before the phases are reset below, or finished touches would turn Stationary
    // and stay in the list.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Runs after the reset to Stationary, which would otherwise overwrite the cancel. With three
    // fingers down, the second and third are canceled, stay listed for this frame and are dropped
    // by the next update.
    if (!multiTouch_) {
        for (size_t i = 1; i < touches_.size(); ++i) {
            touches_[i].phase = TouchPhase::Canceled;
            ignoredFingers_.push_back(touches_[i].fingerId);
        }
    }

    // New events go behind those left from the last frame, so older input is applied first. Within
    // a frame, sources are drained in the order they were added.
    for (auto& s : sources_) s->Drain(pending_);
    // A press, release and press of one key arriving together take three frames: the release stops
    // the loop in the first, the second press stops it in the second. Events of other keys queued
    // behind them wait too.
    size_t applied = 0;
    while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

// A button changes at most once per frame in each direction of conflict: a press is refused after
// a release and a release after a press, so down and up are never both set. Repeats that match the
// current state succeed without touching the flags.
bool InputSystem::ApplyButton(ButtonState& s, bool down) {
    if (down) {
        if (s.up) return false;
        if (s.held) return true;  // auto-repeat or a duplicate: nothing changes
        s.held = s.down = true;
    } else {
        if (s.down) return false;
        if (!s.held) return true;
        s.held = false;
        s.up = true;
    }
    return true;
}

bool InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            const auto i = static_cast<size_t>(e.key);
            if (e.key == KeyCode::None || i >= keys_.size()) return true;
            if (!ApplyButton(keys_[i], e.type == InputEventType::KeyDown)) return false;
            if (e.type == InputEventType::KeyDown) lastDevice_ = Device::Keyboard;
            return true;
        }
        case InputEventType::MouseMove:
            mousePresent_ = true;
            mousePosition_ = e.position;
            return true;
        case InputEventType::MouseDown:
        case InputEventType::MouseUp: {
            if (e.button < 0 || e.button >= static_cast<int>(buttons_.size())) return true;
            ButtonState& b = buttons_[static_cast<size_t>(e.button)];
            const bool down = e.type == InputEventType::MouseDown;
            // The clash is tested before the position is written, because a refused event must
            // leave no trace. ApplyButton below therefore cannot fail.
            if ((down && b.up) || (!down && b.down)) return false;
            mousePresent_ = true;
            mousePosition_ = e.position;
            if (down) lastDevice_ = Device::Pointer;
            return ApplyButton(b, down);
        }
        case InputEventType::MouseWheel:
            // For wheel events the position field carries the scroll amount, and several in one
            // frame add up.
            scroll_ += e.position;
            return true;
        case InputEventType::TouchBegin: {
            if (Touch* t = FindTouch(e.fingerId)) {
                // The id is reused while its old touch is still listed, so the new touch waits
                // until the next update has removed it.
                if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
                t->deltaPosition += e.position - t->position;  // a repeated begin reads as a move
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                return true;
            }
            if (!multiTouch_ && !touches_.empty()) {
                const bool anyHeld =
                    std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
                        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
                    });
                if (!anyHeld) return false;  // the only finger lifted this frame: next frame
                // The finger is noted once and gets no entry in touches_, so its later moves find
                // nothing and are dropped.
                if (!IsIgnored(e.fingerId)) ignoredFingers_.push_back(e.fingerId);
                return true;
            }
            std::erase(ignoredFingers_, e.fingerId);
            lastDevice_ = Device::Pointer;
            Touch t;
            t.fingerId = e.fingerId;
            t.position = e.position;
            touches_.push_back(t);
            return true;
        }
        case InputEventType::TouchMove: {
            Touch* t = FindTouch(e.fingerId);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                return true;
            // Moves within a frame accumulate: from x 100 to 110 to 125 gives a delta of 25, not
            // 15.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that began this frame keeps Began even when it moves, so readers do not miss
            // its start.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return true;
        }
        case InputEventType::TouchEnd:
        case InputEventType::TouchCancel: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) {
                std::erase(ignoredFingers_, e.fingerId);
                return true;
            }
            // The touch must be seen as Began for one frame, so a quick tap ends in the frame
            // after.
            if (t->phase == TouchPhase::Began) return false;
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase =
                e.type == InputEventType::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case InputEventType::Text:
            inputString_ += e.text;
            composition_.clear();  // the commit replaces what was being composed
            compositionCursor_ = compositionSelection_ = 0;
            return true;
        case InputEventType::Composition:
            composition_ = e.text;
            // Empty text ends the composition, so cursor and selection go to 0 with it; negative
            // values are raised to 0.
            compositionCursor_ = composition_.empty() ? 0 : std::max(e.cursor, 0);
            compositionSelection_ = composition_.empty() ? 0 : std::max(e.selection, 0);
            return true;
        // Letting go of everything waits a frame if any key, button, pad button or touch started
        // in this one, as releasing it now would clash with its press. Past that test, the
        // ApplyButton calls below cannot refuse, so their results are not checked.
        case InputEventType::ReleaseAll: {
            const auto pressedNow = [](const ButtonState& s) { return s.down; };
            const bool touchBegan =
                std::any_of(touches_.begin(), touches_.end(),
                            [](const Touch& t) { return t.phase == TouchPhase::Began; });
            const bool padPressed = std::any_of(pads_.begin(), pads_.end(), [&](const PadState& p) {
                return std::any_of(p.buttons.begin(), p.buttons.end(), pressedNow);
            });
            if (padPressed || std::any_of(keys_.begin(), keys_.end(), pressedNow) ||
                std::any_of(buttons_.begin(), buttons_.end(), pressedNow) || touchBegan)
                return false;
            for (auto& k : keys_) ApplyButton(k, false);
            for (auto& b : buttons_) ApplyButton(b, false);
            for (auto& p : pads_)
                for (auto& b : p.buttons) ApplyButton(b, false);
            // Touches that already ended keep Ended; the others stay listed as Canceled until the
            // next update drops them.
            for (Touch& t : touches_)
                if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
            ignoredFingers_.clear();
            composition_.clear();
            compositionCursor_ = compositionSelection_ = 0;
            return true;
        }
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
        case InputEventType::PadAdded:
        case InputEventType::PadRemoved:
            return ApplyPad(e);
    }
    return true;
}

}  // namespace engine
