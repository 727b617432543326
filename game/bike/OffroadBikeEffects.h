// The level's off-track effect under the bike while it rides in the infield (dirt thrown up),
// from the stadium's effects factory. Without a factory in the scene it does nothing (logged
// once).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/scenery/StadiumEffectsFactory.h"

class OffroadBikeEffects : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> offroadEffectParent;  // under the bike; set with the bike
    engine::Ref<StadiumEffectsFactory> effectsFactory;   // found in the scene when empty
    engine::Ref<engine::GameObject> spawnedEffect;       // the running off-track effect

    void Awake() override;
    void OnBikeOffroad();
    void OnBikeBackOnTrack();
};
