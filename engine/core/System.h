// Engine subsystems (physics, tweens, input, UI events, rendering, audio) hook into the frame
// through these phases. Nothing here knows the game.
//
// Systems run in the order of kSystemOrder in every phase, whatever order they are first
// asked for in: each system class names its kind (static constexpr SystemKind kind).
#pragma once
#include <cstddef>
#include <iterator>

namespace engine {

class GameObject;
class Component;

enum class SystemKind {
    Input,      // keys, pointers and touches of the frame
    UiEvents,   // pointer events to the UI
    Http,       // finished requests
    Ping,       // finished pings
    Physics,    // the physics step
    Tweens,     // tweens
    Animators,  // UI animators
    Audio,      // sound sources and the listener
    Render,     // drawing
    Data,       // per-run data of a higher layer (caches): no frame work
    Count       // not a kind
};

// The one order of the systems in every phase of a frame, in component notices and at
// shutdown (they are destroyed in reverse).
inline constexpr SystemKind kSystemOrder[] = {
    SystemKind::Input,      // first: the others read this frame's input state
    SystemKind::UiEvents,   // from that state
    SystemKind::Http,       // answers delivered before behaviours update
    SystemKind::Ping,
    SystemKind::Physics,    // after every FixedUpdate of a step
    SystemKind::Tweens,     // after Update and coroutines
    SystemKind::Animators,  // after the tweens of the frame
    SystemKind::Audio,      // after LateUpdate: sources where the frame left them
    SystemKind::Render,     // draws the frame
    SystemKind::Data,
};

// Position in kSystemOrder; -1 for Count.
constexpr int SystemRank(SystemKind kind) {
    for (std::size_t i = 0; i < std::size(kSystemOrder); ++i)
        if (kSystemOrder[i] == kind) return static_cast<int>(i);
    return -1;
}

constexpr bool SystemOrderRanksEveryKindOnce() {
    constexpr int kinds = static_cast<int>(SystemKind::Count);
    if (std::size(kSystemOrder) != static_cast<std::size_t>(kinds)) return false;
    for (int k = 0; k < kinds; ++k) {
        int seen = 0;
        for (SystemKind listed : kSystemOrder) seen += static_cast<int>(listed) == k;
        if (seen != 1) return false;
    }
    return true;
}
static_assert(SystemOrderRanksEveryKindOnce(), "kSystemOrder lists every SystemKind exactly once");

class System {
public:
    virtual ~System() = default;
    virtual void OnInput() {}                       // first in a frame
    virtual void OnFixedStep(float /*dt*/) {}       // after every FixedUpdate of a step
    virtual void OnAfterCoroutines() {}             // after Update and coroutines (tweens)
    virtual void OnRender() {}                      // after LateUpdate
    virtual void OnEndFrame() {}                    // after deferred destroys and scene change
    virtual void OnComponentDestroyed(Component&) {}  // before the component is freed
    virtual void OnShutdown() {}                    // before the runtime tears down objects
};

}  // namespace engine
