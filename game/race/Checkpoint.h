// A trigger box across the track (needs a trigger BoxCollider on the same object): 1 at the
// start and finish point, 2 half a lap further. Reports every bike that enters it to its
// owner, which counts the laps.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

class CheckpointsController;

class Checkpoint : public engine::Behaviour {
public:
    int32_t checkpointId = 1;
    engine::Ref<CheckpointsController>
        checkpointsController;  // the owner; nothing counts before it is set

    void OnTriggerEnter(engine::Collider& other) override;
};
