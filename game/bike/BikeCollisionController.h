// Reacts to the contacts of one collider of a bike (this component sits on a collider child
// of the bike): a bike that runs into another from behind loses speed by its Controll
// statistic; a hard hit on the band (anything not on the bike layer) pushes the bike off it
// and cuts its speed. Both play their impact sound and raise GameObservers::OnBikeCollision.
// The three contact events drive the spark effects.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

class BikeController;

// (contact point, contact normal), world space.
class BikeCollisionEvent : public engine::Event<engine::Vector3, engine::Vector3> {};

class BikeCollisionController : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> collisionAudio;
    std::shared_ptr<engine::AudioClip> bandCollisionClip;
    std::shared_ptr<engine::AudioClip> bikeCollisionClip;
    BikeCollisionEvent OnContactEnterEvent;
    BikeCollisionEvent OnContactStayEvent;
    BikeCollisionEvent OnContactExitEvent;       // both vectors zero
    engine::Ref<BikeController> bikeController;  // found among the parents when first active
    float explosionRadius = 1.0f;                // world units
    float explosionPower = 2.0f;                 // impulse, N·s
    float velocityThreshold = 5.0f;  // relative speed above which a band hit counts, units/s
    float speedReduction = 0.25f;    // velocity factor of a band hit
    int bikeLayer = -1;              // layer of bikes; "Moto" when left at -1

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void OnBikeContact(const engine::Collision& collision);
    void OnBandContact(const engine::Collision& collision);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
};
