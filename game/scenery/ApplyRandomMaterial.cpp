/*
 * Draws one list entry on Awake and assigns it as the renderer's shared material; an object
 * without a renderer stays as it is.
 */
#include "game/scenery/ApplyRandomMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

void ApplyRandomMaterial::Awake() {
    if (materials.empty()) return;
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    const int pick = engine::Random::Range(0, static_cast<int>(materials.size()));
    renderer->SetSharedMaterial(materials[static_cast<size_t>(pick)]);
}
