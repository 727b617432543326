// Builds a road of constant width along a PathCreator's sampled path into the MeshFilter of its
// own object.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/paths/PathFollower.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class PathCreator;

// Mesh layout: one ring of 8 vertices per path vertex (a closed path repeats its first ring at
// the end so the texture runs on across the seam), or per kept vertex with mergeTurnDegrees: 0 top left, 1 top right, 2 bottom left,
// 3 bottom right, then the sides' own copies 4 left top, 5 left bottom, 6 right top, 7 right
// bottom, so every face has sharp normals. "Right" is the side the path's normals point to.
// Sub-meshes: 0 the top surface, 1 the underside, 2 the two sides. Vertices are in the local
// space of this component's object.
class RoadMeshCreator : public PathFollower {
public:
    float roadWidth = 1.0f;   // world units across the top surface
    float thickness = 0.15f;  // world units from the top surface down to the underside
    // Keep the surface level across and the sides vertical (the path's up) on climbing paths,
    // rather than tilting with the slope.
    bool flattenSurface = false;
    float textureTiling = 1.0f;  // texture repeats per world unit along the road
    bool autoUpdate = true;      // rebuild whenever the path raises pathUpdated
    // Above 0: leave out path vertices where the road has turned less than this many degrees
    // since the last ring kept, and has not climbed or banked (a straight becomes one quad).
    // Software rasterisers pay for every thin sliver of road; the surface moves by under a
    // centimetre on a 20-unit bend at 3 degrees. 0 keeps a ring per vertex.
    float mergeTurnDegrees = 0.0f;
    // Materials for the renderer's three slots (top; underside and sides). Left alone when null.
    std::shared_ptr<Material> roadMaterial;
    std::shared_ptr<Material> undersideMaterial;

    // The path to follow; defaults to the PathCreator on the same object.

    // The road mesh for the current path, in this object's local space.
    std::shared_ptr<Mesh> BuildMesh() const;
    // Builds the mesh and puts it into this object's MeshFilter (adding a filter and a renderer
    // when missing). Logs a warning and does nothing without a path.
    void CreateRoadMesh();
    void TriggerUpdate() { CreateRoadMesh(); }

private:
    void OnPathUpdated() override;
};

}  // namespace engine
