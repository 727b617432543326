/*
 * Turns both transforms by speed times frame time, so the pace does not depend on the frame rate.
 */
#include "game/frontend/LoadingIndicatorController.h"

#include "engine/core/Time.h"

void LoadingIndicatorController::Update() {
    const float dt = engine::Time::deltaTime();
    transform().Rotate({0.0f, 0.0f, rotationSpeed * dt});
    if (snowflake) snowflake->Rotate({0.0f, 0.0f, snowflakeRotationSpeed * dt});
}
