/*
 * Computes an oval's anchors and handles from this component's position, radius and length, then
 * replaces the Bezier path of the track with them. CreateTrack is the working step: it resolves
 * the track through FindTrack, takes world positions from OvalPoints and converts them to the
 * track's own space. Validate reaches it only while autoUpdate is on, and Awake merely resolves
 * the track.
 */
#include "game/scenery/PathPerfectAlign.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using engine::Vector3;

void PathPerfectAlign::Awake() {
    FindTrack();
}

void PathPerfectAlign::FindTrack() {
    // A track that is already assigned is kept; only an empty one is looked up on this object.
    if (!track) track = GetComponent<engine::PathCreator>();
}

void PathPerfectAlign::Validate() {
    if (autoUpdate) CreateTrack();
}

std::array<Vector3, PathPerfectAlign::PointsCount> PathPerfectAlign::OvalPoints(Vector3 P) const {
    const Vector3 F = Vector3::forward(), B = Vector3::back(), R = Vector3::right(),
                  Lf = Vector3::left();
    const float r = radius, L = length;
    // With radius 10 the handle is about 5.52 long.
    const float k = r * QuarterCircleHandle;

    const Vector3 A3 = P + F * L + R * r, A6 = P + B * L + R * r;
    const Vector3 A12 = P + B * L + Lf * r, A15 = P + F * L + Lf * r;
    const Vector3 A0 = P + F * (L + r), A9 = P + B * (L + r);
    // The straights are 2L long: their handles never pass the straight's middle.
    const float d1 = std::min((A3 - A6).magnitude(), k);
    const float d2 = std::min((A12 - A15).magnitude(), k);

    // The order is anchor, handle, handle, anchor, so indices divisible by 3 are anchors. The last
    // two entries are the handles that lead from A15 back to A0 and close the loop.
    return {A0,  A0 + R * k,   A3 + F * k,   A3,  A3 + B * d1, A6 + F * d1,
            A6,  A6 + B * k,   A9 + R * k,   A9,  A9 + Lf * k, A12 + B * k,
            A12, A12 + F * d2, A15 + B * d2, A15, A15 + F * k, A0 + Lf * k};
}

void PathPerfectAlign::CreateTrack() {
    FindTrack();
    if (!track) {
        engine::Debug::LogWarning("PathPerfectAlign on " + gameObject().name +
                                  " has no path to lay out");
        return;
    }
    const auto world = OvalPoints(transform().position());
    const engine::Transform& space = track->transform();
    std::vector<Vector3> local;
    local.reserve(world.size());
    // The path stores points relative to the track's transform, which may sit on another object
    // than this one.
    for (const Vector3& p : world) local.push_back(space.InverseTransformPoint(p));
    track->SetBezierPath(
        engine::BezierPath::FromPoints(std::move(local), true, track->bezierPath().space()));
}
