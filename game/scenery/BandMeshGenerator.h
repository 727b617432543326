// Extrudes a band (a bar of rectangular cross-section) along a path's sampled vertices: per
// vertex four corners, upper and lower, either side of the path; per pair of neighbouring
// vertices four quads (two sides, top, bottom). The last vertex is not joined back to the
// first, so the band has a gap at the path's start. No normals are computed; vertices are the
// path's world positions, so the filter's object belongs at the origin. An editor tool.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/paths/PathCreator.h"
#include "engine/paths/VertexPath.h"
#include "engine/render/MeshFilter.h"

class BandMeshGenerator : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::PathCreator> pathCreator;
    engine::Vector2 bandSize{0.5f, 0.5f};       // x = half-thickness, y = height; world units
    std::vector<engine::Vector3> bandVertices;  // the last generated vertices

    // Builds the band along pathCreator's path into meshFilter (both default to this object's);
    // 4n vertices and 8(n - 1) triangles for a path of n vertices.
    void GenerateBand();
    // Four corners per vertex: v - n·x + up·y, v + n·x + up·y, v - n·x, v + n·x.
    void GenerateBandVertices(const engine::VertexPath& path);
    // The four quads joining corners s … s + 3 to s + 4 … s + 7, as triangle indices.
    std::vector<int> GenerateBandFragment(int startIndex) const;
    // Triangles (a, b, c) and (b, d, c).
    static std::vector<int> GenerateQuad(int a, int b, int c, int d);
};
