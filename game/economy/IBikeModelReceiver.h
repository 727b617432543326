// Whatever animates a rider's bike model (the rider's animation controller) takes the moving
// parts of a new model through this when the bike skin changes. Any transform may be null.
#pragma once

namespace engine {
class Transform;
}

class IBikeModelReceiver {
public:
    virtual ~IBikeModelReceiver() = default;
    virtual void SetBikeModelParts(engine::Transform* steerTransform, engine::Transform* frontWheel,
                                   engine::Transform* backWheel) = 0;
};
