/*
 * Keeps one shared modifier on the bike's MaximalVelocity between the off-track and back-on-track
 * calls. A coroutine eases its factor while it is attached, and going back on the track stops the
 * coroutine before the modifier is dropped.
 */
#include "game/bike/OffroadPenalty.h"

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/bike/BikeController.h"
#include "game/core/GameplayActions.h"

void OffroadPenalty::Awake() {
    if (!bikeController) bikeController = GetComponent<BikeController>();
}

void OffroadPenalty::OnBikeOffroad() {
    // A repeated call starts afresh: the old modifier and coroutine go first, so penalties don't
    // stack.
    if (maximalVelocityModifier) RemoveModifier();
    if (slowDown_) StopCoroutine(slowDown_);
    maximalVelocityModifier = std::make_shared<Modifier>(1.0f);
    if (bikeController)
        bikeController->GetPlayerStatistics().MaximalVelocity.AddModifier(maximalVelocityModifier);
    slowDown_ = StartCoroutine(SlowDown());
    Trackers::GameplayActions::OnBikeOffroad();
}

void OffroadPenalty::OnBikeBackOnTrack() {
    if (slowDown_) StopCoroutine(slowDown_);
    slowDown_ = {};
    RemoveModifier();
}

void OffroadPenalty::RemoveModifier() {
    if (maximalVelocityModifier && bikeController)
        bikeController->GetPlayerStatistics().MaximalVelocity.RemoveModifier(
            maximalVelocityModifier.get());
    // Let go only after the removal, which still needs the raw pointer.
    maximalVelocityModifier.reset();
}

engine::Coroutine OffroadPenalty::SlowDown() {
    // The modifier is changed in place: the statistic reads the new factor at its next read.
    while (maximalVelocityModifier &&
           maximalVelocityModifier->ModifierValue() > offroadVelocityPenalty.Value()) {
        // Each frame closes a share of the remaining gap, so the drop is quick at first and then
        // flattens. With the default values and 0.02 second frames the share is 0.03, and the
        // factor goes 1, 0.988, 0.976.
        const float factor = engine::Mathf::Lerp(
            maximalVelocityModifier->ModifierValue(), offroadVelocityPenalty.Value(),
            offroadPenaltyChangeSpeed.Value() * engine::Time::deltaTime());
        maximalVelocityModifier->SetModifierValue(factor);
        co_await engine::NextFrame{};
    }
    slowDown_ = {};
}
