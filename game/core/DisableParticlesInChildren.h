// Bound in scenes (a button or animation event calls DisableParticles): hides the particle
// effects of an object without stopping them first.
#pragma once
#include "engine/core/Component.h"

class DisableParticlesInChildren : public engine::Behaviour {
public:
    // Deactivates the object of every particle system on this object and its active children.
    void DisableParticles();
};
