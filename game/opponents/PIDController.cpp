/*
 * Turns successive errors into a 0..1 output, carrying lastError and integral between calls, so
 * each rider's steps must arrive in order.
 */
#include "game/opponents/PIDController.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

float PIDController::Update(float error) {
    return Update(error, engine::Time::deltaTime());
}

float PIDController::Update(float error, float dt) {
    float derivative = 0.0f;
    if (dt > 0.0f) {
        integral += error * dt;
        derivative = (error - lastError) / dt;
    }
    // Stored even when dt is 0, so the next derivative starts from the newest error.
    lastError = error;
    value = engine::Mathf::Clamp01(Kp * error + Ki * integral + Kd * derivative);
    return value;
}
