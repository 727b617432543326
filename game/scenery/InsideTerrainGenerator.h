// Fills the inside of a closed path with a flat mesh: a fan from the mean of every
// `steps`-th path vertex. Vertices are the path's world positions, so the filter's object
// belongs at the origin. An editor tool.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/paths/PathCreator.h"
#include "engine/render/MeshFilter.h"

class InsideTerrainGenerator : public engine::Behaviour {
public:
    engine::Ref<engine::PathCreator> path;
    int steps = 5;
    engine::Ref<engine::MeshFilter> meshFilter;  // this object's by default

    // Vertices: the centre, then the simplified points; triangles (0, k, k + 1) for
    // k = 1 … n - 1 and (0, n, 1); normals recalculated.
    void GenerateMesh();
    // Room for ⌊count / steps⌋ + 1 points, filled from the start with vertices 0, steps,
    // 2 × steps, …; a place left unfilled stays at the origin.
    static std::vector<engine::Vector3> SimplifyPath(const std::vector<engine::Vector3>& vertices,
                                                     int steps);
    // The arithmetic mean; the origin for no points.
    static engine::Vector3 AveragePoint(const std::vector<engine::Vector3>& points);
};
