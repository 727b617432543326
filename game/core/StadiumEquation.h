// The analytic oval of one track edge: two half-circle bends of radius R joined by straights of
// length L, lying along the world z axis around the object's position. The rotation of the
// transform is ignored. Queries allocate nothing and run for every bike in every step.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/core/StadiumPart.h"

class StadiumEquation : public engine::Behaviour {
public:
    struct OutlineSegment {
        engine::Vector3 from, to;
    };

    bool drawGizmos = true;  // outline as a visual aid for scene tools; no effect on play
    float length = 10.0f;    // L, world units of each straight
    float radius = 5.0f;     // R, world units of each bend

    // Bend centres, set once when the component wakes from the position and L at that moment;
    // they do not follow later moves of the transform.
    engine::Vector3 LeftBendCircleCenter() const { return leftBendCircleCenter; }
    void SetLeftBendCircleCenter(engine::Vector3 c) { leftBendCircleCenter = c; }
    engine::Vector3 RightBendCircleCenter() const { return rightBendCircleCenter; }
    void SetRightBendCircleCenter(engine::Vector3 c) { rightBendCircleCenter = c; }

    void Awake() override;
    // Sets both bend centres from the current position and `length`, as Awake does. For tools
    // that change `length` or move the equation after it woke.
    void ResetBendCircleCenters();

    // Part tests; only x and z of `p` count.
    bool IsWithinLeftBend(engine::Vector3 p) const;
    bool IsWithinRightBand(engine::Vector3 p) const;  // the right bend
    bool IsWithinLowerStraight(engine::Vector3 p) const;
    bool IsWithinUpperStraight(engine::Vector3 p) const;
    // A point on x = Cx between the bends is UpperStraight here.
    StadiumPart GetStadiumPart(engine::Vector3 p) const;

    // Inside the oval. The rectangle test compares |p| with the centre plus the half extents
    // (inclusive); in the bends the full 3D distance to the bend centre must be below R.
    bool IsWithinEquation(engine::Vector3 p) const;
    // Height is ignored; a point on x = Cx between the bends is LowerStraight here.
    StadiumPartProgress GetStadiumPartProgress(engine::Vector3 p) const;
    // Signed horizontal distance to the boundary: positive inside, negative outside.
    float DistanceFromInside(engine::Vector3 p) const;

    // The start of the right bend on the boundary, (Cx + R, Cy, Cz + L/2). Only 0, 0 is asked
    // for; other arguments give the same point.
    engine::Vector3 GetPositionOfRightBendAtDistance(float bendProgress,
                                                     float distanceFromEquation) const;
    // The start of the left bend on the boundary, (Cx - R, Cy, Cz - L/2).
    engine::Vector3 GetPositionOfLeftBendAtDistance(float bendProgress,
                                                    float distanceFromEquation) const;

    // The outline as straight segments (half circles in 0.1 radian steps and the two straight
    // lines), appended to `out`; nothing when drawGizmos is off.
    void AppendOutline(std::vector<OutlineSegment>& out) const;

private:
    engine::Vector3 Center() const;

    engine::Vector3 leftBendCircleCenter;
    engine::Vector3 rightBendCircleCenter;
};
