// Engine subsystems (physics, tweens, input, UI events, rendering, audio) hook into the frame
// through these phases. Nothing here knows the game.
#pragma once

namespace engine {

class GameObject;
class Component;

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
