// A scripted local player that uses only what a player sees: where the bike is on the road and
// where it points. It holds left while the bike is in a bend of the inside equation and lets go
// a little before the bend's end, judged from where the bike is (how far round the bend, and
// how far across the road between the infield and the outer edge): a bike still sliding at the
// bend's end would come out pointing into the infield, and one that runs wide holds on a little
// longer so that it comes back towards the middle. On a straight it points the bike at the
// straight's end in its lane, with short presses either way: a bend never ends exactly
// parallel to the straight, and on a long straight a few degrees carry a bike into the infield
// or onto the band. At "GO" it has released the throttle inside the tachometer's perfect band
// with probability perfectStartChance, which gives the start boost.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

class BikeController;
class StadiumEquation;

namespace content {

class SimplePlayerModel : public engine::Behaviour {
public:
    engine::Ref<StadiumEquation> insideEquation;
    engine::Ref<StadiumEquation> outsideEquation;  // optional: without it the road's middle is not known
    float perfectStartChance = 0.5f;  // 0..1
    float startRoll = 1.0f;           // drawn by whoever sets the model up, 0..1
    // How far round a bend (0 at its start, 1 at its end, from the bike's position on the
    // inside equation) left is let go for a bike at releaseAcross of the road's width out from
    // the infield; each world unit further out holds it releasePerUnit longer.
    float releaseProgress = 0.85f;
    float releaseAcross = 0.55f;
    float releasePerUnit = 0.02f;
    // On a straight: the lane aimed at the straight's end, as a share of the road's width out
    // from the infield (world units when the outer edge is not known), and the degrees either
    // side of it that need no press.
    float straightLane = 0.15f;
    float straightTolerance = 2.0f;

    enum class Steer { None, Left, Right };
    // What is held for a bike at `position` pointing along `forward`.
    Steer Steering(engine::Vector3 position, engine::Vector3 forward) const;
    // Whether left is held in a bend at `position` (false on the straights).
    bool HoldsLeft(engine::Vector3 position) const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnRaceStart();
    engine::Ref<BikeController> bike_;
    engine::Delegate<void()> startHandler_;
};

}  // namespace content
