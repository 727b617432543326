/*
 * Hides particle effects by deactivating their objects, from a list gathered before the first one
 * is switched off.
 */
#include "game/core/DisableParticlesInChildren.h"

#include "engine/core/GameObject.h"
#include "engine/render/Emitter.h"

void DisableParticlesInChildren::DisableParticles() {
    for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>())
        particles->gameObject().SetActive(false);
}
