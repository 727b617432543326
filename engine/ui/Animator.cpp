/*
 * Runs a state machine per layer and writes the current state's curves to the object and its
 * children. Step moves each layer's time on, fires the events passed, then either takes a
 * transition or applies the new pose. Every state change goes through Enter, which resets the
 * time, applies the first pose and fires events at the entry point. Event callbacks may call back
 * into the animator, so each change raises the layer's generation, and the callers compare it
 * before going on with the old state. Setters only store parameter values; transitions read them
 * at the next Step.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/AnimatorSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
using PT = AnimatorController::ParameterType;

const char* TypeName(PT t) {
    switch (t) {
        case PT::Float: return "float";
        case PT::Int: return "int";
        case PT::Bool: return "bool";
        case PT::Trigger: return "trigger";
    }
    return "?";
}

// Times an event at `at` (normalized) was passed going from `from` to `to`.
int Crossings(bool loop, float at, float from, float to) {
    // The range leaves out `from` and includes `to`, so an event exactly on the border of two
    // steps fires once.
    if (!loop) return from < at && at <= to ? 1 : 0;
    // Counts the whole laps at which `at` falls in the range. For at = 0.25, going from 0.9 to 2.3
    // gives floor(2.05) - floor(0.65) = 2, for 1.25 and 2.25. Backward play gives a negative
    // count, raised to 0.
    return std::max(0, static_cast<int>(std::floor(to - at) - std::floor(from - at)));
}

// Walks down a path such as "panel/title" by child name, relative to the root. An empty path is
// the root itself, the first child wins among equal names, and a missing part gives nullptr.
GameObject* Resolve(GameObject& root, const std::string& path) {
    Transform* t = &root.transform();
    size_t start = 0;
    while (t && start < path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* next = nullptr;
        for (Transform* c : t->children())
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        t = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return t ? &t->gameObject() : nullptr;
}

// A state without length counts as already at its end, so its first Step reaches 1 and can meet an
// exit time.
float Normalized(const AnimatorController::State& s, float time) {
    return s.length > 0 ? time / s.length : 1.0f;
}
}  // namespace

// Layers hold raw pointers to states owned by the controller, so they are rebuilt whenever it is
// replaced. A null controller leaves the animator without parameters or layers.
void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    paramNames_.clear();
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        paramNames_.push_back(p.name);
        // Every type is stored as a float; bools and triggers are reduced to 0 or 1.
        params_.push_back({p.type, p.type == PT::Bool || p.type == PT::Trigger
                                       ? (p.defaultValue != 0 ? 1.0f : 0.0f)
                                       : p.defaultValue});
    }
    // Sized in full before the first Enter, which indexes layers_ and may run callbacks that ask
    // about other layers. A layer without an entry state keeps a null state and is skipped by
    // Step.
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i)
        if (const auto* s = controller_->layers[i].entryState()) Enter(static_cast<int>(i), *s, 0);
}

Animator::Param* Animator::Find(const std::string& name, PT type) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, type));
}

// The type must match as well as the name, so SetBool on a float parameter warns and changes
// nothing. paramNames_ and params_ share their indexes.
const Animator::Param* Animator::Find(const std::string& name, PT type) const {
    for (size_t i = 0; i < paramNames_.size(); ++i)
        if (paramNames_[i] == name && params_[i].type == type) return &params_[i];
    Debug::LogWarningFormat("Animator on '{}': no {} parameter '{}'", gameObject().name,
                            TypeName(type), name);
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    // Stays set until a transition that names it is taken or ResetTrigger is called, so it can
    // wait over many frames.
    if (Param* p = Find(name, PT::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = Find(name, PT::Trigger)) p->value = 0;
}
void Animator::SetBool(const std::string& name, bool v) {
    if (Param* p = Find(name, PT::Bool)) p->value = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = Find(name, PT::Bool);
    return p && p->value != 0;
}
void Animator::SetFloat(const std::string& name, float v) {
    if (Param* p = Find(name, PT::Float)) p->value = v;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = Find(name, PT::Float);
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(const std::string& name, int v) {
    // Held as a float, which keeps whole numbers exact up to 16777216 in size.
    if (Param* p = Find(name, PT::Int)) p->value = static_cast<float>(v);
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = Find(name, PT::Int);
    return p ? static_cast<int>(p->value) : 0;
}

int Animator::GetLayerIndex(const std::string& name) const {
    return controller_ ? controller_->GetLayerIndex(name) : -1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount() || !layers_[static_cast<size_t>(layer)].state) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    info.name = ls.state->name;
    // Not wrapped for looping states: 2.5 means halfway through the third loop.
    info.normalizedTime = Normalized(*ls.state, ls.time);
    info.length = ls.state->length;
    info.loop = ls.state->loop;
    return info;
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    // Without a controller layerCount() is 0, so the pointer is not touched.
    return layer >= 0 && layer < layerCount() &&
           controller_->layers[static_cast<size_t>(layer)].state(stateName) != nullptr;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!controller_) return;
    // Stops at the first layer that has the state. If none does, layer stays negative and HasState
    // fails below, which gives the warning.
    if (layer < 0)
        for (int i = 0; i < layerCount() && layer < 0; ++i)
            if (HasState(i, stateName)) layer = i;
    if (!HasState(layer, stateName)) {
        Debug::LogWarningFormat("Animator on '{}': no state '{}'", name(), stateName);
        return;
    }
    Enter(layer, *controller_->layers[static_cast<size_t>(layer)].state(stateName), normalizedTime);
}

// Entering the state that is already current restarts it and counts as a change.
void Animator::Enter(int layer, const AnimatorController::State& s, float normalizedTime) {
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    ls.state = &s;
    ls.time = normalizedTime * s.length;
    ls.lastNorm = normalizedTime;
    // Raised before the events fire, so a caller further up sees that its state was replaced. The
    // pose is applied first, so callbacks find the object as the new state shows it.
    ++ls.generation;
    Apply(ls);
    // Events placed exactly where the state is entered fire now.
    FireEvents(layer, normalizedTime - 1e-5f, normalizedTime);
}

void Animator::FireEvents(int layer, float from, float to) {
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    const AnimatorController::State* s = ls.state;
    const int generation = ls.generation;
    // Events fire in list order, not by time. In a step that spans several loops, one event fires
    // all its times before the next gets its turn.
    for (const auto& ev : s->events) {
        const int n = Crossings(s->loop, ev.normalizedTime, from, to);
        for (int k = 0; k < n; ++k) {
            if (ev.callback) ev.callback(*this);
            if (!ev.functionName.empty()) animationEvent.Invoke(ev.functionName);
            // A callback that changed the state ends this state's events.
            if (layers_.size() <= static_cast<size_t>(layer) ||
                layers_[static_cast<size_t>(layer)].generation != generation)
                return;
        }
    }
}

void Animator::Apply(const LayerState& ls) {
    const AnimatorController::State& s = *ls.state;
    float t = ls.time;
    if (s.loop && s.length > 0) {
        // Wraps into one loop: with length 2, time 5 gives 1. fmod keeps the sign, so -0.5 needs
        // the added length to become 1.5.
        t = std::fmod(t, s.length);
        if (t < 0) t += s.length;
    } else {
        // Holds the last pose after the end. A looping state of zero length comes here too and is
        // evaluated at 0.
        t = std::clamp(t, 0.0f, s.length);
    }
    using Target = AnimatedProperty::Target;
    for (const AnimatedProperty& p : s.properties) {
        // Looked up by name on every call, so children added or renamed later are found; a path
        // that leads nowhere is skipped.
        GameObject* go = Resolve(gameObject(), p.path);
        if (!go) continue;
        const float v = p.curve.Evaluate(t);
        Transform& tr = go->transform();
        switch (p.target) {
            case Target::UniformScale:
                tr.SetLocalScale({v, v, v});
                break;
            // Single-axis targets read the whole vector and write it back, so the other axes keep
            // what another property or layer gave them.
            case Target::ScaleX: {
                Vector3 sc = tr.localScale();
                sc.x = v;
                tr.SetLocalScale(sc);
                break;
            }
            case Target::ScaleY: {
                Vector3 sc = tr.localScale();
                sc.y = v;
                tr.SetLocalScale(sc);
                break;
            }
            case Target::AnchoredPositionX: {
                RectTransform& rt = RectTransform::Of(*go);
                Vector2 a = rt.anchoredPosition();
                a.x = v;
                rt.SetAnchoredPosition(a);
                break;
            }
            case Target::AnchoredPositionY: {
                RectTransform& rt = RectTransform::Of(*go);
                Vector2 a = rt.anchoredPosition();
                a.y = v;
                rt.SetAnchoredPosition(a);
                break;
            }
            case Target::RotationZ: {
                Vector3 e = tr.localEulerAngles();
                e.z = v;
                tr.SetLocalEulerAngles(e);
                break;
            }
            case Target::CanvasGroupAlpha: {
                CanvasGroup* g = go->GetComponent<CanvasGroup>();
                // A missing CanvasGroup is added, while a missing Graphic below just leaves the
                // property without effect.
                if (!g) g = &go->AddComponent<CanvasGroup>();
                g->alpha = v;
                break;
            }
            case Target::GraphicAlpha:
                if (Graphic* g = go->GetComponent<Graphic>()) g->color.a = v;
                break;
        }
    }
}

// `from` is the normalized time before this step and ls.lastNorm the time after it, so Step must
// update lastNorm first. A transition with neither exit time nor conditions is not taken.
bool Animator::Passes(const AnimatorController::Transition& t, const LayerState& ls, float from) const {
    if (!t.hasExitTime && t.conditions.empty()) return false;
    if (t.hasExitTime) {
        const float to = ls.lastNorm;
        // A looping state must cross the exit time within this very step, so an exit time of 0.8
        // gives one chance per loop. A state that does not loop keeps passing once it is beyond
        // it, and the conditions may come true later.
        const bool reached = ls.state->loop ? Crossings(true, t.exitTime, from, to) > 0 : to >= t.exitTime;
        if (!reached) return false;
    }
    using Mode = AnimatorController::ConditionMode;
    for (const auto& c : t.conditions) {
        const Param* p = nullptr;
        // Looked up by name alone, whatever the type. An undeclared parameter fails the transition
        // without a warning.
        for (size_t i = 0; i < paramNames_.size() && !p; ++i)
            if (paramNames_[i] == c.parameter) p = &params_[i];
        if (!p) return false;
        const float v = p->value;
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = v != 0; break;
            case Mode::IfNot: ok = v == 0; break;
            case Mode::Greater: ok = v > c.threshold; break;
            case Mode::Less: ok = v < c.threshold; break;
            case Mode::Equals: ok = v == c.threshold; break;
            case Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Any-state transitions go before the state's own, each in list order, and the first that passes
// decides. If its destination does not exist, the layer stays where it is and no later transition
// is tried in this step.
bool Animator::TryTransitions(int layer, float from) {
    const auto& def = controller_->layers[static_cast<size_t>(layer)];
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    auto take = [&](const AnimatorController::Transition& t) {
        const AnimatorController::State* dest = def.state(t.destination);
        if (!dest) {
            Debug::LogWarningFormat("Animator on '{}': no state '{}'", name(), t.destination);
            return false;
        }
        // Only triggers named by the taken transition are used up. They are cleared before Enter,
        // so one set again by an event callback there survives.
        for (const auto& c : t.conditions)
            for (size_t i = 0; i < paramNames_.size(); ++i)
                if (paramNames_[i] == c.parameter && params_[i].type == PT::Trigger) params_[i].value = 0;
        Enter(layer, *dest, 0);
        return true;
    };
    for (const auto& t : def.anyStateTransitions) {
        // Without this test an any-state transition whose conditions stay true would restart its
        // own state on every step.
        if (!t.canTransitionToSelf && t.destination == ls.state->name) continue;
        if (Passes(t, ls, from)) return take(t);
    }
    for (const auto& t : ls.state->transitions)
        if (Passes(t, ls, from)) return take(t);
    return false;
}

// Each layer takes at most one transition per step, and the new state starts at 0 without the time
// left over from the old one.
void Animator::Step(float seconds) {
    if (!controller_) return;
    const float dt = seconds * speed;
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerState& ls = layers_[i];
        if (!ls.state) continue;
        const float from = ls.lastNorm;
        ls.time += dt * ls.state->speed;
        const float to = Normalized(*ls.state, ls.time);
        // Copied before the events fire, because a callback may enter another state on this layer.
        const int generation = ls.generation;
        FireEvents(static_cast<int>(i), from, to);
        // Enter has already set the time and pose of the new state; writing `to` here would mix in
        // the old state's progress.
        if (i >= layers_.size() || layers_[i].generation != generation) continue;
        layers_[i].lastNorm = to;
        // A taken transition has applied its pose in Enter, so the old state is only applied when
        // none was.
        if (!TryTransitions(static_cast<int>(i), from)) Apply(layers_[i]);
    }
}

// Registers with the system of the current runtime only while enabled. Neither this nor OnDisable
// resets layers or parameters itself.
void Animator::OnEnable() {
    Runtime::current().GetSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    Runtime::current().GetSystem<AnimatorSystem>().Remove(*this);
}

}  // namespace engine
