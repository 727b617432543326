/*
 * Brings a lobby rider on stage in one coroutine: dust is released, the rider is hidden for a
 * moment, then moved along the curve to its spot. Awake has to run before Initialize, because it
 * caches the transform that Initialize and the coroutine use without a check. Arrived turns true
 * once the rider stands on the target.
 */
#include "game/modes/LobbyPlayerController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Emitter.h"
#include "game/economy/DriverSkinsController.h"
#include "game/modes/NamePlate.h"

void LobbyPlayerController::Awake() {
    transform_ = &transform();
    if (!skinsController) skinsController = GetComponentInChildren<DriverSkinsController>(true);
}

void LobbyPlayerController::Initialize(engine::Vector3 targetPosition, engine::Vector3 spawnPosition,
                                       const std::string& name, const RaceParticipantSkinData& skinsData) {
    transform_->SetPosition(spawnPosition);
    if (namePlate) namePlate->SetName(name);
    if (skinsController) skinsController->EquipParticipantSkin(skinsData);
    StartCoroutine(TranslateEnumerator(spawnPosition, targetPosition));
}

void LobbyPlayerController::MarkAsLocal() {
    if (localPlateObject) localPlateObject->SetActive(true);
}

engine::Coroutine LobbyPlayerController::TranslateEnumerator(engine::Vector3 start, engine::Vector3 target) {
    engine::Transform& self = *transform_;
    if (engine::ParticleSystem* dust = dustParticles.get()) {
        // Left where the rider appears: the puff stays behind as the rider rides off.
        dust->transform().SetParent(nullptr);
        dust->transform().SetPosition(self.position() + engine::Vector3{0.0f, 0.4f, 0.4f});
        dust->Play();
    }
    // Zero scale hides the rider while its object stays active, so this coroutine keeps running.
    self.SetLocalScale(engine::Vector3::zero());
    co_await engine::WaitForSeconds(kHiddenSeconds);
    self.SetLocalScale(engine::Vector3::one());

    const float distance = (target - start).magnitude();
    // Without this exit a zero distance would give a rate of 0 and, with the default curve, a loop
    // that never ends; a zero speed would divide by zero.
    if (distance <= 0.0f || rideInSpeed <= 0.0f) {
        self.SetPosition(target);
        arrived_ = true;
        co_return;
    }
    float progress = 0.0f;
    const float scale = distance / rideInSpeed;
    for (;;) {
        progress += engine::Time::deltaTime() * scale;
        // The curve turns progress into the share of the way: with the default keys, 0.6 means 85%
        // covered. Clamping stops a curve that overshoots from carrying the rider past the target.
        const float f = std::clamp(rideInAnimation.Evaluate(progress), 0.0f, 1.0f);
        // The curve's end puts the rider on its spot exactly; floats along the way may not.
        self.SetPosition(f >= 1.0f ? target : start + (target - start) * f);
        if (f >= 1.0f) break;
        co_await engine::NextFrame();
    }
    arrived_ = true;
}
