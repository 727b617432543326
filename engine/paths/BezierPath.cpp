/*
 * Keeps a chain of cubic segments in one flat list where indices divisible by 3 are anchors and
 * the two points between them are handles. An open path of n anchors has 3n - 2 points; a closed
 * one has 3n, ending with the two handles of the segment back to anchor 0. Points go through
 * Constrain when stored, and edits to an existing path end with Changed. AutoSetControlPoints
 * replaces all handles with ones derived from the anchors, while evaluation uses the four points
 * gathered by GetPointsInSegment.
 */
#include "engine/paths/BezierPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// A direction perpendicular to `dir`, horizontal where possible.
Vector3 Perpendicular(Vector3 dir) {
    // A cross product with up has no y part, so the result is horizontal. It vanishes for a
    // vertical dir, and right takes over as the reference.
    Vector3 p = Vector3::Cross(Vector3::up(), dir);
    if (p.sqrMagnitude() < 1e-12f) p = Vector3::Cross(Vector3::right(), dir);
    return p.normalized();
}

// Handle length for one end of a segment whose chord is `chord`, given the unit tangent at that
// end. On a circular arc the tangent meets the chord at half the arc angle phi and the ideal
// handle is 4/3 tan(phi / 2) R = chord * (2/3) / (1 + cos phi); a straight gives chord / 3.
float HandleLength(Vector3 tangent, Vector3 chord) {
    float len = chord.magnitude();
    if (len < 1e-6f) return 0.0f;
    // Clamping at 0 keeps the divisor between 1 and 2, so a handle spans one to two thirds of the
    // chord. For a quarter circle of radius 1 the chord is 1.414 and cosPhi 0.707, giving about
    // 0.552.
    float cosPhi = Mathf::Clamp(Vector3::Dot(tangent, chord / len), 0.0f, 1.0f);
    return len * (2.0f / 3.0f) / (1.0f + cosPhi);
}

}  // namespace

BezierPath::BezierPath(Vector3 centre, bool isClosed, PathSpace space)
    : BezierPath(std::vector<Vector3>{centre + Vector3{-2, 0, 0}, centre + Vector3{2, 0, 0}},
                 isClosed, space) {}

BezierPath::BezierPath(const std::vector<Vector3>& anchors, bool isClosed, PathSpace space)
    : closed_(isClosed), space_(space) {
    assert(anchors.size() >= 2 && "a Bezier path needs at least two anchors");
    const size_t n = anchors.size();
    points_.assign(isClosed ? 3 * n : 3 * n - 2, Vector3{});
    // Anchors must be in place before the call below, which reads them to compute the handles
    // still at zero.
    for (size_t i = 0; i < n; ++i) points_[3 * i] = Constrain(anchors[i]);
    AutoSetControlPoints();
}

BezierPath BezierPath::FromPoints(std::vector<Vector3> points, bool isClosed, PathSpace space) {
    [[maybe_unused]] const size_t n = points.size();
    // With NDEBUG the assert disappears, which is why n is marked maybe_unused. Four anchors need
    // 12 points when closed and 10 when open.
    assert((isClosed ? n >= 6 && n % 3 == 0 : n >= 4 && n % 3 == 1) &&
           "closed paths take 3 points per anchor, open ones 3 per anchor less 2");
    BezierPath path;
    path.closed_ = isClosed;
    path.space_ = space;
    path.points_ = std::move(points);
    // Supplied handles are kept, apart from Constrain; they are not recomputed from the anchors.
    for (auto& p : path.points_) p = path.Constrain(p);
    return path;
}

int BezierPath::LoopIndex(int i) const {
    const int n = NumPoints();
    // The % operator keeps the sign of i, so n is added back: -1 among 12 points becomes 11.
    return ((i % n) + n) % n;
}

Vector3 BezierPath::GetPoint(int index) const {
    assert(index >= 0 && index < NumPoints() && "point index out of range");
    return points_[static_cast<size_t>(index)];
}

void BezierPath::SetPoint(int index, Vector3 position) {
    assert(index >= 0 && index < NumPoints() && "point index out of range");
    // Only this point changes, even for an anchor; MovePoint is the one that carries the handles
    // along.
    points_[static_cast<size_t>(index)] = Constrain(position);
    Changed();
}

void BezierPath::MovePoint(int index, Vector3 position) {
    assert(index >= 0 && index < NumPoints() && "point index out of range");
    position = Constrain(position);
    if (IsAnchor(index)) {
        // Measured before the anchor is overwritten and after constraining, so the handles shift
        // by the distance the anchor really moves.
        const Vector3 delta = position - points_[static_cast<size_t>(index)];
        for (int side : {index - 1, index + 1}) {
            // The ends of an open path have one handle each. On a closed path the handle before
            // anchor 0 is the last point, reached through LoopIndex(-1).
            if (!closed_ && (side < 0 || side >= NumPoints())) continue;
            Vector3& c = points_[static_cast<size_t>(LoopIndex(side))];
            c = Constrain(c + delta);
        }
    }
    points_[static_cast<size_t>(index)] = position;
    Changed();
}

void BezierPath::AddSegment(Vector3 anchorPosition) {
    anchorPosition = Constrain(anchorPosition);
    if (closed_) {
        // Split the closing segment: the new anchor goes between the last anchor and anchor 0,
        // tangent along the chord of its neighbours, the closing controls kept.
        const Vector3 last = points_[points_.size() - 3];
        const Vector3 first = points_[0];
        const Vector3 dir = (first - last).normalized();
        // Each new handle is a third of the distance to its neighbour, measured along dir.
        const Vector3 before = anchorPosition - dir * ((anchorPosition - last).magnitude() / 3.0f);
        const Vector3 after = anchorPosition + dir * ((first - anchorPosition).magnitude() / 3.0f);
        auto at = points_.end() - 1;  // before the second closing control
        // The list ends with last anchor, c1, c2. Inserting before c2 gives last, c1, before,
        // anchor, after, c2, so both segments have their two handles and the 3n layout holds.
        points_.insert(at, {Constrain(before), anchorPosition, Constrain(after)});
    } else {
        const Vector3 last = points_.back();
        // Reflecting the last handle through the old end keeps the tangent continuous: end (2, 0,
        // 0) with handle (1, 0, 0) gives c1 = (3, 0, 0).
        const Vector3 c1 = last + (last - points_[points_.size() - 2]);
        const Vector3 c2 = (c1 + anchorPosition) * 0.5f;
        points_.push_back(Constrain(c1));
        points_.push_back(Constrain(c2));
        points_.push_back(anchorPosition);
    }
    Changed();
}

void BezierPath::SetIsClosed(bool closed) {
    if (closed == closed_) return;
    closed_ = closed;
    if (closed) {
        // Closing controls mirror the end anchors' existing handles.
        const Vector3 last = points_.back();
        const Vector3 c1 = last + (last - points_[points_.size() - 2]);
        const Vector3 c2 = points_[0] + (points_[0] - points_[1]);
        points_.push_back(Constrain(c1));
        points_.push_back(Constrain(c2));
    } else {
        // Drops the two closing handles, leaving the last anchor at the end as an open path
        // requires.
        points_.resize(points_.size() - 2);
    }
    Changed();
}

void BezierPath::SetSpace(PathSpace space) {
    if (space == space_) return;
    space_ = space;
    for (auto& p : points_) p = Constrain(p);
    Changed();
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int segment) const {
    assert(segment >= 0 && segment < NumSegments() && "segment index out of range");
    const size_t i = static_cast<size_t>(segment) * 3;
    // The last segment of a closed path ends at anchor 0: with 3 anchors, segment 2 asks for point
    // 9, which wraps to 0.
    return {points_[i], points_[i + 1], points_[i + 2],
            points_[static_cast<size_t>(LoopIndex(segment * 3 + 3))]};
}

Vector3 BezierPath::EvaluateSegment(int segment, float t) const {
    return EvaluateCubic(GetPointsInSegment(segment), t);
}

void BezierPath::AutoSetControlPoints() {
    const int n = NumAnchorPoints();
    // Wraps in both directions, so anchor(-1) is the last one. It reads points_ directly, which
    // works in the final loop because only handles are written there.
    auto anchor = [&](int a) { return points_[static_cast<size_t>(3 * ((a % n + n) % n))]; };

    std::vector<Vector3> tangents(static_cast<size_t>(n));
    for (int a = 0; a < n; ++a) {
        const bool interior = closed_ || (a > 0 && a < n - 1);
        if (!interior) continue;
        const Vector3 toNext = (anchor(a + 1) - anchor(a)).normalized();
        const Vector3 toPrev = (anchor(a - 1) - anchor(a)).normalized();
        // Unit directions give both neighbours equal weight whatever their distance. For anchors
        // (0, 0, 0), (1, 0, 0), (1, 5, 0) the middle one gets (0, 1, 0) - (-1, 0, 0) = (1, 1, 0).
        Vector3 t = toNext - toPrev;
        // Both neighbours in the same direction (a two-anchor loop): turn across the chord.
        tangents[static_cast<size_t>(a)] =
            t.sqrMagnitude() < 1e-10f ? Perpendicular(toNext) : t.normalized();
    }
    if (!closed_) {
        const Vector3 c0 = (anchor(1) - anchor(0)).normalized();
        const Vector3 cn = (anchor(n - 1) - anchor(n - 2)).normalized();
        // Two open anchors have no interior tangent to mirror, so both use the chord and the
        // segment is straight.
        if (n == 2) {
            tangents[0] = c0;
            tangents[1] = cn;
        } else {
            // Mirror the neighbour's tangent about the end chord, as a circular arc would.
            const Vector3 t1 = tangents[1];
            // 2(c·t)c - t reflects t about the chord: chord (1, 0, 0) and tangent (0.707, 0.707,
            // 0) give (0.707, -0.707, 0). The interior tangents must already be filled in.
            tangents[0] = (c0 * (2.0f * Vector3::Dot(c0, t1)) - t1).normalized();
            const Vector3 tm = tangents[static_cast<size_t>(n - 2)];
            tangents[static_cast<size_t>(n - 1)] =
                (cn * (2.0f * Vector3::Dot(cn, tm)) - tm).normalized();
        }
    }

    for (int s = 0; s < NumSegments(); ++s) {
        const Vector3 a = anchor(s), b = anchor(s + 1);
        const Vector3 ta = tangents[static_cast<size_t>(s)];
        const Vector3 tb = tangents[static_cast<size_t>((s + 1) % n)];
        const Vector3 chord = b - a;
        points_[static_cast<size_t>(3 * s + 1)] = Constrain(a + ta * HandleLength(ta, chord));
        // Tangents point along the path, so the incoming handle lies behind its anchor, hence the
        // minus.
        points_[static_cast<size_t>(3 * s + 2)] = Constrain(b - tb * HandleLength(tb, chord));
    }
    Changed();
}

Vector3 BezierPath::EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    const float u = 1.0f - t;
    // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8, 1/8. t is not clamped, so values
    // outside 0..1 extrapolate the curve.
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

Vector3 BezierPath::EvaluateCubicDerivative(const std::array<Vector3, 4>& p, float t) {
    const float u = 1.0f - t;
    // The result is velocity per unit of t, not a unit tangent. At t = 0 it is 3(p1 - p0), which
    // is zero when the first handle sits on its anchor.
    return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) +
           (p[3] - p[2]) * (3.0f * t * t);
}

Vector3 BezierPath::EvaluateCubicSecondDerivative(const std::array<Vector3, 4>& p, float t) {
    // Blends linearly from 6(p0 - 2p1 + p2) at t = 0 to 6(p1 - 2p2 + p3) at t = 1; evenly spaced
    // points on a line give zero.
    return (p[2] - p[1] * 2.0f + p[0]) * (6.0f * (1.0f - t)) +
           (p[3] - p[2] * 2.0f + p[1]) * (6.0f * t);
}

}  // namespace engine
