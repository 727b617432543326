// What the bike tells its rider's animation (BikerAnimationsController, on the bike's own
// object): the slide as a blend value each step and the flames of a boosted start.
#pragma once

class IBikerAnimations {
public:
    virtual ~IBikerAnimations() = default;
    // -1 .. 1: the slide angle as a fraction of MaxVelocityDampeningAngle.
    virtual void SetBlendValue(float blendValue) = 0;
    virtual void PlayFlamesParticles() = 0;
};
