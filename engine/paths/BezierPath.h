// Cubic Bezier paths, open or closed, as a path editor holds them: a list of anchors with two
// control points between each pair of neighbouring anchors. This is the editable shape only;
// distance and closest-point queries live on the sampled VertexPath.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/paths/PathTypes.h"

namespace engine {

// Point layout: anchor, control, control, anchor, ... Anchors sit at indices 0, 3, 6, ...
// An open path of N anchors has 3N - 2 points and N - 1 segments; a closed one has 3N points
// and N segments, its last two points being the controls of the segment back to anchor 0.
// Segment s runs through points 3s, 3s + 1, 3s + 2 and 3s + 3 (the last wraps to 0 when
// closed).
class BezierPath {
public:
    // An open path of two anchors 2 units either side of `centre` along x.
    explicit BezierPath(Vector3 centre = {}, bool isClosed = false,
                        PathSpace space = PathSpace::xyz);
    // A path through these anchors (at least two) with smooth, automatically placed controls.
    explicit BezierPath(const std::vector<Vector3>& anchors, bool isClosed = false,
                        PathSpace space = PathSpace::xyz);

    // A path from its full point list in the layout above (layout tools that place every
    // point). Closed: a multiple of three, at least six; open: 3N - 2 for N >= 2 anchors.
    static BezierPath FromPoints(std::vector<Vector3> points, bool isClosed,
                                 PathSpace space = PathSpace::xyz);

    int NumPoints() const { return static_cast<int>(points_.size()); }
    int NumSegments() const { return NumPoints() / 3; }
    int NumAnchorPoints() const { return closed_ ? NumPoints() / 3 : (NumPoints() + 2) / 3; }
    static bool IsAnchor(int index) { return index % 3 == 0; }

    Vector3 GetPoint(int index) const;
    Vector3 operator[](int index) const { return GetPoint(index); }
    const std::vector<Vector3>& points() const { return points_; }

    // Places exactly this one point. Layout tools that set every point of a path use this.
    void SetPoint(int index, Vector3 position);
    // Drags a point the way an editor handle does: moving an anchor carries its two controls
    // along by the same offset (the segment shapes next to it are kept); moving a control moves
    // only that control. Setting all points in index order with MovePoint therefore differs
    // from SetPoint: a later anchor drags controls placed before it.
    void MovePoint(int index, Vector3 position);

    // Appends an anchor after the last one; its controls continue the path smoothly.
    // On a closed path the new anchor goes before the closing segment.
    void AddSegment(Vector3 anchorPosition);

    bool isClosed() const { return closed_; }
    // Closing adds the two controls of the segment back to anchor 0; opening removes them.
    void SetIsClosed(bool closed);

    PathSpace space() const { return space_; }
    // Switching to xz flattens every point to y = 0.
    void SetSpace(PathSpace space);

    std::array<Vector3, 4> GetPointsInSegment(int segment) const;
    Vector3 EvaluateSegment(int segment, float t) const;

    // Re-places every control from the anchors alone: tangents along the bisector of the
    // neighbouring chords, handle lengths chosen so that anchors spread evenly on a circle
    // give a near-exact circle. Open ends mirror their neighbour's tangent about the chord.
    void AutoSetControlPoints();

    // Bumped by every change, so sampled forms know when to rebuild.
    uint64_t version() const { return version_; }

    static Vector3 EvaluateCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t);
    static Vector3 EvaluateCubic(const std::array<Vector3, 4>& p, float t) {
        return EvaluateCubic(p[0], p[1], p[2], p[3], t);
    }
    // First derivative with respect to t (not normalised).
    static Vector3 EvaluateCubicDerivative(const std::array<Vector3, 4>& p, float t);
    static Vector3 EvaluateCubicSecondDerivative(const std::array<Vector3, 4>& p, float t);

private:
    int LoopIndex(int i) const;
    Vector3 Constrain(Vector3 p) const {
        return space_ == PathSpace::xz ? Vector3{p.x, 0, p.z} : p;
    }
    void Changed() { ++version_; }

    std::vector<Vector3> points_;
    bool closed_ = false;
    PathSpace space_ = PathSpace::xyz;
    uint64_t version_ = 0;
};

}  // namespace engine
