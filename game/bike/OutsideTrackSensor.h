// Notices the bike entering and leaving the infield: inside the inside equation (the scene
// object tagged "InsideEquation"). Only changes are raised. Allocates nothing per step.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/StadiumEquation.h"

class OutsideTrackSensor : public engine::Behaviour {
public:
    engine::Event<> OnBikeOffroad;
    engine::Event<> OnBikeBackOnTrack;
    bool isOffroad = false;
    engine::Ref<StadiumEquation> stadiumEquation;  // found by tag when empty at creation

    void Awake() override;
    void FixedUpdate() override;
};
