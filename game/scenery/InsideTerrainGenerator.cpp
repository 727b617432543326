/*
 * Builds a triangle fan over the area enclosed by a path. GenerateMesh thins the path with
 * SimplifyPath, takes the hub from AveragePoint and joins the hub to each neighbouring pair of
 * points. The fan suits outlines whose every edge can be seen from that hub; elsewhere triangles
 * would overlap or leave the outline.
 */
#include "game/scenery/InsideTerrainGenerator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using engine::Vector3;

std::vector<Vector3> InsideTerrainGenerator::SimplifyPath(const std::vector<Vector3>& vertices,
                                                          int steps) {
    // A step below 1 would divide by zero or never move forward.
    if (steps < 1) steps = 1;
    // Twelve vertices with a step of 5 give 12 / 5 + 1 = 3 points, taken from vertices 0, 5 and
    // 10.
    std::vector<Vector3> points(vertices.size() / static_cast<size_t>(steps) + 1);
    for (size_t i = 0, v = 0; i < points.size() && v < vertices.size();
         ++i, v += static_cast<size_t>(steps))
        points[i] = vertices[v];
    return points;
}

Vector3 InsideTerrainGenerator::AveragePoint(const std::vector<Vector3>& points) {
    if (points.empty()) return Vector3::zero();
    Vector3 sum;
    for (const Vector3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

void InsideTerrainGenerator::GenerateMesh() {
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    if (!path || !meshFilter) {
        engine::Debug::LogWarning("InsideTerrainGenerator on " + gameObject().name +
                                  " needs a path and a mesh filter");
        return;
    }
    const std::vector<Vector3> points = SimplifyPath(path->path().points(), steps);
    const int n = static_cast<int>(points.size());
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Inside Terrain";
    mesh->vertices.reserve(points.size() + 1);
    // The hub takes index 0, which shifts the outline points to indices 1 to n.
    mesh->vertices.push_back(AveragePoint(points));
    mesh->vertices.insert(mesh->vertices.end(), points.begin(), points.end());
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(n) * 3);
    for (int k = 1; k < n; ++k) triangles.insert(triangles.end(), {0, k, k + 1});
    // Closes the fan from the last point to the first: for n = 3 this is (0, 3, 1), after (0, 1,
    // 2) and (0, 2, 3).
    triangles.insert(triangles.end(), {0, n, 1});
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    meshFilter->SetMesh(std::move(mesh));
}
