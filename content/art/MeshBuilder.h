// Builds triangle meshes from primitives (boxes, cylinders, cones, spheres, capsules, tori,
// extruded profiles). Every primitive is placed through the builder's current transform, takes
// the current vertex colour and lands in the current sub-mesh, so one mesh can carry a paint
// part and a detail part for two materials. Triangles always face their vertex normals: the
// builder winds them clockwise seen from outside, the engine's front face.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

class MeshBuilder {
public:
    // Placement of the next primitives (position and rotation; keep scale uniform so normals
    // stay true).
    void SetTransform(const engine::Matrix4x4& m) { transform_ = m; }
    void SetTransform(engine::Vector3 position, engine::Quaternion rotation = engine::Quaternion::identity());
    void ResetTransform() { transform_ = engine::Matrix4x4::identity(); }
    void SetColor(engine::Color c) { color_ = c; }
    void SetSubMesh(int index);

    // Axis-aligned box (in the current transform) around `center`.
    void Box(engine::Vector3 center, engine::Vector3 size);
    // Box whose long axis runs from a to b; `width` across (perpendicular to `side`), `height`.
    void Beam(engine::Vector3 a, engine::Vector3 b, float width, float height,
              engine::Vector3 up = engine::Vector3::up());
    // Round tube from a to b; radii at each end (a cone when they differ), closed ends.
    void Cylinder(engine::Vector3 a, engine::Vector3 b, float radiusA, float radiusB, int segments = 12,
                  bool caps = true);
    void Cylinder(engine::Vector3 a, engine::Vector3 b, float radius, int segments = 12) {
        Cylinder(a, b, radius, radius, segments, true);
    }
    // Ellipsoid with semi-axes `radii`, rotated by `rotation`.
    void Sphere(engine::Vector3 center, engine::Vector3 radii, int rings = 10, int segments = 16,
                engine::Quaternion rotation = engine::Quaternion::identity());
    void Sphere(engine::Vector3 center, float radius, int rings = 10, int segments = 16) {
        Sphere(center, {radius, radius, radius}, rings, segments);
    }
    // Tube with half-sphere ends from a to b.
    void Capsule(engine::Vector3 a, engine::Vector3 b, float radius, int segments = 12);
    // Ring around `axis`: major radius to the tube's centre, minor radius of the tube. The
    // arc runs from `fromDeg` to `toDeg` (a full ring by default), measured from `zeroDir`.
    void Torus(engine::Vector3 center, engine::Vector3 axis, float majorRadius, float minorRadius,
               int segments = 24, int sides = 8, float fromDeg = 0, float toDeg = 360,
               engine::Vector3 zeroDir = engine::Vector3::up());
    // A flat band bent round `axis` (a mudguard): from `fromDeg` to `toDeg` about `zeroDir`,
    // `width` along the axis, `thickness` outwards from `radius`.
    void ArcBand(engine::Vector3 center, engine::Vector3 axis, float radius, float width, float thickness,
                 float fromDeg, float toDeg, int segments = 16,
                 engine::Vector3 zeroDir = engine::Vector3::up());
    // Convex outline in the x-y plane (any winding), extruded along z from z0 to z1.
    void Extrude(const std::vector<engine::Vector2>& outline, float z0, float z1);
    // Flat quad, corners in order around it; faces whichever way `normal` says.
    void Quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, engine::Vector3 normal,
              engine::Vector2 uv0 = {0, 0}, engine::Vector2 uv1 = {1, 1});
    // Flat grid on y = 0 of `sizeX` × `sizeZ`, facing up, uvs repeating `uvRepeat` times.
    void Grid(float sizeX, float sizeZ, int cellsX, int cellsZ, engine::Vector2 uvRepeat = {1, 1});

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // The finished mesh: bounds computed, empty sub-meshes kept so slot i stays material i.
    std::shared_ptr<engine::Mesh> Build(std::string name) const;

private:
    int Vertex(engine::Vector3 localPosition, engine::Vector3 localNormal, engine::Vector2 uv);
    // Adds a, b, c wound so the face normal agrees with the vertices' normals.
    void Triangle(int a, int b, int c);
    void QuadIdx(int a, int b, int c, int d) { Triangle(a, b, c); Triangle(a, c, d); }

    engine::Matrix4x4 transform_ = engine::Matrix4x4::identity();
    engine::Color color_ = engine::Color::white();
    int subMesh_ = 0;
    std::vector<engine::Vector3> vertices_, normals_;
    std::vector<engine::Vector2> uv_;
    std::vector<engine::Color> colors_;
    std::vector<std::vector<int>> triangles_{1};
};

}  // namespace content
