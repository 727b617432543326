/*
 * Passes trigger entries on to the owner, searching upwards from the collider's object for the
 * bike and ignoring whatever has none.
 */
#include "game/race/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bike/BikeController.h"
#include "game/race/CheckpointsController.h"

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (!checkpointsController) return;
    BikeController* bike = other.gameObject().GetComponentInParent<BikeController>();
    if (!bike) return;
    checkpointsController->CheckpointTriggerReached(checkpointId, *bike);
}
