// Makes the stadium's effect instances for the bikes: the level's off-track effect (from its
// EnvironmentData) and the collision sparks. Templates are engine::Templates paths.
//
// The race sets `environmentData` to the level's asset path before the component starts, or
// calls UseEnvironment itself.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/scenery/EnvironmentData.h"

class StadiumEffectsFactory : public engine::Behaviour {
public:
    std::string environmentData;  // resource path of the level's EnvironmentData
    engine::Template collisionParticles;
    // The off-track effect in use: the template itself, or else the template path taken from
    // the level when the component starts (looked up at each spawn, so the effect may be
    // registered after the scene was built).
    engine::Template offroadEffects;
    std::string offroadEffectsPath;

    void Start() override;
    void UseEnvironment(const EnvironmentData& environment);

    // A new instance of the effect, or nullptr without a template (a path that names no
    // registered template logs a warning). The pointer is valid for the call.
    engine::GameObject* SpawnOutsideTrackEffect();
    engine::GameObject* SpawnCollisionParticles();
};
