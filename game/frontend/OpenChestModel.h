// The chest of the opening scene: it drops onto its spot, rattles, and throws its lid open,
// then raises onChestOpened. All of it runs on game time, so the scene's speed-up (time
// scale 5) plays it five times faster.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class OpenChestModel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> body;  // what drops and rattles; this object when unset
    engine::Ref<engine::Transform> lid;   // turns about its local x to open
    float dropHeight = 2.5f;      // world units above the spot it falls from
    float dropSeconds = 0.45f;
    float rattleSeconds = 1.4f;
    float lidSeconds = 0.35f;
    float lidOpenAngle = 110.0f;  // degrees about the hinge

    engine::Event<> onChestOpened;

    bool IsOpen() const { return open_; }

protected:
    void Start() override;

private:
    engine::Coroutine Play();
    bool open_ = false;
};
