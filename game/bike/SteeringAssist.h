// The steering assist on a player's bike (an accessibility option of the career and the
// training). Before each physics step turns the bike, the BikeController asks it whether the
// turn may happen: the bike is ridden ahead from the heading it would have after the turn,
// going straight on (the same push and speed cap the bike has), and when that ride comes
// within `margin` of the infield inside `horizonSeconds`, the turn is held back for this step.
// The key or button stays held; the bike turns again as soon as turning is safe, so a player
// who holds one way through a bend rides round its inner edge.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/core/StadiumEquation.h"

class BikeController;

class SteeringAssist : public engine::Behaviour {
public:
    engine::Ref<StadiumEquation> insideEquation;  // the infield's edge
    float horizonSeconds = 4.0f;
    float stepSeconds = 0.02f;  // of the look ahead
    float margin = 0.6f;        // world units kept from the infield
    int releasedSteps = 0;      // physics steps in which a held turn was held back

    // Whether a turn by `turnDegrees` about the up axis (positive to the right) now would
    // leave the bike unable to miss the infield by riding straight on.
    bool WouldRunOntoInfield(engine::Vector3 position, engine::Vector3 velocity, engine::Vector3 forward,
                             float turnDegrees, float acceleration, float speedCap) const;
    // As above for `bike` as it is now; counts the step in releasedSteps when it holds back.
    bool ReleasesTurn(const BikeController& bike, float turnDegrees);
};
