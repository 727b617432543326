// On a bike model template: the parts the rider's animation moves, handed over when the
// model is put on a rider (DriverSkinsController).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class BikeSkin : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> steerTransform;  // the handlebar
    engine::Ref<engine::Transform> frontWheel;
    engine::Ref<engine::Transform> backWheel;
};
