// Sparks where the bike touches something: one effect from the stadium's effects factory,
// spawned when a contact begins, kept at the contact point facing away from the surface while
// it lasts, and shown for at least minimalLifeTime before it stops emitting and goes.
// Without an effects factory in the scene it does nothing (logged once).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/scenery/StadiumEffectsFactory.h"

class CollisionBikeEffects : public engine::Behaviour {
public:
    engine::Ref<StadiumEffectsFactory> effectsFactory;  // found in the scene when empty
    engine::Ref<engine::GameObject> spawnedEffect;      // the running spark effect
    float lifeTime = 0.0f;         // seconds of game time since the effect was spawned
    float minimalLifeTime = 0.3f;  // shortest time an effect is shown, seconds

    void Awake() override;
    void FixedUpdate() override;

    void OnBikeCollisionEnter(engine::Vector3 point, engine::Vector3 normal);
    void OnBikeCollisionStay(engine::Vector3 point, engine::Vector3 normal);
    void OnBikeCollisionExit(engine::Vector3 point, engine::Vector3 normal);

private:
    void Spawn();
    void Place(engine::Vector3 point, engine::Vector3 normal);
    engine::Coroutine EndAfter(engine::Ref<engine::GameObject> effect, float delay);
};

// Stops an effect's emission (particles already out live on) and removes its object once
// its own duration has passed. Shared by the bike effects.
void StopAndRemoveEffect(engine::GameObject& effect);
