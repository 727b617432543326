// Lays a closed cubic Bezier path of 18 points (6 anchors) out as an exact oval: two straights
// of 2 × `length` joined by two half circles of `radius`, along the world z axis and centred
// on this component's position. The same shape as a StadiumEquation of length 2 × `length`
// and radius `radius`.
//
// The path runs from the forward bend's apex down the +x straight, round the back bend and up
// the -x straight: against the riding direction, so race distance decreases along it.
// An editor tool: nothing here runs during a race.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/PathCreator.h"

class PathPerfectAlign : public engine::Behaviour {
public:
    static constexpr int PointsCount = 18;
    // Handle length per unit radius with which a cubic Bezier best follows a quarter circle
    // (4/3 × (√2 - 1)).
    static constexpr float QuarterCircleHandle = 4.0f * 0.41421354f / 3.0f;

    bool autoUpdate = false;                 // lay the path out again whenever Validate() runs
    engine::Ref<engine::PathCreator> track;  // the path to lay out; this object's by default
    float radius = 10.0f;                    // bend radius, world units
    float length = 20.0f;                    // half the length of a straight, world units

    // The Bezier path of `track`; nullptr when there is none.
    engine::BezierPath* path() const { return track ? &track->bezierPath() : nullptr; }

    void Awake() override;
    // What the editor does after a field was edited: CreateTrack() when autoUpdate is on.
    void Validate();

    // Places all 18 points and raises the path's pathUpdated. Logs a warning without a path.
    void CreateTrack();

    // The 18 world positions CreateTrack places, for a centre and this component's sizes.
    std::array<engine::Vector3, PointsCount> OvalPoints(engine::Vector3 centre) const;

protected:
    void FindTrack();
};
