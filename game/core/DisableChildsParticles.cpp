#include "game/core/DisableChildsParticles.h"

#include "engine/core/GameObject.h"
#include "engine/render/Emitter.h"

void DisableChildsParticles::Start() {
    // Collected first: deactivating an object hides its children from the search.
    for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->Stop(false);
        particles->gameObject().SetActive(false);
    }
}
