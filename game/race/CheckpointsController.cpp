/*
 * Places the lap checkpoints and turns their trigger reports into finished laps. Placement has to
 * come first, because it also gives each checkpoint the owner it reports to. A bike's progress is
 * kept on its own TrackWatch, so bikes do not disturb each other's count.
 */
#include "game/race/CheckpointsController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeController.h"
#include "game/race/Checkpoint.h"
#include "game/bike/TrackWatch.h"
#include "game/core/GameplayActions.h"

void CheckpointsController::InitializeCheckpointPositions(const engine::VertexPath& trackPath,
                                                          float trackPathRadius, float trackWidth) {
    const float radius = trackPathRadius;
    const float width = trackWidth;
    const float zq = trackPath.GetPointAtDistance(trackPath.length() / 4.0f).z;
    const float boxLength = radius + width / 2.0f;
    const engine::Vector3 size{boxLength, 1.0f, 1.0f};
    const engine::Vector3 start = transform().position();

    for (Checkpoint* checkpoint : GetComponentsInChildren<Checkpoint>(true)) {
        checkpoint->checkpointsController = this;
        engine::BoxCollider* box = checkpoint->GetComponent<engine::BoxCollider>();
        if (checkpoint->checkpointId == 1) {
            checkpoint->transform().SetPosition(start);
            // With radius 10 and width 4 the box is 12 long and centred at x = -2, so it reaches
            // from -8 to 4 around the start. The second box mirrors this around x = -20, from -24
            // to -12, which leaves a gap of one road width between them.
            if (box) box->center = {width - boxLength / 2.0f, 0.0f, zq + 0.5f};
        } else if (checkpoint->checkpointId == 2) {
            checkpoint->transform().SetPosition(start +
                                                engine::Vector3{-2.0f * radius, 0.0f, 0.0f});
            if (box) box->center = {-(width - boxLength / 2.0f), 0.0f, -(zq + 0.5f)};
        } else {
            continue;
        }
        if (box) {
            box->size = size;
            box->isTrigger = true;
        }
    }
}

void CheckpointsController::CheckpointTriggerReached(int32_t checkpointId, BikeController& bike) {
    TrackWatch* watch = bike.GetComponent<TrackWatch>();
    if (!watch) return;
    // Entering 1, 2, 1 counts one lap, at the second 1; entering 1 again straight away counts
    // nothing.
    if (checkpointId == 1 && watch->lastActiveCheckpointId == 2) {
        const bool local = bike.motorID == 1;
        watch->OnLapFinished(local);
        GameObservers::OnLapFinishedByPlayer().Invoke(bike);
        if (local) {
            GameObservers::OnLapFinishedByLocalPlayer().Invoke(bike);
            Trackers::GameplayActions::OnLapsFinished();
        }
    }
    // Stored last, because the test above needs the checkpoint entered before this one.
    watch->lastActiveCheckpointId = checkpointId;
}
