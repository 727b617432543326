/*
 * Answers where a point lies on an oval: which part, how far through it, and how far from the
 * edge. The z coordinate is tested first to tell bends from straights, then x picks the straight.
 * The centre is read from the transform on every query, but progress and edge distance in the
 * bends use the stored bend centres, so ResetBendCircleCenters must run after a move or a change
 * of length.
 */
#include "game/core/StadiumEquation.h"

#include <cmath>

#include "engine/core/Transform.h"

using engine::Vector3;

Vector3 StadiumEquation::Center() const {
    return transform().position();
}

void StadiumEquation::Awake() {
    ResetBendCircleCenters();
}

void StadiumEquation::ResetBendCircleCenters() {
    const Vector3 c = Center();
    leftBendCircleCenter = c + Vector3::back() * length * 0.5f;
    rightBendCircleCenter = c + Vector3::forward() * length * 0.5f;
}

bool StadiumEquation::IsWithinLeftBend(Vector3 p) const {
    // Strict, so a point exactly on the line between bend and straight belongs to the straight.
    return p.z < Center().z - 0.5f * length;
}

bool StadiumEquation::IsWithinRightBand(Vector3 p) const {
    return p.z > Center().z + 0.5f * length;
}

bool StadiumEquation::IsWithinLowerStraight(Vector3 p) const {
    const Vector3 c = Center();
    return c.z - 0.5f * length <= p.z && p.z <= c.z + 0.5f * length && p.x > c.x;
}

bool StadiumEquation::IsWithinUpperStraight(Vector3 p) const {
    const Vector3 c = Center();
    return c.z - 0.5f * length <= p.z && p.z <= c.z + 0.5f * length && p.x < c.x;
}

StadiumPart StadiumEquation::GetStadiumPart(Vector3 p) const {
    if (IsWithinLeftBend(p)) return StadiumPart::LeftBend;
    if (IsWithinRightBand(p)) return StadiumPart::RightBend;
    if (IsWithinLowerStraight(p)) return StadiumPart::LowerStraight;
    // Also catches x equal to the centre's x, which both strict straight tests reject.
    return StadiumPart::UpperStraight;
}

bool StadiumEquation::IsWithinEquation(Vector3 p) const {
    const Vector3 c = Center();
    // The rectangle test reads the point's own absolute coordinates against the centre plus
    // the half extents; that is exact for an oval at the world origin.
    if (std::fabs(p.z) <= c.z + 0.5f * length && std::fabs(p.x) <= c.x + radius) return true;
    // The bend centre is worked out afresh here, so this test does not depend on the stored ones.
    if (p.z < c.z - 0.5f * length)
        return Vector3::Distance(p, c + Vector3::back() * length * 0.5f) < radius;
    if (p.z > c.z + 0.5f * length)
        return Vector3::Distance(p, c + Vector3::forward() * length * 0.5f) < radius;
    return false;
}

StadiumPartProgress StadiumEquation::GetStadiumPartProgress(Vector3 p) const {
    const Vector3 c = Center();
    // Flattens the point so that height does not tilt the angles below.
    p.y = c.y;
    const float straightStart = c.z - 0.5f * length;
    // The left bend is entered on the -x side and the right bend on the +x side, so the angle from
    // that side grows with travel; 90 degrees gives 0.5.
    if (p.z < straightStart)
        return {StadiumPart::LeftBend,
                Vector3::Angle(Vector3::left(), p - leftBendCircleCenter) / 180.0f};
    if (p.z > c.z + 0.5f * length)
        return {StadiumPart::RightBend,
                Vector3::Angle(Vector3::right(), p - rightBendCircleCenter) / 180.0f};
    if (p.x >= c.x) return {StadiumPart::LowerStraight, (p.z - straightStart) / length};
    // The upper straight is ridden towards falling z, hence the reversal. With the centre at 0 and
    // length 10, z = -2.5 gives 0.25 on the lower straight and 0.75 here. Both divisions need a
    // non-zero length.
    return {StadiumPart::UpperStraight, 1.0f - (p.z - straightStart) / length};
}

float StadiumEquation::DistanceFromInside(Vector3 p) const {
    const Vector3 c = Center();
    p.y = c.y;
    if (p.z < c.z - 0.5f * length) return radius - (p - leftBendCircleCenter).magnitude();
    if (p.z > c.z + 0.5f * length) return radius - (p - rightBendCircleCenter).magnitude();
    if (p.x >= c.x) return (c.x + radius) - p.x;
    // With the centre at 0 and radius 5, x = -3 gives 2 and x = -7 gives -2.
    return p.x - (c.x - radius);
}

Vector3 StadiumEquation::GetPositionOfRightBendAtDistance(float, float) const {
    const Vector3 c = Center();
    return {c.x + radius, c.y, c.z + length * 0.5f};
}

Vector3 StadiumEquation::GetPositionOfLeftBendAtDistance(float, float) const {
    const Vector3 c = Center();
    return {c.x - radius, c.y, c.z - length * 0.5f};
}

void StadiumEquation::AppendOutline(std::vector<OutlineSegment>& out) const {
    if (!drawGizmos) return;
    const Vector3 c = Center();
    constexpr float kStep = 0.1f;  // radians per segment
    auto halfCircle = [&](Vector3 centre, float from, float to) {
        auto at = [&](float a) {
            return Vector3{centre.x + radius * std::cos(a), c.y, centre.z + radius * std::sin(a)};
        };
        float a = from;
        // A half circle takes 31 full steps; the shorter segment after the loop ends exactly at
        // `to`, so the outline meets the straights.
        for (; a + kStep < to; a += kStep) out.push_back({at(a), at(a + kStep)});
        out.push_back({at(a), at(to)});
    };
    halfCircle({c.x, c.y, c.z - length * 0.5f}, engine::Mathf::PI, 2.0f * engine::Mathf::PI);
    halfCircle({c.x, c.y, c.z + length * 0.5f}, 0.0f, engine::Mathf::PI);
    out.push_back(
        {{c.x + radius, c.y, c.z - length * 0.5f}, {c.x + radius, c.y, c.z + length * 0.5f}});
    out.push_back(
        {{c.x - radius, c.y, c.z - length * 0.5f}, {c.x - radius, c.y, c.z + length * 0.5f}});
}
