/*
 * Turns the three contact callbacks into the life of one spark effect. The first contact spawns
 * and places it, further contact steps move it, and the end of contact hands it to
 * StopAndRemoveEffect, at once or through a delayed coroutine. spawnedEffect marks whether an
 * effect belongs to the current contact, and lifeTime, restarted by each spawn, decides which
 * ending is used.
 */
#include "game/bike/CollisionBikeEffects.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Emitter.h"

void StopAndRemoveEffect(engine::GameObject& effect) {
    float duration = 0.0f;
    for (engine::ParticleSystem* particles :
         effect.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
        duration = std::max(duration, particles->main.duration);
    }
    // The delay is the longest duration among the particle systems, so the object outlasts them
    // all; without any it stays 0.
    engine::Object::Destroy(&effect, duration);
}

void CollisionBikeEffects::Awake() {
    if (!effectsFactory) effectsFactory = engine::FindObjectOfType<StadiumEffectsFactory>();
    if (!effectsFactory) engine::Debug::LogWarning("No Effects Factory Exists");
}

void CollisionBikeEffects::FixedUpdate() {
    lifeTime += engine::Time::deltaTime();
}

void CollisionBikeEffects::Spawn() {
    if (!effectsFactory) return;
    spawnedEffect = effectsFactory->SpawnCollisionParticles();
    lifeTime = 0.0f;
}

void CollisionBikeEffects::Place(engine::Vector3 point, engine::Vector3 normal) {
    if (!spawnedEffect) return;
    engine::Transform& effect = spawnedEffect->transform();
    effect.SetPosition(point);
    // A zero normal gives no direction to look in, so the effect keeps its last rotation.
    if (normal.sqrMagnitude() > 0.0f) effect.SetRotation(engine::Quaternion::LookRotation(-normal));
}

void CollisionBikeEffects::OnBikeCollisionEnter(engine::Vector3 point, engine::Vector3 normal) {
    if (spawnedEffect) return;
    Spawn();
    Place(point, normal);
}

void CollisionBikeEffects::OnBikeCollisionStay(engine::Vector3 point, engine::Vector3 normal) {
    // Covers a contact that goes on after another one ended and cleared the effect.
    if (!spawnedEffect) Spawn();
    Place(point, normal);
}

void CollisionBikeEffects::OnBikeCollisionExit(engine::Vector3, engine::Vector3) {
    if (!spawnedEffect) return;
    engine::Ref<engine::GameObject> effect = spawnedEffect;
    // Forgotten before any wait, so a new contact meanwhile spawns its own effect and leaves the
    // old one in place.
    spawnedEffect = {};
    // With a minimum of 0.3, a contact of 0.1 seconds leaves 0.2 to wait.
    if (lifeTime < minimalLifeTime)
        StartCoroutine(EndAfter(effect, minimalLifeTime - lifeTime));
    else
        StopAndRemoveEffect(*effect);
}

engine::Coroutine CollisionBikeEffects::EndAfter(engine::Ref<engine::GameObject> effect,
                                                 float delay) {
    co_await engine::WaitForSeconds(delay);
    // The object may have been destroyed during the wait.
    if (effect) StopAndRemoveEffect(*effect);
}
