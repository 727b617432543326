/*
 * Samples a Bezier path in world space at equal arc-length steps and answers distance, time and
 * closest-point queries on the result. The constructor does the work once: it measures the curve
 * into an arc-length table, places the vertices by Newton steps, derives tangents and normals,
 * then builds a box tree over the chords between vertices. Distance and time queries turn their
 * argument into a Lookup, a vertex index with a fraction, and interpolate the stored arrays.
 * Project searches the tree for the nearest chord, refines its distance and time on the true
 * curve, and remembers recent answers in a small memo.
 */
#include "engine/paths/VertexPath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int kSubIntervals = 16;  // arc-length table entries per Bezier segment
constexpr int kLeafSegments = 8;   // polyline segments per leaf of the search tree
constexpr int kMaxStack = 64;      // enough for any tree over 2^31 leaves
// A path of more vertices is sampled more coarsely instead: geometry read from a damaged file
// must not allocate without bound (a million vertices is over 1,000 km at 1 unit spacing).
constexpr int kMaxVertices = 1 << 20;

// Five-point Gauss-Legendre rule on [0, 1]: exact for polynomials up to degree 9, and the speed
// of a cubic is smooth enough that it is accurate to float precision over a sub-interval.
constexpr std::array<double, 5> kGaussX = {0.0469100770306680, 0.2307653449471585, 0.5,
                                           0.7692346550528415, 0.9530899229693319};
constexpr std::array<double, 5> kGaussW = {0.1184634425280945, 0.2393143352496832,
                                           0.2844444444444444, 0.2393143352496832,
                                           0.1184634425280945};

double Speed(const std::array<Vector3, 4>& p, double t) {
    return BezierPath::EvaluateCubicDerivative(p, static_cast<float>(t)).magnitude();
}

// Weighs the speed at five points of [t0, t1] and scales by the interval's width, since the
// weights add up to 1. The constructor uses it for whole sub-intervals and again from a
// sub-interval's start to a trial t.
double ArcLength(const std::array<Vector3, 4>& p, double t0, double t1) {
    double sum = 0;
    for (size_t i = 0; i < kGaussX.size(); ++i)
        sum += kGaussW[i] * Speed(p, t0 + (t1 - t0) * kGaussX[i]);
    return sum * (t1 - t0);
}

// The Bezier evaluations of BezierPath, term for term, on a curve's precomputed differences:
// the same floating-point operations in the same order, so the same results.
inline Vector3 CurvePoint(const std::array<Vector3, 4>& p, float t) {
    const float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) +
           p[3] * (t * t * t);
}

template <class C>
inline Vector3 CurveDerivative(const C& c, float t) {
    const float u = 1.0f - t;
    return c.d01 * (3.0f * u * u) + c.d12 * (6.0f * u * t) + c.d23 * (3.0f * t * t);
}

template <class C>
inline Vector3 CurveSecondDerivative(const C& c, float t) {
    return c.s0 * (6.0f * (1.0f - t)) + c.s1 * (6.0f * t);
}

// Three-point rule for the part of one sub-interval that a query needs: exact to degree 5,
// which over a sixteenth of a segment is still well inside float precision.
template <class C>
float PartialArcLength(const C& c, float t0, float t1) {
    constexpr float x0 = 0.1127016654f, x2 = 0.8872983346f, w0 = 5.0f / 18.0f, w1 = 8.0f / 18.0f;
    const float h = t1 - t0;
    const auto speed = [&](float t) { return CurveDerivative(c, t).magnitude(); };
    return h * (w0 * speed(t0 + h * x0) + w1 * speed(t0 + h * 0.5f) + w0 * speed(t0 + h * x2));
}

// Squared distance from p to the nearest point of the box, 0 inside it. Nothing in the box can be
// closer, which is what lets Search skip whole nodes.
inline float SqrDistanceToBox(Vector3 p, Vector3 lo, Vector3 hi) {
    const float dx = p.x < lo.x ? lo.x - p.x : (p.x > hi.x ? p.x - hi.x : 0.0f);
    const float dy = p.y < lo.y ? lo.y - p.y : (p.y > hi.y ? p.y - hi.y : 0.0f);
    const float dz = p.z < lo.z ? lo.z - p.z : (p.z > hi.z ? p.z - hi.z : 0.0f);
    return dx * dx + dy * dy + dz * dz;
}

// Maps a query value into [0, period]; the period has to be above 0, which AtDistance checks
// before calling. With period 10, Loop turns 12 into 2 and -3 into 7, Reverse turns 12 into 8 and
// -3 into 3, and Stop gives 10 and 0.
float Wrap(float v, float period, EndOfPathInstruction end) {
    if (!std::isfinite(v)) return 0.0f;  // a NaN or infinite distance reads as the path's start
    switch (end) {
        case EndOfPathInstruction::Loop: {
            // fmod keeps the sign of v, so negative remainders are shifted up. For a tiny negative
            // v that sum can round to the period itself, which the return turns into 0.
            float r = std::fmod(v, period);
            if (r < 0) r += period;
            return r >= period ? 0.0f : r;
        }
        case EndOfPathInstruction::Reverse: {
            float r = std::fmod(v, 2.0f * period);
            if (r < 0) r += 2.0f * period;
            return r > period ? 2.0f * period - r : r;
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return Mathf::Clamp(v, 0.0f, period);
}

// Nearly opposite directions can cancel out midway; a is returned then, because the blend has no
// usable direction.
Vector3 LerpDirection(Vector3 a, Vector3 b, float t) {
    Vector3 d = Vector3::LerpUnclamped(a, b, t);
    return d.sqrMagnitude() > 1e-12f ? d.normalized() : a;
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezier, float spacing, const Matrix4x4& localToWorld)
    : closed_(bezier.isClosed()) {
    assert(spacing > 0 && "vertex spacing must be positive");
    const int numSegments = bezier.NumSegments();
    assert(numSegments > 0 && "a Bezier path has at least one segment");

    // Bezier curves are affine-invariant: transforming the control points transforms the curve.
    std::vector<std::array<Vector3, 4>> segments(static_cast<size_t>(numSegments));
    // The spacing is tested here as well as asserted, so a build without asserts takes the
    // empty-path branch below instead of dividing by 0 or less.
    bool finite = std::isfinite(spacing) && spacing > 0;
    for (int s = 0; s < numSegments; ++s) {
        auto p = bezier.GetPointsInSegment(s);
        for (auto& q : p) {
            q = localToWorld.MultiplyPoint3x4(q);
            finite = finite && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
        }
        segments[static_cast<size_t>(s)] = p;
    }
    // Turns the object's up into world space without translation. If the matrix squashes it to
    // nothing, plain up stands in; 0.5 merely tells length 1 from 0.
    up_ = localToWorld.MultiplyVector(Vector3::up()).normalized();
    if (up_.sqrMagnitude() < 0.5f) up_ = Vector3::up();

    // Arc length at the start of every sub-interval of every segment.
    std::vector<double> table(static_cast<size_t>(numSegments * kSubIntervals + 1));
    double total = 0;
    for (int s = 0; s < numSegments; ++s) {
        for (int k = 0; k < kSubIntervals; ++k) {
            table[static_cast<size_t>(s * kSubIntervals + k)] = total;
            total += ArcLength(segments[static_cast<size_t>(s)], double(k) / kSubIntervals,
                               double(k + 1) / kSubIntervals);
        }
    }
    table.back() = total;
    // Non-finite geometry (or a length beyond float range) gives a path of length 0 at the
    // origin: every query then has a defined answer.
    if (!finite || !std::isfinite(total) || total > std::numeric_limits<float>::max()) {
        Debug::LogError("VertexPath: the path's points are not finite; using an empty path");
        for (auto& segment : segments) segment.fill(Vector3::zero());
        std::fill(table.begin(), table.end(), 0.0);
        total = 0;
        spacing = 1;
    }
    length_ = static_cast<float>(total);
    arcTable_.assign(table.begin(), table.end());

    // The small deduction keeps rounding from adding an interval: a length of 10 at spacing 0.5
    // that computes as 20.0000001 still gives 20.
    const double wanted = std::ceil(total / spacing - 1e-6);
    if (wanted > kMaxVertices)
        Debug::LogWarning(fmt::format("VertexPath: {:.0f} vertices at spacing {} is too many; "
                                      "sampling {} instead",
                                      wanted, spacing, kMaxVertices));
    // There is at least 1 interval when open and 3 when closed, even for length 0. The cap is
    // applied while the number is still a double, since casting a huge value to int would be
    // undefined.
    const int intervals = std::max(closed_ ? 3 : 1,
                                   static_cast<int>(std::min(wanted, double(kMaxVertices))));
    const int count = closed_ ? intervals : intervals + 1;
    // The spacing shrinks to fit a whole number of intervals: 10.3 at 0.5 gives 21 of about 0.49.
    // A closed path stores 21 points, as its last interval runs back to vertex 0; an open one
    // stores 22.
    const double step = total / intervals;
    step_ = static_cast<float>(step);
    points_.resize(static_cast<size_t>(count));
    tangents_.resize(static_cast<size_t>(count));
    normals_.resize(static_cast<size_t>(count));
    cumulative_.resize(static_cast<size_t>(count));
    times_.resize(static_cast<size_t>(count));

    size_t cell = 0;  // sub-interval holding the current target; targets only grow
    const size_t cells = table.size() - 1;
    for (int v = 0; v < count; ++v) {
        const double target = std::min(v * step, total);
        while (cell + 1 < cells && table[cell + 1] <= target) ++cell;
        const int s = static_cast<int>(cell) / kSubIntervals;
        const auto& seg = segments[static_cast<size_t>(s)];
        const double t0 = double(cell % kSubIntervals) / kSubIntervals;
        const double t1 = t0 + 1.0 / kSubIntervals;
        const double span = table[cell + 1] - table[cell];
        // The first guess assumes constant speed inside the sub-interval. One of no length would
        // divide by 0, so its start is used.
        double t = span > 0 ? t0 + (t1 - t0) * (target - table[cell]) / span : t0;
        // Newton's method on arc length minus target, whose derivative in t is the speed. Clamping
        // keeps an overshoot inside the sub-interval that table[cell] belongs to, and a speed near
        // 0 ends the steps with the latest t.
        for (int iter = 0; iter < 4; ++iter) {
            const double speed = Speed(seg, t);
            if (speed < 1e-9) break;
            t = std::clamp(t - (table[cell] + ArcLength(seg, t0, t) - target) / speed, t0, t1);
        }
        const float tf = static_cast<float>(t);
        const size_t i = static_cast<size_t>(v);
        points_[i] = BezierPath::EvaluateCubic(seg, tf);
        Vector3 d = BezierPath::EvaluateCubicDerivative(seg, tf);
        // A control on its anchor stalls the curve there; the second derivative still points on.
        if (d.sqrMagnitude() < 1e-12f) d = BezierPath::EvaluateCubicSecondDerivative(seg, tf);
        tangents_[i] = d.normalized();
        // Stores the intended distance, not one measured back from the point; this even spacing is
        // what lets AtDistance find an interval by dividing.
        cumulative_[i] = static_cast<float>(v * step);
        times_[i] = static_cast<float>((s + t) / numSegments);
    }
    if (!closed_) times_.back() = 1.0f;

    for (int v = 0; v < count; ++v) {
        const size_t i = static_cast<size_t>(v);
        if (tangents_[i].sqrMagnitude() < 0.5f) {
            // Degenerate curve: fall back to the chord towards a neighbour.
            const size_t j = static_cast<size_t>(Next(v));
            // Where Next gives v itself there is no vertex ahead, so the chord is taken from the
            // vertex before.
            Vector3 chord = j != i ? points_[j] - points_[i]
                                   : points_[i] - points_[static_cast<size_t>(std::max(v - 1, 0))];
            tangents_[i] = chord.sqrMagnitude() > 1e-12f ? chord.normalized() : Vector3::forward();
        }
        // Perpendicular to up and to the direction of travel: up (0, 1, 0) with tangent (0, 0, 1)
        // gives (1, 0, 0). Where the path runs along up the product vanishes, and the previous
        // normal is carried on so that the sideways direction does not jump.
        Vector3 n = Vector3::Cross(up_, tangents_[i]);
        if (n.sqrMagnitude() < 1e-10f)
            n = v > 0 ? normals_[i - 1] : Vector3::Cross(tangents_[i], Vector3::forward());
        if (n.sqrMagnitude() < 1e-10f) n = Vector3::right();
        normals_[i] = n.normalized();
    }
    curves_.resize(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& p = segments[i];
        // As BezierPath::EvaluateCubicDerivative and EvaluateCubicSecondDerivative group them.
        curves_[i] = Curve{p,
                           p[1] - p[0],
                           p[2] - p[1],
                           p[3] - p[2],
                           p[2] - p[1] * 2.0f + p[0],
                           p[3] - p[2] * 2.0f + p[1]};
    }
    BuildTree();
}

void VertexPath::BuildTree() {
    nodes_.clear();
    const int segments = NumSegments();
    if (segments <= 0) return;
    chords_.resize(static_cast<size_t>(segments));
    for (int s = 0; s < segments; ++s) {
        const Vector3 a = points_[static_cast<size_t>(s)];
        const Vector3 ab = points_[static_cast<size_t>(Next(s))] - a;
        const float len2 = ab.sqrMagnitude();
        // A zero-length chord stores 0 as its inverse, which makes Search pick the chord's start.
        chords_[static_cast<size_t>(s)] = Chord{a, ab, len2 > 0 ? 1.0f / len2 : 0.0f};
    }
    nodes_.reserve(static_cast<size_t>(2 * (segments / kLeafSegments + 1)));
    BuildNode(0, segments);
}

// Halves the range until at most kLeafSegments chords remain, and returns the node's index. A
// positive count marks a leaf, whose first is a chord; with count 0, first and right are child
// nodes. The box covers the chords, not the curve that bulges beyond them.
int VertexPath::BuildNode(int first, int count) {
    const int index = static_cast<int>(nodes_.size());
    // The slot is claimed before the children so that the root is node 0, where Search starts. It
    // is filled by index at the end, because the recursive calls can reallocate nodes_: 36
    // segments make 15 nodes while 10 were reserved.
    nodes_.push_back(Node{});
    Node node;
    if (count <= kLeafSegments) {
        node.first = first;
        node.count = count;
        node.lo = node.hi = points_[static_cast<size_t>(first)];
        for (int s = first; s < first + count; ++s) {
            const Vector3 b = points_[static_cast<size_t>(Next(s))];
            node.lo = Vector3::Min(node.lo, b);
            node.hi = Vector3::Max(node.hi, b);
        }
    } else {
        const int half = count / 2;
        node.first = BuildNode(first, half);
        node.right = BuildNode(first + half, count - half);
        node.count = 0;
        const Node& l = nodes_[static_cast<size_t>(node.first)];
        const Node& r = nodes_[static_cast<size_t>(node.right)];
        node.lo = Vector3::Min(l.lo, r.lo);
        node.hi = Vector3::Max(l.hi, r.hi);
    }
    nodes_[static_cast<size_t>(index)] = node;
    return index;
}

// Answers from recent queries where it can. If another call holds the busy flag, this one searches
// on its own rather than wait, so the memo needs no blocking lock.
PathProjection VertexPath::Project(Vector3 p) const {
    if (memo_.busy.test_and_set(std::memory_order_acquire)) return Search(p);
    // Bits are compared rather than values: -0 and 0 count as different, at worst a needless
    // search, and a repeated NaN matches itself.
    const uint32_t x = std::bit_cast<uint32_t>(p.x), y = std::bit_cast<uint32_t>(p.y),
                   z = std::bit_cast<uint32_t>(p.z);
    for (int i = 0; i < memo_.count; ++i) {
        const ProjectionMemo::Entry& e = memo_.entries[static_cast<size_t>(i)];
        if (e.x == x && e.y == y && e.z == z) {
            // Copied before the flag is released, since another thread may overwrite the entry
            // right after.
            const PathProjection hit = e.result;
            memo_.busy.clear(std::memory_order_release);
            return hit;
        }
    }
    const PathProjection out = Search(p);
    memo_.entries[static_cast<size_t>(memo_.next)] = {x, y, z, out};
    memo_.next = (memo_.next + 1) % ProjectionMemo::kSize;
    memo_.count = std::min(memo_.count + 1, ProjectionMemo::kSize);
    memo_.busy.clear(std::memory_order_release);
    return out;
}

// Depth-first walk with pruning. The point and sqrDistance come from the polyline, while distance
// and time are refined by FootOnCurve, so the two pairs can describe slightly different spots.
PathProjection VertexPath::Search(Vector3 p) const {
    PathProjection out;
    if (points_.empty()) return out;
    if (nodes_.empty()) {  // a single vertex
        out.point = points_[0];
        out.sqrDistance = (p - out.point).sqrMagnitude();
        return out;
    }

    // Nodes still to visit and their squared box distances, in two arrays: a record written
    // field by field and read back whole stalls on store forwarding.
    std::array<int, kMaxStack> pending;
    std::array<float, kMaxStack> bounds;
    pending[0] = 0;
    bounds[0] = SqrDistanceToBox(p, nodes_[0].lo, nodes_[0].hi);
    int top = 1;
    float best = Mathf::Infinity;
    int bestSeg = 0;
    float bestT = 0;
    while (top > 0) {
        --top;
        // The best distance may have shrunk since this node was pushed, so its bound is tested
        // again.
        if (bounds[static_cast<size_t>(top)] >= best) continue;
        const Node& n = nodes_[static_cast<size_t>(pending[static_cast<size_t>(top)])];
        if (n.count > 0) {
            const Chord* chord = chords_.data() + n.first;
            for (int s = n.first; s < n.first + n.count; ++s, ++chord) {
                const Vector3 a = chord->start, ab = chord->delta;
                // The foot of p as a fraction of the chord, held to its ends: start (0, 0, 0),
                // delta (4, 0, 0) and p = (3, 2, 0) give 12 / 16 = 0.75 and a squared distance of
                // 4.
                const float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) * chord->invLengthSq);
                const float d = (a + ab * t - p).sqrMagnitude();
                // On a tie the chord found first stays. A NaN query beats nothing, so the start of
                // chord 0 remains, with an infinite distance.
                if (d < best) best = d, bestSeg = s, bestT = t;
            }
            continue;
        }
        const Node& l = nodes_[static_cast<size_t>(n.first)];
        const Node& r = nodes_[static_cast<size_t>(n.right)];
        float bl = SqrDistanceToBox(p, l.lo, l.hi), br = SqrDistanceToBox(p, r.lo, r.hi);
        int il = n.first, ir = n.right;
        if (bl > br) std::swap(bl, br), std::swap(il, ir);
        assert(top + 2 <= kMaxStack && "search stack too small");
        // Nearer child on top, so it is searched first and tightens `best` for the other.
        if (br < best)
            pending[static_cast<size_t>(top)] = ir, bounds[static_cast<size_t>(top)] = br, ++top;
        if (bl < best)
            pending[static_cast<size_t>(top)] = il, bounds[static_cast<size_t>(top)] = bl, ++top;
    }

    out.point = PointAt(Lookup{bestSeg, bestT});
    out.sqrDistance = best;
    FootOnCurve(p, bestSeg, bestT, out);
    return out;
}

// Newton's method for the u where the offset from p to the curve is perpendicular to the curve's
// derivative, so their dot product h is 0. If it fails, the polyline foot's parameter is used
// unchanged.
void VertexPath::FootOnCurve(Vector3 p, int segment, float t, PathProjection& out) const {
    const int n = static_cast<int>(curves_.size());
    // Start from the polyline foot's Bezier time.
    const float t0 = times_[static_cast<size_t>(segment)];
    const float chordTime = t0 + (TimeAfter(segment) - t0) * t;
    // Time counts segments evenly, so with 4 curves a time of 0.6 is 2.4: curve 2, u = 0.4. Time 1
    // would give curve 4 and is held to curve 3 with u = 1.
    int curve = std::min(static_cast<int>(chordTime * n), n - 1);
    float u = chordTime * n - curve;
    const int startCurve = curve;
    const float startU = u;
    // One vertex interval in curve parameter: the foot never lies much further than that.
    const float maxMove = 2.0f * n * (TimeAfter(segment) - t0) + 1e-4f;
    // Adds up absolute steps, so swinging back and forth uses up the allowance just as running off
    // does.
    float moved = 0;
    bool ok = true;
    for (int iter = 0; iter < 6; ++iter) {
        const Curve& c = curves_[static_cast<size_t>(curve)];
        const Vector3 off = CurvePoint(c.p, u) - p;
        const Vector3 d1 = CurveDerivative(c, u);
        const Vector3 d2 = CurveSecondDerivative(c, u);
        const float h = Vector3::Dot(off, d1);
        const float slope = d1.sqrMagnitude() + Vector3::Dot(off, d2);
        // Near a bend's centre the foot is ill-defined: keep the polyline's answer.
        if (!(slope > 0.05f * d1.sqrMagnitude())) {
            ok = false;
            break;
        }
        const float du = -h / slope;
        moved += std::fabs(du);
        if (moved > maxMove) {
            ok = false;
            break;
        }
        u += du;
        if (u < 0) {
            // A step past a segment's end continues on its neighbour: on a closed path of 4
            // curves, curve 0 at u = -0.02 becomes curve 3 at 0.98. An open path stops at its end.
            if (curve > 0 || closed_) {
                curve = curve > 0 ? curve - 1 : n - 1;
                u += 1;
            } else {
                u = 0;
            }
        } else if (u > 1) {
            if (curve + 1 < n || closed_) {
                curve = curve + 1 < n ? curve + 1 : 0;
                u -= 1;
            } else {
                u = 1;
            }
        }
        if (std::fabs(du) < 1e-6f) break;
    }
    if (!ok) curve = startCurve, u = startU;
    out.distance = ArcLengthAt(curve, u);
    out.time = (static_cast<float>(curve) + u) / static_cast<float>(n);
    if (closed_) {
        // The seam is both end and start; it is reported as 0, the same convention Loop follows in
        // Wrap.
        if (out.distance >= length_) out.distance -= length_;
        if (out.time >= 1.0f) out.time -= 1.0f;
    }
}

// Adds the table value at the start of u's sub-interval to the measured rest: u = 0.4 scales to
// 6.4, so sub-interval 6 is read and the stretch from 0.375 to 0.4 is added. u = 1 scales to 16
// and is held to sub-interval 15, measured in full.
float VertexPath::ArcLengthAt(int curve, float u) const {
    const float scaled = Mathf::Clamp01(u) * kSubIntervals;
    const int k = std::min(static_cast<int>(scaled), kSubIntervals - 1);
    const size_t cell = static_cast<size_t>(curve * kSubIntervals + k);
    const float from = static_cast<float>(k) / kSubIntervals;
    return arcTable_[cell] +
           PartialArcLength(curves_[static_cast<size_t>(curve)], from, scaled / kSubIntervals);
}

// On a closed path the interval after the last vertex ends at time 1, not at vertex 0's time of 0,
// which would make time run backwards.
float VertexPath::TimeAfter(int index) const {
    if (index + 1 < NumPoints()) return times_[static_cast<size_t>(index + 1)];
    return 1.0f;
}

VertexPath::Lookup VertexPath::AtDistance(float distance, EndOfPathInstruction end) const {
    const int segments = NumSegments();
    if (segments <= 0 || length_ <= 0) return {0, 0};
    const float d = Wrap(distance, length_, end);
    const float f = d / step_;
    int index = static_cast<int>(f);
    if (index >= segments) return {segments - 1, 1.0f};
    return {index, Mathf::Clamp01(f - static_cast<float>(index))};
}

// Vertices are even in distance but not in time, so the interval is found by binary search, which
// needs times_ in ascending order. upper_bound gives the first later vertex; the one before it
// starts the interval.
VertexPath::Lookup VertexPath::AtTime(float t, EndOfPathInstruction end) const {
    const int segments = NumSegments();
    if (segments <= 0) return {0, 0};
    t = Wrap(t, 1.0f, end);
    auto it = std::upper_bound(times_.begin(), times_.end(), t);
    int index = std::max(0, static_cast<int>(it - times_.begin()) - 1);
    if (index >= segments) return {segments - 1, 1.0f};
    const float t0 = times_[static_cast<size_t>(index)], t1 = TimeAfter(index);
    return {index, t1 > t0 ? Mathf::Clamp01((t - t0) / (t1 - t0)) : 0.0f};
}

// The result lies on the chord between two vertices, not on the curve, so it cuts bends slightly.
// Callers check for an empty points_ first, as even index 0 would not exist then.
Vector3 VertexPath::PointAt(Lookup l) const {
    return Vector3::LerpUnclamped(points_[static_cast<size_t>(l.index)],
                                  points_[static_cast<size_t>(Next(l.index))], l.t);
}

Vector3 VertexPath::TangentAt(Lookup l) const {
    return LerpDirection(tangents_[static_cast<size_t>(l.index)],
                         tangents_[static_cast<size_t>(Next(l.index))], l.t);
}

Vector3 VertexPath::NormalAt(Lookup l) const {
    return LerpDirection(normals_[static_cast<size_t>(l.index)],
                         normals_[static_cast<size_t>(Next(l.index))], l.t);
}

// A path with no vertices gives fixed fallbacks here and in the queries below: the default point,
// forward, right and the identity rotation.
Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (points_.empty()) return {};
    return PointAt(AtDistance(distance, end));
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (points_.empty()) return Vector3::forward();
    return TangentAt(AtDistance(distance, end));
}

Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
    if (points_.empty()) return Vector3::right();
    return NormalAt(AtDistance(distance, end));
}

void VertexPath::GetPointAndNormalAtDistance(float distance, Vector3& point, Vector3& normal,
                                             EndOfPathInstruction end) const {
    if (points_.empty()) {
        point = {};
        normal = Vector3::right();
        return;
    }
    const Lookup l = AtDistance(distance, end);
    point = PointAt(l);
    normal = NormalAt(l);
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    if (points_.empty()) return Quaternion::identity();
    const Lookup l = AtDistance(distance, end);
    const Vector3 forward = TangentAt(l);
    // The cross product restores the path's up: (0, 0, 1) x (1, 0, 0) = (0, 1, 0). On a climb it
    // tilts with the slope.
    return Quaternion::LookRotation(forward, Vector3::Cross(forward, NormalAt(l)));
}

Vector3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    if (points_.empty()) return {};
    return PointAt(AtTime(t, end));
}

Vector3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
    if (points_.empty()) return Vector3::forward();
    return TangentAt(AtTime(t, end));
}

Vector3 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction end) const {
    if (points_.empty()) return Vector3::right();
    return NormalAt(AtTime(t, end));
}

}  // namespace engine
