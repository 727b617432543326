// One rider in the rivalry lobby: placed behind its spot, dressed in its skin, named on its
// plate, it appears after a moment in a puff of dust and rides in to its spot along the
// ride-in curve. The player's own rider also shows the plate marking it as the player's.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AnimationCurve.h"
#include "game/economy/RaceParticipantSkinData.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class DriverSkinsController;
class NamePlate;

class LobbyPlayerController : public engine::Behaviour {
public:
    // Seconds the rider stays hidden while the dust rises.
    static constexpr float kHiddenSeconds = 0.4f;

    engine::Ref<engine::Transform> transform_;  // its own transform, cached when created
    // The ride-in curve advances by distance / rideInSpeed per second (7 units at 7: one second).
    float rideInSpeed = 7.0f;
    engine::Ref<NamePlate> namePlate;
    engine::Ref<engine::ParticleSystem> dustParticles;
    engine::Ref<engine::GameObject> localPlateObject;  // shown only under the player's rider
    // Progress to the share of the way covered; clamped to 0..1 where it is read.
    engine::AnimationCurve rideInAnimation{{0.0f, 0.0f}, {0.6f, 0.85f}, {1.0f, 1.0f}};
    engine::Ref<DriverSkinsController> skinsController;  // cached when created

    void Initialize(engine::Vector3 targetPosition, engine::Vector3 spawnPosition, const std::string& name,
                    const RaceParticipantSkinData& skinsData);
    void MarkAsLocal();
    // The ride-in from start to target; ends with the rider exactly on the target.
    engine::Coroutine TranslateEnumerator(engine::Vector3 start, engine::Vector3 target);

    bool Arrived() const { return arrived_; }

protected:
    void Awake() override;

private:
    bool arrived_ = false;
};
