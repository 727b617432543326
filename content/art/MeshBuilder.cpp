/*
 * Turns simple solids into one growing set of vertex and index lists, then copies them out as a
 * mesh. The shape methods bottom out in two steps: Vertex puts a point through the current
 * transform, stamps it with the current colour and returns its index, and Triangle adds indices to
 * the current sub-mesh. Transform, colour and sub-mesh are shared state, so they must be set
 * before the shape they are meant for; later changes leave earlier shapes alone. Shapes need not
 * care about corner order, because Triangle picks the winding from the normals, so correct normals
 * are what keep faces visible.
 */
#include "content/art/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace content {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kTau = 2.0f * engine::Mathf::PI;

// Two unit vectors perpendicular to `axis` and to each other.
void Basis(Vector3 axis, Vector3& u, Vector3& v) {
    // The axis may have any length except zero. The helper switches to right once the axis is
    // close to vertical, because crossing two nearly parallel vectors gives almost nothing to
    // normalise. The second cross product needs no normalising, as n and u are already
    // perpendicular unit vectors.
    const Vector3 n = axis.normalized();
    const Vector3 helper = std::abs(n.y) < 0.9f ? Vector3::up() : Vector3::right();
    u = Vector3::Cross(helper, n).normalized();
    v = Vector3::Cross(n, u);
}

}  // namespace

void MeshBuilder::SetTransform(Vector3 position, Quaternion rotation) {
    transform_ = engine::Matrix4x4::TRS(position, rotation, Vector3::one());
}

// Negative indices become 0. Skipping ahead creates the lists between, so asking for 2 when one
// list exists leaves three, with list 1 empty until something is added to it.
void MeshBuilder::SetSubMesh(int index) {
    subMesh_ = std::max(index, 0);
    if (triangles_.size() <= static_cast<size_t>(subMesh_)) triangles_.resize(static_cast<size_t>(subMesh_) + 1);
}

// The four lists grow together, so one index addresses the position, normal, uv and colour of the
// same vertex. The normal is turned without the translation and rescaled to unit length, which
// cancels a uniform scale in the transform.
int MeshBuilder::Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    vertices_.push_back(transform_.MultiplyPoint3x4(p));
    normals_.push_back(transform_.MultiplyVector(n).normalized());
    uv_.push_back(uv);
    colors_.push_back(color_);
    return static_cast<int>(vertices_.size()) - 1;
}

// Works on stored, already transformed positions and normals, so all three vertices must exist
// before the call.
void MeshBuilder::Triangle(int a, int b, int c) {
    const Vector3 pa = vertices_[static_cast<size_t>(a)], pb = vertices_[static_cast<size_t>(b)],
                  pc = vertices_[static_cast<size_t>(c)];
    const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
    if (face.sqrMagnitude() < 1e-14f) return;  // degenerate (a pole or a zero-length side)
    const Vector3 n = normals_[static_cast<size_t>(a)] + normals_[static_cast<size_t>(b)] +
                      normals_[static_cast<size_t>(c)];
    auto& tris = triangles_[static_cast<size_t>(subMesh_)];
    // The cross product is compared with the summed normals, and swapping two corners reverses the
    // face. For an upward grid cell with corners (0,0,0), (1,0,0), (1,0,1) the cross product is
    // (0,-1,0), against the normals, so it is stored as a, c, b.
    if (Vector3::Dot(face, n) >= 0.0f)
        tris.insert(tris.end(), {a, b, c});
    else
        tris.insert(tris.end(), {a, c, b});
}

// Adds four vertices of its own rather than sharing any, which keeps the edges between
// neighbouring quads hard. The corners must go round the outline, since the quad is split along
// the a to c diagonal.
void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Vector2 uv0, Vector2 uv1) {
    const int ia = Vertex(a, normal, uv0), ib = Vertex(b, normal, {uv1.x, uv0.y}),
              ic = Vertex(c, normal, uv1), id = Vertex(d, normal, {uv0.x, uv1.y});
    QuadIdx(ia, ib, ic, id);
}

void MeshBuilder::Box(Vector3 center, Vector3 size) {
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        // The axes rotate in step with the half sizes below: for the y faces n, u, v are y, z, x,
        // so hn, hu, hv must be h.y, h.z, h.x. Changing one order without the other would swap the
        // box's dimensions.
        const Vector3 n = axes[axis], u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        const float hn = axis == 0 ? h.x : axis == 1 ? h.y : h.z;
        const float hu = axis == 0 ? h.y : axis == 1 ? h.z : h.x;
        const float hv = axis == 0 ? h.z : axis == 1 ? h.x : h.y;
        for (float s : {1.0f, -1.0f}) {
            const Vector3 c = center + n * (hn * s);
            Quad(c - u * hu - v * hv, c + u * hu - v * hv, c + u * hu + v * hv, c - u * hu + v * hv, n * s);
        }
    }
}

void MeshBuilder::Beam(Vector3 a, Vector3 b, float width, float height, Vector3 up) {
    const Vector3 along = b - a;
    const float length = along.magnitude();
    if (length < 1e-6f) return;
    Vector3 fwd = along / length;
    // A look rotation needs an up vector that is not parallel to its direction. With the default
    // up, a vertical beam from (0,0,0) to (0,2,0) gives a dot product of 1, so forward takes over.
    if (std::abs(Vector3::Dot(fwd, up.normalized())) > 0.99f) up = Vector3::forward();
    const engine::Matrix4x4 saved = transform_;
    // The beam's frame is multiplied onto the caller's transform, so a and b stay in the caller's
    // space. Inside it the box has width on x, height on y and length on z; the saved transform
    // must be put back afterwards.
    transform_ = saved * engine::Matrix4x4::TRS((a + b) * 0.5f, Quaternion::LookRotation(fwd, up), Vector3::one());
    Box(Vector3::zero(), {width, height, length});
    transform_ = saved;
}

void MeshBuilder::Cylinder(Vector3 a, Vector3 b, float ra, float rb, int segments, bool caps) {
    segments = std::max(segments, 3);
    const Vector3 axis = b - a;
    const float length = axis.magnitude();
    if (length < 1e-6f) return;
    Vector3 u, v;
    Basis(axis, u, v);
    const Vector3 n = axis / length;
    // With ra 1, rb 0 and length 1 the slope is 1, so the normals lean 45 degrees towards b. Equal
    // radii give 0 and purely radial normals.
    const float slope = (ra - rb) / length;  // tilts the side normals of a cone
    std::vector<int> ringA, ringB;
    // The loop runs to segments inclusive: the last pair sits on the first but has u = 1 instead
    // of 0, so a texture does not run backwards across the closing segment.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments), ang = t * kTau;
        const Vector3 radial = u * std::cos(ang) + v * std::sin(ang);
        const Vector3 normal = (radial + n * slope).normalized();
        ringA.push_back(Vertex(a + radial * ra, normal, {t, 0}));
        ringB.push_back(Vertex(b + radial * rb, normal, {t, 1}));
    }
    // Where a radius is zero that ring collapses to a point, and Triangle drops the flat half of
    // each quad, leaving a clean fan at the tip.
    for (int i = 0; i < segments; ++i)
        QuadIdx(ringA[static_cast<size_t>(i)], ringA[static_cast<size_t>(i) + 1], ringB[static_cast<size_t>(i) + 1],
                ringB[static_cast<size_t>(i)]);
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        const Vector3 c = end == 0 ? a : b, cn = end == 0 ? -n : n;
        const float r = end == 0 ? ra : rb;
        if (r <= 0.0f) continue;
        // Caps get new vertices because their normals point along the axis, while the side ring's
        // point outwards. A zero radius has no cap to close.
        const int centre = Vertex(c, cn, {0.5f, 0.5f});
        int prev = -1, first = -1;
        for (int i = 0; i < segments; ++i) {
            const float ang = static_cast<float>(i) / static_cast<float>(segments) * kTau;
            const Vector3 radial = u * std::cos(ang) + v * std::sin(ang);
            const int idx = Vertex(c + radial * r, cn, {0.5f + 0.5f * std::cos(ang), 0.5f + 0.5f * std::sin(ang)});
            if (prev >= 0) Triangle(centre, prev, idx);
            else first = idx;
            prev = idx;
        }
        Triangle(centre, prev, first);
    }
}

void MeshBuilder::Sphere(Vector3 center, Vector3 radii, int rings, int segments, Quaternion rotation) {
    rings = std::max(rings, 3);
    segments = std::max(segments, 3);
    // Indices start from the vertices already in the builder, so shapes can be added one after
    // another.
    const int base = vertexCount();
    for (int j = 0; j <= rings; ++j) {
        // Latitude runs from -90 to 90 degrees, in 18 degree steps for 10 rings. The first and
        // last rows collapse to the poles, where Triangle discards the empty halves of the quads.
        // All three radii must be non-zero, as the normal divides by them.
        const float lat = engine::Mathf::PI * (static_cast<float>(j) / static_cast<float>(rings) - 0.5f);
        for (int i = 0; i <= segments; ++i) {
            const float lon = static_cast<float>(i) / static_cast<float>(segments) * kTau;
            const Vector3 unit{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            const Vector3 p = Vector3::Scale(unit, radii);
            // The ellipsoid's normal is the unit direction divided by the radii.
            const Vector3 normal = Vector3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z}.normalized();
            Vertex(center + rotation * p, rotation * normal,
                   {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(rings)});
        }
    }
    const int row = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // With 16 segments a row holds 17 vertices, so cell j = 2, i = 3 uses base + 37, 38,
            // 55 and 54.
            const int a = base + j * row + i;
            QuadIdx(a, a + 1, a + row + 1, a + row);
        }
}

// Uses whole spheres, whose inner halves stay hidden in the uncapped tube. If a and b coincide the
// tube adds nothing and the spheres remain.
void MeshBuilder::Capsule(Vector3 a, Vector3 b, float radius, int segments) {
    Cylinder(a, b, radius, radius, segments, false);
    Sphere(a, radius, std::max(segments / 2, 4), segments);
    Sphere(b, radius, std::max(segments / 2, 4), segments);
}

void MeshBuilder::Torus(Vector3 center, Vector3 axis, float R, float r, int segments, int sides, float fromDeg,
                        float toDeg, Vector3 zeroDir) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const Vector3 n = axis.normalized();
    // Angle zero is zeroDir flattened into the ring's plane, and angles grow from u towards v.
    // zeroDir must not be parallel to the axis, or no direction is left; a ring about the vertical
    // therefore needs something other than the default up.
    const Vector3 u = Vector3::ProjectOnPlane(zeroDir, n).normalized(), v = Vector3::Cross(n, u);
    const int base = vertexCount();
    // A partial arc is left open at both ends. From 0 to 180 degrees with 4 segments, the rings
    // stand at 0, 45, 90, 135 and 180.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float ang = (fromDeg + (toDeg - fromDeg) * t) * engine::Mathf::Deg2Rad;
        const Vector3 radial = u * std::cos(ang) + v * std::sin(ang);
        for (int k = 0; k <= sides; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(sides), tube = s * kTau;
            const Vector3 normal = radial * std::cos(tube) + n * std::sin(tube);
            Vertex(center + radial * R + normal * r, normal, {t, s});
        }
    }
    const int row = sides + 1;
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k < sides; ++k) {
            const int a = base + i * row + k;
            QuadIdx(a, a + 1, a + row + 1, a + row);
        }
}

void MeshBuilder::ArcBand(Vector3 center, Vector3 axis, float radius, float width, float thickness, float fromDeg,
                          float toDeg, int segments, Vector3 zeroDir) {
    segments = std::max(segments, 1);
    const Vector3 n = axis.normalized();
    const Vector3 u = Vector3::ProjectOnPlane(zeroDir, n).normalized(), v = Vector3::Cross(n, u);
    const float hw = width * 0.5f;
    auto radialAt = [&](int i) {
        const float ang = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) *
                          engine::Mathf::Deg2Rad;
        return u * std::cos(ang) + v * std::sin(ang);
    };
    // Each segment is built from separate flat quads, 16 vertices in all, and the two ends of the
    // band stay open. The skins take the direction midway between r0 and r1, so a segment must
    // span less than 180 degrees, where that sum vanishes.
    for (int i = 0; i < segments; ++i) {
        const Vector3 r0 = radialAt(i), r1 = radialAt(i + 1);
        const float ri = radius, ro = radius + thickness;
        // Outer and inner skins, then the two side walls.
        Quad(center + r0 * ro - n * hw, center + r0 * ro + n * hw, center + r1 * ro + n * hw,
             center + r1 * ro - n * hw, (r0 + r1).normalized());
        Quad(center + r0 * ri - n * hw, center + r0 * ri + n * hw, center + r1 * ri + n * hw,
             center + r1 * ri - n * hw, -(r0 + r1).normalized());
        for (float s : {1.0f, -1.0f})
            Quad(center + r0 * ri + n * (hw * s), center + r0 * ro + n * (hw * s), center + r1 * ro + n * (hw * s),
                 center + r1 * ri + n * (hw * s), n * s);
    }
}

void MeshBuilder::Extrude(const std::vector<Vector2>& outline, float z0, float z1) {
    const size_t count = outline.size();
    if (count < 3) return;
    Vector2 mid{0, 0};
    for (Vector2 p : outline) mid += p;
    // The average of the corners lies inside a convex outline, which both the outward test and the
    // cap fans rely on.
    mid = mid / static_cast<float>(count);
    // Sides: each edge with its own outward normal (pointing away from the centre).
    for (size_t i = 0; i < count; ++i) {
        const Vector2 p = outline[i], q = outline[(i + 1) % count];
        Vector3 normal{q.y - p.y, p.x - q.x, 0};
        const Vector2 edgeMid = (p + q) * 0.5f;
        // Makes either outline winding work. On a unit square, the bottom edge from (0,0) to (1,0)
        // gives (0,-1), already away from the centre; listed the other way it gives (0,1) and is
        // flipped.
        if (normal.x * (edgeMid.x - mid.x) + normal.y * (edgeMid.y - mid.y) < 0) normal = -normal;
        Quad({p.x, p.y, z0}, {q.x, q.y, z0}, {q.x, q.y, z1}, {p.x, p.y, z1}, normal.normalized());
    }
    for (float z : {z0, z1}) {
        // The cap at the larger z faces forward and the other back, even when z0 is greater than
        // z1.
        const Vector3 n = (z == z1) == (z1 > z0) ? Vector3::forward() : Vector3::back();
        const int centre = Vertex({mid.x, mid.y, z}, n, {0.5f, 0.5f});
        std::vector<int> ring;
        for (Vector2 p : outline) ring.push_back(Vertex({p.x, p.y, z}, n, {0.5f, 0.5f}));
        for (size_t i = 0; i < count; ++i) Triangle(centre, ring[i], ring[(i + 1) % count]);
    }
}

void MeshBuilder::Grid(float sizeX, float sizeZ, int cellsX, int cellsZ, Vector2 uvRepeat) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    const int base = vertexCount();
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            const float tx = static_cast<float>(i) / static_cast<float>(cellsX),
                        tz = static_cast<float>(j) / static_cast<float>(cellsZ);
            // The grid is centred on the origin: sizeX 4 with 2 cells puts columns at -2, 0 and 2.
            // Neighbouring cells share these vertices.
            Vertex({(tx - 0.5f) * sizeX, 0, (tz - 0.5f) * sizeZ}, Vector3::up(), {tx * uvRepeat.x, tz * uvRepeat.y});
        }
    const int row = cellsX + 1;
    for (int j = 0; j < cellsZ; ++j)
        for (int i = 0; i < cellsX; ++i) {
            const int a = base + j * row + i;
            QuadIdx(a, a + 1, a + row + 1, a + row);
        }
}

// Copies the lists and leaves the builder unchanged, so more shapes can be added and another mesh
// built.
std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->vertices = vertices_;
    mesh->normals = normals_;
    mesh->uv = uv_;
    mesh->colors = colors_;
    // The slots are set up before they are filled, and all of them index the one shared vertex
    // list.
    mesh->SetSubMeshCount(static_cast<int>(triangles_.size()));
    for (size_t i = 0; i < triangles_.size(); ++i) mesh->SetTriangles(triangles_[i], static_cast<int>(i));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
