/*
 * Wires a bike's sensors to the components that react to them, so that neither side has to look up
 * the other. Targets are looked up first and each is subscribed on its own, which lets a bike
 * carry any subset of them. Start and end events are connected in pairs, because the receivers
 * keep state between the two.
 */
#include "game/bike/BikeTrackRules.h"

#include "game/bike/BikeCollisionController.h"
#include "game/bike/BikeDirectionTracker.h"
#include "game/bike/BikeDisqualificationController.h"
#include "game/bike/CollisionBikeEffects.h"
#include "game/bike/OffroadBikeEffects.h"
#include "game/bike/OffroadPenalty.h"
#include "game/bike/OutsideTrackSensor.h"

void BikeTrackRules::Connect(engine::GameObject& bike) {
    using Handler = engine::Delegate<void()>;
    using ContactHandler = engine::Delegate<void(engine::Vector3, engine::Vector3)>;

    auto* penalty = bike.GetComponent<OffroadPenalty>();
    auto* disqualification = bike.GetComponent<BikeDisqualificationController>();
    // Searched among the children as well, unlike the penalty and the disqualification controller,
    // which are looked up on the bike object itself.
    auto* offroadEffects = bike.GetComponentInChildren<OffroadBikeEffects>(true);

    if (auto* sensor = bike.GetComponent<OutsideTrackSensor>()) {
        if (penalty) {
            sensor->OnBikeOffroad += Handler::Bind<&OffroadPenalty::OnBikeOffroad>(penalty);
            sensor->OnBikeBackOnTrack += Handler::Bind<&OffroadPenalty::OnBikeBackOnTrack>(penalty);
        }
        if (disqualification) {
            sensor->OnBikeOffroad +=
                Handler::Bind<&BikeDisqualificationController::OnBikeOffroad>(disqualification);
            // Without this half of the pair, a countdown begun off the track would run on to
            // disqualification even after the bike has returned.
            sensor->OnBikeBackOnTrack +=
                Handler::Bind<&BikeDisqualificationController::OnBikeBackOnTrack>(disqualification);
        }
        if (offroadEffects) {
            sensor->OnBikeOffroad +=
                Handler::Bind<&OffroadBikeEffects::OnBikeOffroad>(offroadEffects);
            sensor->OnBikeBackOnTrack +=
                Handler::Bind<&OffroadBikeEffects::OnBikeBackOnTrack>(offroadEffects);
        }
    }
    // The disqualification controller is the tracker's sole listener here, so both must exist for
    // a connection.
    if (auto* direction = bike.GetComponent<BikeDirectionTracker>();
        direction && disqualification) {
        direction->OnBikeRidingWrongDirection +=
            Handler::Bind<&BikeDisqualificationController::OnBikeRideWrongDirection>(
                disqualification);
        direction->OnBikeBackOnCorrectDirection +=
            Handler::Bind<&BikeDisqualificationController::OnBikeBackToCorrectDirection>(
                disqualification);
    }
    if (auto* sparks = bike.GetComponentInChildren<CollisionBikeEffects>(true)) {
        // Every collision controller feeds the same effects object: three collider children make
        // nine subscriptions on one set of sparks.
        for (auto* collisions : bike.GetComponentsInChildren<BikeCollisionController>(true)) {
            collisions->OnContactEnterEvent +=
                ContactHandler::Bind<&CollisionBikeEffects::OnBikeCollisionEnter>(sparks);
            collisions->OnContactStayEvent +=
                ContactHandler::Bind<&CollisionBikeEffects::OnBikeCollisionStay>(sparks);
            collisions->OnContactExitEvent +=
                ContactHandler::Bind<&CollisionBikeEffects::OnBikeCollisionExit>(sparks);
        }
    }
}
