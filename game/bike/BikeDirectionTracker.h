// Notices wrong-way riding: the bike's distance along the track (its TrackWatch) lower than
// nine physics steps earlier. Standing still never counts. Allocates nothing per step.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/CapacityList.h"
#include "game/bike/TrackWatch.h"

class BikeDirectionTracker : public engine::Behaviour {
public:
    static constexpr int kHistorySteps = 10;

    engine::Event<> OnBikeRidingWrongDirection;
    engine::Event<> OnBikeBackOnCorrectDirection;
    engine::Ref<TrackWatch> trackWatch;  // on the same object; found when first active
    bool isWrongDirection = false;
    CapacityList<float> roadDirections{kHistorySteps};  // the last OnTrackDistance values

    BikeDirectionTracker();
    void Awake() override;
    void FixedUpdate() override;
};
