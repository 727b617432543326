/*
 * Turns a finishing place into an animator trigger and a cup; places outside 1 to 4 change
 * nothing.
 */
#include "game/frontend/PodiumAnimationController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"

void PodiumAnimationController::Awake() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
}

void PodiumAnimationController::StartAnimation(int place) {
    if (place < 1 || place > static_cast<int>(kPlaceTriggers.size())) return;
    // Places count from 1, the array from 0: place 2 fires "2nd" and shows otherPlacesCup.
    if (animator) animator->SetTrigger(std::string(kPlaceTriggers[static_cast<size_t>(place - 1)]));
    if (firstPlaceCup) firstPlaceCup->SetActive(place == 1);
    if (otherPlacesCup) otherPlacesCup->SetActive(place == 2 || place == 3);
}
