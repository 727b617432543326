// Sinks the infield ground beyond the track's outer edge: every mesh vertex below this object
// that is not inside the outer oval goes 2 units down, so the outside ground shows there.
// An editor tool; running it again sinks those vertices further.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/StadiumEquation.h"

class InsideTerrainAdjuster : public engine::Behaviour {
public:
    static constexpr float SinkDepth = 2.0f;  // world units

    engine::Ref<StadiumEquation> trackOutsideEquation;

    // For each transform below this one (not its own), vertex by vertex from the last: the
    // world point is the child's position + its local x scale × the vertex (rotation and the
    // other scale axes are not applied); outside trackOutsideEquation it is lowered. The
    // vertices go to the child's own mesh instance.
    void ShapeInsideTerrain();
};
