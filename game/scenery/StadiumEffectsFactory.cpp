/*
 * Creates effect objects on request from templates. The off-track effect has two sources, a
 * template held directly and a path looked up in the registry, and the direct one wins. Start
 * loads the level's data, if a path to it is set, and passes it to UseEnvironment.
 */
#include "game/scenery/StadiumEffectsFactory.h"

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"

void StadiumEffectsFactory::Start() {
    if (environmentData.empty()) return;
    if (const EnvironmentData* environment = engine::Assets::Get<EnvironmentData>(environmentData))
        UseEnvironment(*environment);
}

void StadiumEffectsFactory::UseEnvironment(const EnvironmentData& environment) {
    // The direct template is cleared because SpawnOutsideTrackEffect prefers it and would never
    // reach the level's path.
    offroadEffects = {};
    offroadEffectsPath = environment.offroadEffects;
}

engine::GameObject* StadiumEffectsFactory::SpawnOutsideTrackEffect() {
    if (offroadEffects) return &engine::Instantiate(offroadEffects);
    if (offroadEffectsPath.empty()) return nullptr;
    const engine::Template* effect = engine::Templates::Find(offroadEffectsPath);
    if (!effect || !*effect) {
        engine::Debug::LogWarning("Off-track effect template " + offroadEffectsPath +
                                  " is not registered");
        return nullptr;
    }
    return &engine::Instantiate(*effect);
}

engine::GameObject* StadiumEffectsFactory::SpawnCollisionParticles() {
    return collisionParticles ? &engine::Instantiate(collisionParticles) : nullptr;
}
