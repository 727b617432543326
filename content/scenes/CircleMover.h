// Moves its object round a horizontal circle at a steady pace, facing along the way, and
// logs "<name> completed lap <n>" each time it passes its starting point.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace content {

class CircleMover : public engine::Behaviour {
public:
    engine::Vector3 center;
    float radius = 5.0f;      // world units
    float lapSeconds = 4.0f;  // seconds of game time per lap; 0 or less stands still
    float angle = 0.0f;       // degrees round the circle; 0 is +z of the centre, 90 is +x
    int lapsCompleted = 0;

    void Awake() override;
    void Update() override;

private:
    void Place();
};

}  // namespace content
