// The line across the track behind which the four riders start. Slots lie along the line's
// right-hand axis u: slot i at P - u * lineLength / 2 + u * (lineLength / 3) * i, so slots 0..3
// run evenly from the -u end to the +u end. Bikes stand there unrotated, facing +z.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class PathCreator;
}

class StartingLine : public engine::Behaviour {
public:
    float lineLength = 6.0f;  // world units, set with the scene

    engine::Vector3 GetStartPoint(int index) const;
    // Moves the line onto the track path: to the path point closest to (trackPathRadius, 0, 0),
    // where the radius is that of the path's bends (the race controller's TrackPathRadius).
    // The line keeps the orientation set with the scene.
    void SetPositionOnPathBeginning(const engine::PathCreator& trackPath, float trackPathRadius);
};
