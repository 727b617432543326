/*
 * Turns physics contacts into race effects. The other object's layer decides between a bike
 * contact, which slows only the bike that ran into the other, and a band contact, which counts
 * only above a threshold speed. Both report to the observers and trackers and play a clip, and the
 * first contact point is also passed on to the contact events.
 */
#include "game/bike/BikeCollisionController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeController.h"
#include "game/bike/RaceLayers.h"
#include "game/core/GameplayActions.h"

// Fills in only what was left unset: a null controller or a negative layer.
void BikeCollisionController::Awake() {
    if (!bikeController) bikeController = GetComponentInParent<BikeController>();
    if (bikeLayer < 0) bikeLayer = RaceLayers::Moto();
}

// Whatever is not on the bike layer is handled as the band, even a collision without a game
// object. The effects run before the enter event, so its listeners see the speed already reduced.
void BikeCollisionController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->layer == bikeLayer)
        OnBikeContact(collision);
    else
        OnBandContact(collision);
    if (collision.contactCount() > 0) {
        const engine::ContactPoint& first = collision.GetContact(0);
        OnContactEnterEvent.Invoke(first.point, first.normal);
    }
}

void BikeCollisionController::OnCollisionStay(const engine::Collision& collision) {
    if (collision.contactCount() == 0) return;
    const engine::ContactPoint& first = collision.GetContact(0);
    OnContactStayEvent.Invoke(first.point, first.normal);
}

// An exit passes no contact, so the zero vectors are fillers and not a place on the track.
void BikeCollisionController::OnCollisionExit(const engine::Collision&) {
    OnContactExitEvent.Invoke(engine::Vector3::zero(), engine::Vector3::zero());
}

void BikeCollisionController::OnBikeContact(const engine::Collision& collision) {
    BikeController* bike = bikeController.get();
    if (bike && collision.transform) {
        const engine::Transform& other = *collision.transform;
        // Only the sign of the dot product matters. With the other bike 5 ahead and both facing
        // forward it is 1 here and -1 when seen from the other bike, so just the rear one pays.
        // Head-on, neither does.
        const engine::Vector3 towardsOther =
            (other.position() - bike->transform().position()).normalized();
        // The other bike is ahead, riding away from this one: this one ran into it.
        if (engine::Vector3::Dot(towardsOther, other.forward()) > 0.0f) {
            // The statistic is the share of velocity kept: 0.8 turns 20 into 16.
            bike->SetVelocity(bike->Velocity() * bike->GetPlayerStatistics().Controll.Value());
            GameObservers::OnBikeCollision().Invoke(*bike, collision.relativeVelocity.magnitude());
            Trackers::GameplayActions::OnRivalsCollision();
        }
    }
    Play(bikeCollisionClip);
}

void BikeCollisionController::OnBandContact(const engine::Collision& collision) {
    const float impactSpeed = collision.relativeVelocity.magnitude();
    // A touch at or below the threshold has no push, slowdown, report or sound.
    if (impactSpeed <= velocityThreshold) return;
    BikeController* bike = bikeController.get();
    if (!bike) return;
    if (engine::Rigidbody* body = bike->GetComponent<engine::Rigidbody>();
        body && collision.contactCount() > 0) {
        // Pushes the body away from the first contact point; without a body or a contact the
        // slowdown and the report still follow.
        body->AddExplosionForce(explosionPower, collision.GetContact(0).point, explosionRadius,
                                0.0f, engine::ForceMode::Impulse);
    }
    bike->InstantlyReduceSpeed(speedReduction);
    GameObservers::OnBikeCollision().Invoke(*bike, impactSpeed);
    Trackers::GameplayActions::OnBandsHits();
    Play(bandCollisionClip);
}

void BikeCollisionController::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (collisionAudio && clip) collisionAudio->PlayOneShot(clip);
}
