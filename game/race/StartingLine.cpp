#include "game/race/StartingLine.h"

#include "engine/core/Transform.h"
#include "engine/paths/PathCreator.h"

engine::Vector3 StartingLine::GetStartPoint(int index) const {
    const engine::Vector3 p = transform().position();
    const engine::Vector3 u = transform().right().normalized();
    // Four slots a row; a fifth rider and on start a row further back.
    const int row = index / kSlotsPerRow, column = index % kSlotsPerRow;
    // Behind the bikes, which face +z.
    const engine::Vector3 back = engine::Vector3::forward() * (-rowSpacing * static_cast<float>(row));
    return p - u * lineLength / 2.0f + u * (lineLength / 3.0f) * static_cast<float>(column) + back;
}

void StartingLine::SetPositionOnPathBeginning(const engine::PathCreator& trackPath,
                                              float trackPathRadius) {
    transform().SetPosition(trackPath.path().GetClosestPointOnPath({trackPathRadius, 0.0f, 0.0f}));
}
