// Templates of a race bike: the body with its collider on layer "Moto", the bike controller,
// the track sensors and every track rule; the computer rider's template adds its steering.
// The race controller (StadiumGameController) takes them through its template fields.
#pragma once
#include "engine/core/Runtime.h"

namespace content {

struct BikeTemplates {
    static constexpr float kBodyLength = 1.8f;  // world units along +z
    static constexpr float kBodyWidth = 0.7f;
    static constexpr float kBodyHeight = 1.2f;
    static constexpr float kMass = 150.0f;      // kg, bike and rider

    // A bike steered on this device: disqualification warnings shown.
    static engine::Template PlayerBike();
    // A computer rider: a BikeAI steers it; no warnings.
    static engine::Template AIBike();
};

}  // namespace content
