// Switches off the particle effects of an object when it starts: every particle system on
// the object and its active children is stopped and its object deactivated.
#pragma once
#include "engine/core/Component.h"

class DisableChildsParticles : public engine::Behaviour {
public:
    void Start() override;
};
