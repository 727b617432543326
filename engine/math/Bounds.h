/*
 * Provides a box for point tests and for growing around points, with its corners worked out from
 * centre and extents on each call.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box by centre and extents (half sizes).
struct Bounds {
    Vector3 center, extents;
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Points exactly on a face count as inside.
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    // Grows the box just enough to hold the point; a point already inside leaves the corners where
    // they were.
    void Encapsulate(Vector3 p) {
        Vector3 a = Vector3::Min(min(), p), b = Vector3::Max(max(), p);
        center = (a + b) * 0.5f;
        extents = (b - a) * 0.5f;
    }
};

}  // namespace engine
