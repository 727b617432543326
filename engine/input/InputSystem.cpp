#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/ScriptedInput.h"

namespace engine {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(std::move(source));
}

void InputSystem::RemoveSource(const InputSource* source) {
    std::erase_if(sources_, [&](const auto& s) { return s.get() == source; });
    if (scripted_.get() == source) scripted_.reset();
}

ScriptedInput& InputSystem::scripted() {
    if (!scripted_) {
        scripted_ = std::make_shared<ScriptedInput>();
        sources_.push_back(scripted_);
    }
    return *scripted_;
}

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

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::IsIgnored(int fingerId) const {
    return std::find(ignoredFingers_.begin(), ignoredFingers_.end(), fingerId) !=
           ignoredFingers_.end();
}

void InputSystem::Update() {
    for (auto& k : keys_) k.down = k.up = false;
    for (auto& b : buttons_) b.down = b.up = false;
    scroll_ = {};
    inputString_.clear();
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    if (!multiTouch_) {
        for (size_t i = 1; i < touches_.size(); ++i) {
            touches_[i].phase = TouchPhase::Canceled;
            ignoredFingers_.push_back(touches_[i].fingerId);
        }
    }

    for (auto& s : sources_) s->Drain(pending_);
    size_t applied = 0;
    while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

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
            return ApplyButton(keys_[i], e.type == InputEventType::KeyDown);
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
            if ((down && b.up) || (!down && b.down)) return false;
            mousePresent_ = true;
            mousePosition_ = e.position;
            return ApplyButton(b, down);
        }
        case InputEventType::MouseWheel:
            scroll_ += e.position;
            return true;
        case InputEventType::TouchBegin: {
            if (Touch* t = FindTouch(e.fingerId)) {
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
                if (!IsIgnored(e.fingerId)) ignoredFingers_.push_back(e.fingerId);
                return true;
            }
            std::erase(ignoredFingers_, e.fingerId);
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
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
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
            compositionCursor_ = composition_.empty() ? 0 : std::max(e.cursor, 0);
            compositionSelection_ = composition_.empty() ? 0 : std::max(e.selection, 0);
            return true;
        case InputEventType::ReleaseAll: {
            const auto pressedNow = [](const ButtonState& s) { return s.down; };
            const bool touchBegan =
                std::any_of(touches_.begin(), touches_.end(),
                            [](const Touch& t) { return t.phase == TouchPhase::Began; });
            if (std::any_of(keys_.begin(), keys_.end(), pressedNow) ||
                std::any_of(buttons_.begin(), buttons_.end(), pressedNow) || touchBegan)
                return false;
            for (auto& k : keys_) ApplyButton(k, false);
            for (auto& b : buttons_) ApplyButton(b, false);
            for (Touch& t : touches_)
                if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
            ignoredFingers_.clear();
            composition_.clear();
            compositionCursor_ = compositionSelection_ = 0;
            return true;
        }
    }
    return true;
}

}  // namespace engine
