/*
 * Sweeps a rectangular cross-section along the sampled path and joins neighbouring sections with
 * quads. BuildMesh first chooses which path vertices get a ring, then emits the rings in local
 * space, then indexes them into three sub-meshes. CreateRoadMesh runs it and hands the result to
 * the object's filter and renderer, and a path update leads there too.
 */
#include "engine/paths/RoadMeshCreator.h"

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/paths/PathCreator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RoadMeshCreator::OnPathUpdated() {
    if (autoUpdate) CreateRoadMesh();
}

std::shared_ptr<Mesh> RoadMeshCreator::BuildMesh() const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Road Mesh";
    // Without a usable path the result is an empty mesh, not null.
    if (!pathCreator_) return mesh;
    const VertexPath& path = pathCreator_->path();
    const int n = path.NumPoints();
    if (n < 2) return mesh;

    const Transform& self = transform();
    const Matrix4x4 toLocal = self.worldToLocalMatrix();
    // The extra ring of a closed path is ring n: it takes its position from vertex 0 through r %
    // n, but its texture coordinate from the full length.
    const int rings = path.isClosed() ? n + 1 : n;
    const float half = roadWidth * 0.5f;

    // The rings to lay: every vertex, or those where the road has turned (or tilted) enough
    // since the last one kept, with the ends always kept.
    std::vector<int> kept;
    kept.reserve(static_cast<size_t>(rings));
    // Cosine falls as the angle grows, so a dot product below this means a larger turn; 3 degrees
    // gives about 0.9986.
    const float minCos = std::cos(mergeTurnDegrees * Mathf::Deg2Rad);
    for (int r = 0; r < rings; ++r) {
        if (mergeTurnDegrees <= 0 || r == 0 || r == rings - 1) {
            kept.push_back(r);
            continue;
        }
        // On a closed path the vertex after n - 1 is vertex 0.
        const int last = kept.back() % n, next = (r + 1) % n;
        // Keep r when the stretch from the last ring to the next vertex would no longer be
        // straight enough: r's neighbour decides, so the bend's chord error stays bounded.
        const bool turned = Vector3::Dot(path.GetTangent(last), path.GetTangent(next)) < minCos ||
                            Vector3::Dot(path.GetNormal(last), path.GetNormal(next)) < minCos;
        if (turned) kept.push_back(r);
    }

    mesh->vertices.reserve(kept.size() * 8);
    mesh->normals.reserve(kept.size() * 8);
    mesh->uv.reserve(kept.size() * 8);
    for (int r : kept) {
        const int i = r % n;
        const Vector3 p = path.GetPoint(i);
        const Vector3 tangent = path.GetTangent(i);
        const Vector3 side = path.GetNormal(i);
        // The cross product is square to both the road's direction and its width, so the surface
        // tilts with a climb.
        Vector3 up = flattenSurface ? path.up() : Vector3::Cross(tangent, side).normalized();
        // A unit vector has squared length 1 and a failed cross product about 0, so 0.5 tells them
        // apart.
        if (up.sqrMagnitude() < 0.5f) up = path.up();
        const float v =
            (r == n ? path.length() : path.cumulativeLengthAtEachVertex()[static_cast<size_t>(i)]) *
            textureTiling;

        const Vector3 topLeft = p - side * half, topRight = p + side * half;
        const Vector3 down = up * -thickness;
        const Vector3 world[8] = {topLeft, topRight,       topLeft + down, topRight + down,
                                  topLeft, topLeft + down, topRight,       topRight + down};
        const Vector3 normal[8] = {up, up, -up, -up, -side, -side, side, side};
        const Vector2 uv[8] = {{0, v}, {1, v}, {0, v}, {1, v}, {0, v}, {1, v}, {0, v}, {1, v}};
        for (int k = 0; k < 8; ++k) {
            // Path data is in world space; undoing this object's transform here lets the renderer
            // apply it again without moving the road.
            mesh->vertices.push_back(toLocal.MultiplyPoint3x4(world[k]));
            mesh->normals.push_back(self.InverseTransformDirection(normal[k]));
            mesh->uv.push_back(uv[k]);
        }
    }

    // Clockwise winding faces the viewer (left-handed world).
    std::vector<int> top, bottom, sides;
    const auto laid = static_cast<int>(kept.size());
    const size_t quads = static_cast<size_t>(laid - 1);
    top.reserve(quads * 6);
    bottom.reserve(quads * 6);
    sides.reserve(quads * 12);
    for (int r = 0; r + 1 < laid; ++r) {
        // Ring r starts at vertex 8r, so ring 2 owns 16 to 23 and b is the same corner one ring
        // further on.
        const int a = r * 8, b = a + 8;
        top.insert(top.end(), {a + 0, b + 0, a + 1, a + 1, b + 0, b + 1});
        bottom.insert(bottom.end(), {a + 2, a + 3, b + 2, a + 3, b + 3, b + 2});
        sides.insert(sides.end(), {a + 4, a + 5, b + 4, a + 5, b + 5, b + 4});
        sides.insert(sides.end(), {a + 6, b + 6, a + 7, a + 7, b + 6, b + 7});
    }
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles(std::move(top), 0);
    mesh->SetTriangles(std::move(bottom), 1);
    mesh->SetTriangles(std::move(sides), 2);
    return mesh;
}

void RoadMeshCreator::CreateRoadMesh() {
    // Checked before any component is added, so an object without a path stays as it was.
    if (!pathCreator_) {
        Debug::LogWarning("RoadMeshCreator on " + gameObject().name + " has no path to follow");
        return;
    }
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
    filter->sharedMesh = BuildMesh();
    if (roadMaterial) {
        // The sides share the underside's material, and both fall back to the road's.
        auto under = undersideMaterial ? undersideMaterial : roadMaterial;
        renderer->SetSharedMaterials({roadMaterial, under, under});
    }
}

}  // namespace engine
