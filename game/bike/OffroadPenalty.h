// Lowers the bike's top speed while it rides in the infield: a modifier on MaximalVelocity
// eased each frame from 1 towards offroadVelocityPenalty, removed at once back on the track.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/stats/FloatVariable.h"
#include "game/stats/Modifier.h"

class BikeController;

class OffroadPenalty : public engine::Behaviour {
public:
    FloatVariable offroadVelocityPenalty{0.6f};         // factor the top speed is brought down to
    FloatVariable offroadPenaltyChangeSpeed{1.5f};      // approach rate, per second
    engine::Ref<BikeController> bikeController;         // found on the same object when empty
    std::shared_ptr<Modifier> maximalVelocityModifier;  // on MaximalVelocity while off the track

    void Awake() override;

    void OnBikeOffroad();
    void OnBikeBackOnTrack();
    // Takes the kept modifier off MaximalVelocity and forgets it.
    void RemoveModifier();

private:
    engine::Coroutine SlowDown();
    engine::CoroutineHandle slowDown_;
};
