#include "content/templates/BikeTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/opponents/BikeAI.h"
#include "game/race/BikeCollisionController.h"
#include "game/race/BikeController.h"
#include "game/race/BikeDirectionTracker.h"
#include "game/race/BikeDisqualificationController.h"
#include "game/race/BikeTrackRules.h"
#include "game/race/OffroadPenalty.h"
#include "game/race/OutsideTrackSensor.h"
#include "game/race/RaceLayers.h"
#include "game/race/TrackSensor.h"
#include "game/race/TrackWatch.h"

namespace content {

namespace {

// Across the road, 0 at the inside edge and 1 a road width out: full speed over most of the
// width, a little slower on the loose dirt of the very inside and out by the band.
AnimationCurve TrackSpeedCurve() {
    return AnimationCurve{{0.0f, 0.92f}, {0.12f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.9f}};
}

void BuildBike(engine::GameObject& root, bool computerRider) {
    const int moto = RaceLayers::Moto();
    root.layer = moto;

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = BikeTemplates::kMass;
    body.useGravity = false;
    body.constraints = engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;

    engine::GameObject& hull = engine::GameObject::Create("Collider", &root.transform());
    hull.layer = moto;
    auto& box = hull.AddComponent<engine::BoxCollider>();
    box.size = {BikeTemplates::kBodyWidth, BikeTemplates::kBodyHeight, BikeTemplates::kBodyLength};
    box.center = {0.0f, BikeTemplates::kBodyHeight * 0.5f, 0.0f};
    hull.AddComponent<BikeCollisionController>();

    root.AddComponent<TrackSensor>().speedModifier = TrackSpeedCurve();
    root.AddComponent<BikeController>();
    root.AddComponent<TrackWatch>();
    root.AddComponent<OutsideTrackSensor>();
    root.AddComponent<OffroadPenalty>();
    root.AddComponent<BikeDirectionTracker>();
    root.AddComponent<BikeDisqualificationController>().showUIPanels = !computerRider;
    if (computerRider) root.AddComponent<BikeAI>().UseRacingTuning();
    BikeTrackRules::Connect(root);
}

}  // namespace

engine::Template BikeTemplates::PlayerBike() {
    return engine::Template{"Bikes/PlayerBike", [](engine::GameObject& root) { BuildBike(root, false); }};
}

engine::Template BikeTemplates::AIBike() {
    return engine::Template{"Bikes/AIBike", [](engine::GameObject& root) { BuildBike(root, true); }};
}

}  // namespace content
