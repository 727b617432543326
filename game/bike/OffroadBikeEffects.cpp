/*
 * Attaches one effect to the bike when it goes off the track and lets it go on return, with
 * spawnedEffect telling whether one is running.
 */
#include "game/bike/OffroadBikeEffects.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "game/bike/CollisionBikeEffects.h"

void OffroadBikeEffects::Awake() {
    if (!effectsFactory) effectsFactory = engine::FindObjectOfType<StadiumEffectsFactory>();
    if (!effectsFactory) engine::Debug::LogWarning("No Effects Factory Exists");
}

void OffroadBikeEffects::OnBikeOffroad() {
    if (!effectsFactory || spawnedEffect) return;
    engine::GameObject* effect = effectsFactory->SpawnOutsideTrackEffect();
    if (!effect) return;
    spawnedEffect = effect;
    engine::Transform& parent = offroadEffectParent ? *offroadEffectParent : transform();
    // Joined in local terms, then centred on the parent at scale one; the rotation is left as
    // spawned.
    effect->transform().SetParent(&parent, false);
    effect->transform().SetLocalPosition(engine::Vector3::zero());
    effect->transform().SetLocalScale(engine::Vector3::one());
}

void OffroadBikeEffects::OnBikeBackOnTrack() {
    if (!spawnedEffect) return;
    engine::GameObject& effect = *spawnedEffect;
    spawnedEffect = {};
    // Detached with its world pose kept, so the last particles fade where the bike left the
    // infield instead of following it.
    effect.transform().SetParent(nullptr, true);
    StopAndRemoveEffect(effect);
}
