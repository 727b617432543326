// A Bezier path sampled into vertices at an even arc-length spacing, with the queries that game
// code runs against a path: point, direction and normal at a distance (wrapping round a closed
// path) and the closest point or distance to a world point. It does not edit shapes.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/PathTypes.h"

namespace engine {

// Result of a closest-point query.
struct PathProjection {
    Vector3 point;          // nearest point of the polyline: the exact projection
    float sqrDistance = 0;  // squared distance from the query point to `point`
    float distance = 0;     // distance along the path, 0 <= distance < length on a closed path
    float time = 0;         // Bezier path time at `distance`, 0..1
};

// Distances are arc lengths of the curve: vertex i lies at exactly i * length / NumSegments()
// along it, and positions between vertices are interpolated linearly along the chord.
// Normals are horizontal in the path's own frame: normal = up x tangent, which with y up and
// z forward (left-handed) points to the right of the direction of travel. A path running
// clockwise seen from above therefore has its normals pointing inwards.
//
// Queries are const, allocate nothing and may run from several threads at once. The last few
// closest-point answers are kept, keyed by the exact query point: several components ask for
// the same bike position in one physics step, and a computer rider asks for the same fixed
// point step after step. Closest-point queries descend a tree of bounding boxes over runs of
// consecutive segments, so their cost grows with the logarithm of the vertex count; the
// nearest point is the exact projection onto the polyline. The distance along the path is then taken at the foot of the perpendicular on
// the Bezier curve itself, found by Newton steps from the polyline's answer, and its arc length.
// Plain chord projection would let a point off a bend stick at each vertex (a plateau of
// offset x spacing / radius) and jump at the next; this way the distance is exact and changes
// smoothly as the point moves. For a point on the path both agree to the chord's sagitta.
class VertexPath {
public:
    VertexPath() = default;
    // Samples `bezier` with vertices at most `spacing` world units apart. `localToWorld` places
    // the path (its control points are transformed before sampling, so spacing and lengths are
    // in world units under any scale).
    VertexPath(const BezierPath& bezier, float spacing,
               const Matrix4x4& localToWorld = Matrix4x4::identity());

    bool isClosed() const { return closed_; }
    float length() const { return length_; }
    int NumPoints() const { return static_cast<int>(points_.size()); }
    int NumSegments() const { return closed_ ? NumPoints() : NumPoints() - 1; }
    // Actual arc length between neighbouring vertices (at most the requested spacing).
    float spacing() const { return step_; }
    Vector3 up() const { return up_; }

    const std::vector<Vector3>& points() const { return points_; }
    const std::vector<Vector3>& tangents() const { return tangents_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<float>& cumulativeLengthAtEachVertex() const { return cumulative_; }
    const std::vector<float>& times() const { return times_; }
    Vector3 GetPoint(int index) const { return points_.at(static_cast<size_t>(index)); }
    Vector3 GetTangent(int index) const { return tangents_.at(static_cast<size_t>(index)); }
    Vector3 GetNormal(int index) const { return normals_.at(static_cast<size_t>(index)); }

    Vector3 GetPointAtDistance(float distance,
                               EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Unit tangent in the direction of increasing distance.
    Vector3 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetNormalAtDistance(float distance,
                                EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // GetPointAtDistance and GetNormalAtDistance together, the distance looked up once.
    void GetPointAndNormalAtDistance(float distance, Vector3& point, Vector3& normal,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Forward along the direction, up as the path's up.
    Quaternion GetRotationAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // Time t is the Bezier path's parameter spread over its segments: 0 at the first anchor,
    // 1 at the last (closed: back at the first), segment s covering s/n .. (s+1)/n.
    Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetDirectionAtTime(float t,
                               EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector3 GetNormalAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    PathProjection Project(Vector3 worldPoint) const;
    Vector3 GetClosestPointOnPath(Vector3 worldPoint) const { return Project(worldPoint).point; }
    float GetClosestDistanceAlongPath(Vector3 worldPoint) const {
        return Project(worldPoint).distance;
    }
    float GetClosestTimeOnPath(Vector3 worldPoint) const { return Project(worldPoint).time; }

private:
    struct Node {
        Vector3 lo, hi;  // bounds of the segments below
        int first = 0;   // leaf: first segment; inner: index of the left child
        int count = 0;   // leaf: number of segments; inner: 0
        int right = 0;   // inner: index of the right child
    };
    struct Lookup {  // where a query landed: segment start vertex and fraction
        int index;
        float t;
    };

    // Recent Project answers. A query that finds the memo in use by another thread computes
    // its answer without it. Copies start empty.
    struct ProjectionMemo {
        static constexpr int kSize = 8;
        struct Entry {
            uint32_t x = 0, y = 0, z = 0;  // bits of the query point
            PathProjection result;
        };
        std::array<Entry, kSize> entries;
        int count = 0, next = 0;
        std::atomic_flag busy;
        ProjectionMemo() = default;
        ProjectionMemo(const ProjectionMemo&) {}
        ProjectionMemo& operator=(const ProjectionMemo&) {
            count = next = 0;
            return *this;
        }
    };

    PathProjection Search(Vector3 worldPoint) const;
    void BuildTree();
    int BuildNode(int first, int count);
    Lookup AtDistance(float distance, EndOfPathInstruction end) const;
    Lookup AtTime(float t, EndOfPathInstruction end) const;
    int Next(int index) const {
        return index + 1 < NumPoints() ? index + 1 : (closed_ ? 0 : index);
    }
    float TimeAfter(int index) const;
    Vector3 PointAt(Lookup l) const;
    Vector3 TangentAt(Lookup l) const;
    Vector3 NormalAt(Lookup l) const;
    // Distance and time of the foot of the perpendicular from p on the curve, starting from
    // the polyline foot at fraction t of segment `segment`.
    void FootOnCurve(Vector3 p, int segment, float t, PathProjection& out) const;
    float ArcLengthAt(int curve, float u) const;

    std::vector<Vector3> points_, tangents_, normals_;
    std::vector<float> cumulative_, times_;
    std::vector<Node> nodes_;
    // A polyline segment as the closest-point search reads it.
    struct Chord {
        Vector3 start, delta;  // first vertex, next vertex minus first
        float invLengthSq;     // 1 / squared length; 0 for a zero-length chord
    };
    // A Bezier segment in world space with the control point differences its derivatives use,
    // computed once instead of at every Newton step.
    struct Curve {
        std::array<Vector3, 4> p;
        Vector3 d01, d12, d23;  // p1 - p0, p2 - p1, p3 - p2
        Vector3 s0, s1;         // p2 - 2 p1 + p0, p3 - 2 p2 + p1
    };
    std::vector<Chord> chords_;
    std::vector<Curve> curves_;
    std::vector<float> arcTable_;  // arc length at each curve sub-interval start
    mutable ProjectionMemo memo_;
    Vector3 up_ = Vector3::up();
    float length_ = 0;
    float step_ = 0;
    bool closed_ = false;
};

}  // namespace engine
