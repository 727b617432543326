// The two lap checkpoints of a race, children of the starting line object. A lap is counted
// when a bike enters checkpoint 1 with checkpoint 2 as the last one it entered, so the first
// pass over the line after the start does not count and a lap needs the far checkpoint.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/paths/VertexPath.h"

class BikeController;
class Checkpoint;

class CheckpointsController : public engine::Behaviour {
public:
    // Places the child checkpoints across the two straights and makes this their owner.
    // The starting line (this object) must already sit on the track path at its start and
    // finish point. trackPathRadius: the bends' radius of the track path; trackWidth: the
    // road's width; both world units, as the race controller knows them.
    void InitializeCheckpointPositions(const engine::VertexPath& trackPath, float trackPathRadius,
                                       float trackWidth);

    // A bike entered checkpoint `checkpointId`.
    void CheckpointTriggerReached(int32_t checkpointId, BikeController& bike);
};
