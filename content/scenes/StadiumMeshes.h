// Procedural meshes of the stadium's generic pieces: a box (band piece) and a flat, evenly
// divided square (ground tile). Faces wind clockwise seen from outside, the engine's front.
#pragma once
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

// A box of `size` (x across, y up, z along), standing on y = 0 and centred in x and z; 24
// vertices (sharp faces with normals and uvs), 12 triangles.
std::shared_ptr<engine::Mesh> MakeStandingBox(engine::Vector3 size);

// A flat square of side `side` on y = 0 centred on the origin, facing up, `cells` × `cells`
// quads: (cells + 1)² vertices, 2 cells² triangles.
std::shared_ptr<engine::Mesh> MakeGroundTile(float side, int cells);

}  // namespace content
