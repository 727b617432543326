#include "content/sim/SimplePlayerModel.h"

#include "engine/core/GameObject.h"
#include "game/core/GameObservers.h"
#include "game/race/BikeController.h"
#include "game/race/StadiumEquation.h"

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

void SimplePlayerModel::FixedUpdate() {
    BikeController* bike = bike_.get();
    StadiumEquation* inside = insideEquation.get();
    if (!bike || !inside) return;
    const StadiumPart part = inside->GetStadiumPart(transform().position());
    const bool bend = part == StadiumPart::LeftBend || part == StadiumPart::RightBend;
    bike->SetLeftSteer(bend);
    bike->SetRightSteer(false);
}

}  // namespace content
