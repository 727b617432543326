// The line across the track behind which the four riders start. Slots lie along the line's
// right-hand axis u: slot i at P - u * lineLength / 2 + u * (lineLength / 3) * i, so slots 0..3
// run evenly from the -u end to the +u end. Bikes stand there unrotated, facing +z. Slots 4..7
// (bot-testing grids of more than four) repeat the row rowSpacing further back.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class PathCreator;
}

class StartingLine : public engine::Behaviour {
public:
    static constexpr int kSlotsPerRow = 4;
    float lineLength = 6.0f;  // world units, set with the scene
    float rowSpacing = 3.0f;  // world units between the rows of a grid of more than four

    engine::Vector3 GetStartPoint(int index) const;
    // Moves the line onto the track path: to the path point closest to (trackPathRadius, 0, 0),
    // where the radius is that of the path's bends (the race controller's TrackPathRadius).
    // The line keeps the orientation set with the scene.
    void SetPositionOnPathBeginning(const engine::PathCreator& trackPath, float trackPathRadius);
};
