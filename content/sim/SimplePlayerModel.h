// A scripted local player that uses only what a player sees: it holds left while the bike is
// in a bend of the inside equation and releases on the straights. At "GO" it has released the
// throttle inside the tachometer's perfect band with probability perfectStartChance, which
// gives the start boost.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class BikeController;
class StadiumEquation;

namespace content {

class SimplePlayerModel : public engine::Behaviour {
public:
    engine::Ref<StadiumEquation> insideEquation;
    float perfectStartChance = 0.5f;  // 0..1
    float startRoll = 1.0f;           // drawn by whoever sets the model up, 0..1

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnRaceStart();
    engine::Ref<BikeController> bike_;
    engine::Delegate<void()> startHandler_;
};

}  // namespace content
