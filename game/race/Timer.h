// The race clock: counts scaled game time per rendered frame while running and reports it
// through GameObservers::UIEvents::RaceTimeChanged. The modes Reset() it at their start,
// Run() it at "GO" and Stop() it at the finish; lap times are read from it.
#pragma once
#include "engine/core/Component.h"

class Timer : public engine::Behaviour {
public:
    bool isRunning = false;
    float time = 0.0f;  // seconds of game time

    void Run() { isRunning = true; }
    void Stop() { isRunning = false; }
    void Reset() { time = 0.0f; }
    float Time() const { return time; }

    void Update() override;
};
