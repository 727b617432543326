// A square field of ground tiles: (2 × width) × (2 × length) copies of `terrainFragment`,
// 20 units apart and centred on this object, each drawn with `terrainMaterial`. With the
// defaults a 10 × 10 field of 20-unit tiles. An editor tool.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"

class TerrainGenerator : public engine::Behaviour {
public:
    static constexpr float FragmentSize = 20.0f;  // world units between tile centres

    engine::Template terrainFragment;  // one tile, centred on its origin
    std::shared_ptr<engine::Material> terrainMaterial;
    int width = 5;   // tiles either side of the centre along z
    int length = 5;  // tiles either side of the centre along x

    void ClearAndGenerateGround();
    // Destroys this object's children at once, one by one, until none is left.
    void DestroyExistingGround();
    // For col in [-width, width) and i in [-length, length): a tile at local position
    // (20 i + 10, 0, 20 col + 10) whose renderer gets terrainMaterial.
    void GenerateGroundFragments();
};
