// The computer rider's steering controller: proportional, integral and derivative terms of an
// error, clamped to 0..1. One instance per rider; it lives as long as the bike.
#pragma once
#include "game/core/JsonFields.h"

class PIDController {
public:
    float Kp = 0.2f;
    float Ki = 0.05f;
    float Kd = 1.0f;
    float value = 0.0f;      // the last output
    float lastError = 0.0f;  // the error of the previous update
    float integral = 0.0f;   // error x seconds, summed over every update; never reset

    // Update(error, dt) with dt = engine::Time::deltaTime(), the physics step inside FixedUpdate.
    float Update(float error);
    // Stores and returns clamp01(Kp·error + Ki·integral + Kd·derivative). dt in seconds; a
    // step of no time (dt <= 0, a paused game) adds nothing to the integral and has no
    // derivative, so it cannot divide by zero.
    float Update(float error, float dt);
};

// The gains and state as a scene stores them: {"Kp":0.2,"Ki":0.05,"Kd":1,"value":0,...}.
template <JsonFields::JsonValue Json>
void to_json(Json& j, const PIDController& pid) {
    j = Json::object();
    JsonFields::Write(j, "Kp", pid.Kp);
    JsonFields::Write(j, "Ki", pid.Ki);
    JsonFields::Write(j, "Kd", pid.Kd);
    JsonFields::Write(j, "value", pid.value);
    JsonFields::Write(j, "lastError", pid.lastError);
    JsonFields::Write(j, "integral", pid.integral);
}

// Missing or mistyped keys keep the defaults.
template <JsonFields::JsonValue Json>
void from_json(const Json& j, PIDController& pid) {
    pid = PIDController{};
    JsonFields::Read(j, "Kp", pid.Kp);
    JsonFields::Read(j, "Ki", pid.Ki);
    JsonFields::Read(j, "Kd", pid.Kd);
    JsonFields::Read(j, "value", pid.value);
    JsonFields::Read(j, "lastError", pid.lastError);
    JsonFields::Read(j, "integral", pid.integral);
}
