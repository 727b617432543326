// The game's time scale. A paused game runs at time scale 0 with no physics steps; otherwise
// game time and physics run currentTimeScale times as fast at the same number of physics
// steps per real second (the step is unscalledFixedDeltaTime × scale). The state belongs to
// the current engine::Runtime, so every new Runtime starts unpaused at scale 1.
#pragma once

struct TimeController {
    struct State {
        float unscalledFixedDeltaTime = 0.02f;  // physics step at time scale 1, seconds
        float currentTimeScale = 1.0f;          // the scale to run at when not paused
        bool isPaused = false;
    };
    static State& state();

    // Remembers the scale; unless paused, applies it to game time and the physics step.
    static void SetTimeScale(float newScale);
    // Time scale 0, physics step 0.
    static void PauseTime();
    // Applies the most recent SetTimeScale value, also one set during the pause.
    static void UnpauseTime();
    static bool IsTimePaused() { return state().isPaused; }
};
