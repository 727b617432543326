/*
 * Applies the level's materials to three parts of the scene. Start loads the level's data when a
 * path is set and hands it to Apply, which restyles each part independently through Restyle.
 */
#include "game/scenery/TerrainMaterialSetter.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace {

void Restyle(const engine::Ref<engine::Transform>& root, const MaterialDescription& description) {
    // An unassigned part is skipped, and so is one whose description yields no material: its
    // renderers keep what they have.
    if (!root) return;
    const std::shared_ptr<engine::Material> material = description.Get();
    if (!material) return;
    // Passing true includes inactive objects, so parts switched on later match.
    for (engine::MeshRenderer* renderer :
         root->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetSharedMaterial(material);
}

}  // namespace

void TerrainMaterialSetter::Start() {
    if (environmentData.empty()) return;
    if (const EnvironmentData* environment = engine::Assets::Get<EnvironmentData>(environmentData))
        Apply(*environment);
}

void TerrainMaterialSetter::Apply(const EnvironmentData& environment) {
    Restyle(insideTerrain, environment.insideTerrainMaterial);
    Restyle(outsideTerrain, environment.outsideTerrainMaterial);
    Restyle(track, environment.trackMaterial);
}
