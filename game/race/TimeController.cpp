/*
 * Scales game time and the physics step together, and stores the wanted scale apart from the pause
 * flag so that unpausing can restore it.
 */
#include "game/race/TimeController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

TimeController::State& TimeController::state() {
    return engine::Runtime::current().RunState<State>();
}

void TimeController::SetTimeScale(float newScale) {
    State& s = state();
    s.currentTimeScale = newScale;
    if (s.isPaused) return;
    engine::Time::SetTimeScale(newScale);
    engine::Time::SetFixedDeltaTime(s.unscalledFixedDeltaTime * newScale);
}

void TimeController::PauseTime() {
    state().isPaused = true;
    engine::Time::SetTimeScale(0.0f);
    engine::Time::SetFixedDeltaTime(0.0f);
}

void TimeController::UnpauseTime() {
    State& s = state();
    // Cleared first, because SetTimeScale only stores the value while the flag is set.
    s.isPaused = false;
    SetTimeScale(s.currentTimeScale);
}
