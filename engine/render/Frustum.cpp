/*
 * Reads six planes straight off the matrix rows and tests boxes against them one at a time.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    auto row = [&m](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
    // The clip rule -w <= x means (w + x) . p >= 0, so each plane is a sum or difference of rows.
    return {{w + x, w - x, w + y, w - y, w + z, w - z}};
}

bool Frustum::Intersects(const Bounds& box) const {
    const Vector3 c = box.center, e = box.extents;
    for (const Vector4& p : planes) {
        // The box corner furthest along the plane's normal.
        const float reach = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        // For plane (1, 0, 0, 0), centre x -3 and extent 2 give -3 + 2 = -1, so the box is
        // outside.
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    return true;
}

}  // namespace engine
