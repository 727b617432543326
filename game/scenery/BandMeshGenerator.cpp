/*
 * Builds the band mesh in two passes: GenerateBandVertices writes four corners per path point into
 * bandVertices, then GenerateBand joins each group of four to the next through
 * GenerateBandFragment. The corner order is shared between the passes, so changing one means
 * changing the other. Each run clears the old corners and hands the filter a new mesh.
 */
#include "game/scenery/BandMeshGenerator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using engine::Vector3;

void BandMeshGenerator::GenerateBand() {
    if (!pathCreator) pathCreator = GetComponent<engine::PathCreator>();
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    if (!pathCreator || !meshFilter) {
        engine::Debug::LogWarning("BandMeshGenerator on " + gameObject().name +
                                  " needs a path and a mesh filter");
        return;
    }
    GenerateBandVertices(pathCreator->path());
    std::vector<int> triangles;
    const int count = static_cast<int>(bandVertices.size());
    // The last group has no successor and starts no fragment. Three path points give 12 corners,
    // starts 0 and 4, and 16 triangles. The signed count also makes an empty path skip the loop.
    for (int start = 0; start < count - 4; start += 4) {
        const std::vector<int> fragment = GenerateBandFragment(start);
        triangles.insert(triangles.end(), fragment.begin(), fragment.end());
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Band Mesh";
    mesh->vertices = bandVertices;
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    meshFilter->SetMesh(std::move(mesh));
}

void BandMeshGenerator::GenerateBandVertices(const engine::VertexPath& path) {
    bandVertices.clear();
    bandVertices.reserve(static_cast<size_t>(path.NumPoints()) * 4);
    const Vector3 up = Vector3::up() * bandSize.y;
    for (const Vector3& v : path.points()) {
        const Vector3 side =
            path.GetNormalAtDistance(path.GetClosestDistanceAlongPath(v)) * bandSize.x;
        bandVertices.push_back(v - side + up);
        bandVertices.push_back(v + side + up);
        bandVertices.push_back(v - side);
        bandVertices.push_back(v + side);
    }
}

std::vector<int> BandMeshGenerator::GenerateBandFragment(int s) const {
    std::vector<int> out;
    out.reserve(24);
    // Corner order differs between faces so that all four wind the same way seen from outside.
    for (const auto& quad :
         {GenerateQuad(s, s + 2, s + 4, s + 6), GenerateQuad(s + 3, s + 1, s + 7, s + 5),
          GenerateQuad(s + 1, s, s + 5, s + 4), GenerateQuad(s + 2, s + 3, s + 6, s + 7)})
        out.insert(out.end(), quad.begin(), quad.end());
    return out;
}

std::vector<int> BandMeshGenerator::GenerateQuad(int a, int b, int c, int d) {
    return {a, b, c, b, d, c};
}
