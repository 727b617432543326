// A spinning loading indicator: the whole turns one way and its inner image (the snowflake)
// the other, about the axis facing the viewer, by the game's frame time.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class LoadingIndicatorController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> snowflake;  // the inner image
    float rotationSpeed = 180.0f;              // degrees per second
    float snowflakeRotationSpeed = -180.0f;    // degrees per second

protected:
    void Update() override;
};
