/*
 * Builds meshes in code: vertices, normals and uvs are filled in step, while triangle indices are
 * collected separately and handed over before the bounds are computed. The box is six AddFace
 * calls, each adding its own four corners; the ground tile shares corners between neighbouring
 * cells. StadiumScene.cpp relies on the tile's row-by-row vertex order.
 */
#include "content/scenes/StadiumMeshes.h"

#include <algorithm>

namespace content {

using engine::Vector2;
using engine::Vector3;

namespace {

// One face seen from outside along -normal: u to the right, v = u × normal up; the corners
// run clockwise from the upper left.
void AddFace(engine::Mesh& mesh, std::vector<int>& triangles, Vector3 centre, Vector3 normal,
             Vector3 u, float halfU, float halfV) {
    // The cross product turns v over with the normal, so opposite faces can share u and still wind
    // clockwise from outside: right × up is +z, right × down is -z.
    const Vector3 v = Vector3::Cross(u, normal);
    // Taken before the corners are pushed, so the indices name this face's own four: the second
    // face uses 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(mesh.vertices.size());
    const Vector3 corners[4] = {centre - u * halfU + v * halfV, centre + u * halfU + v * halfV,
                                centre + u * halfU - v * halfV, centre - u * halfU - v * halfV};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(uvs[i]);
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

std::shared_ptr<engine::Mesh> MakeStandingBox(Vector3 size) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Box";
    std::vector<int> triangles;
    const Vector3 h = size * 0.5f;
    // Raised by half the height so that the bottom face lies on y = 0.
    const Vector3 mid(0, h.y, 0);
    AddFace(*mesh, triangles, mid + Vector3(0, h.y, 0), Vector3::up(), Vector3::right(), h.x, h.z);
    AddFace(*mesh, triangles, mid - Vector3(0, h.y, 0), Vector3::down(), Vector3::right(), h.x,
            h.z);
    AddFace(*mesh, triangles, mid + Vector3(h.x, 0, 0), Vector3::right(), Vector3::forward(), h.z,
            h.y);
    AddFace(*mesh, triangles, mid - Vector3(h.x, 0, 0), Vector3::left(), Vector3::forward(), h.z,
            h.y);
    AddFace(*mesh, triangles, mid + Vector3(0, 0, h.z), Vector3::forward(), Vector3::right(), h.x,
            h.y);
    AddFace(*mesh, triangles, mid - Vector3(0, 0, h.z), Vector3::back(), Vector3::right(), h.x,
            h.y);
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> MakeGroundTile(float side, int cells) {
    // At least one cell, since the step and the uvs divide by it.
    cells = std::max(cells, 1);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Ground Tile";
    const int n = cells + 1;
    const float step = side / static_cast<float>(cells), half = side * 0.5f;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            mesh->vertices.emplace_back(-half + step * static_cast<float>(i), 0.0f,
                                        -half + step * static_cast<float>(j));
            mesh->normals.push_back(Vector3::up());
            mesh->uv.emplace_back(static_cast<float>(i) / static_cast<float>(cells),
                                  static_cast<float>(j) / static_cast<float>(cells));
        }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(cells * cells) * 6);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // With 2 cells a side n is 3, so cell (1, 1) has bl 4, br 5, tl 7, tr 8 and gives
            // triangles 7 8 5 and 7 5 4.
            const int bl = j * n + i, br = bl + 1, tl = bl + n, tr = tl + 1;
            triangles.insert(triangles.end(), {tl, tr, br, tl, br, bl});
        }
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
