/*
 * Fills this object with a grid of ground tiles made from one template. ClearAndGenerateGround
 * removes the old children first; in the reverse order the new tiles would be destroyed too.
 */
#include "game/scenery/TerrainGenerator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void TerrainGenerator::ClearAndGenerateGround() {
    DestroyExistingGround();
    GenerateGroundFragments();
}

void TerrainGenerator::DestroyExistingGround() {
    // Takes the first child each time, as the remaining children move up when one is destroyed at
    // once.
    while (transform().childCount() > 0)
        engine::Object::DestroyImmediate(&transform().GetChild(0)->gameObject());
}

void TerrainGenerator::GenerateGroundFragments() {
    if (!terrainFragment) {
        engine::Debug::LogWarning("TerrainGenerator on " + gameObject().name +
                                  " has no tile template");
        return;
    }
    // The half-tile shift centres the grid: with width 5, col runs from -5 to 4 and the tile
    // centres from -90 to 90.
    const float half = FragmentSize * 0.5f;
    for (int col = -width; col < width; ++col)
        for (int i = -length; i < length; ++i) {
            engine::GameObject& tile = engine::Instantiate(terrainFragment, &transform());
            tile.transform().SetLocalPosition({FragmentSize * static_cast<float>(i) + half, 0.0f,
                                               FragmentSize * static_cast<float>(col) + half});
            // Without a material the tiles keep the look of their template.
            if (terrainMaterial)
                if (auto* renderer = tile.GetComponentInChildren<engine::MeshRenderer>(true))
                    renderer->SetSharedMaterial(terrainMaterial);
        }
}
