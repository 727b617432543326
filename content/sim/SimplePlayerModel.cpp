#include "content/sim/SimplePlayerModel.h"

#include "engine/core/GameObject.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeController.h"
#include "game/core/StadiumEquation.h"

namespace content {

void SimplePlayerModel::OnEnable() {
    bike_ = GetComponent<BikeController>();
    startHandler_ = engine::Delegate<void()>::Bind<&SimplePlayerModel::OnRaceStart>(this);
    GameObservers::OnRaceStart() += startHandler_;
}

void SimplePlayerModel::OnDisable() { GameObservers::OnRaceStart().Remove(startHandler_); }

void SimplePlayerModel::OnRaceStart() {
    if (BikeController* bike = bike_.get(); bike && startRoll < perfectStartChance) bike->ApplyBoost();
}

bool SimplePlayerModel::HoldsLeft(engine::Vector3 position) const {
    const StadiumEquation* inside = insideEquation.get();
    if (!inside) return false;
    const StadiumPartProgress part = inside->GetStadiumPartProgress(position);
    if (!part.IsBend()) return false;
    const float out = -inside->DistanceFromInside(position);  // world units out from the infield
    const StadiumEquation* outside = outsideEquation.get();
    const float width = outside ? out + outside->DistanceFromInside(position) : 0.0f;
    return part.progress < releaseProgress + releasePerUnit * (out - releaseAcross * width);
}

void SimplePlayerModel::FixedUpdate() {
    BikeController* bike = bike_.get();
    if (!bike) return;
    bike->SetLeftSteer(HoldsLeft(transform().position()));
    bike->SetRightSteer(false);
}

}  // namespace content
