// Frame and fixed-step time. Inside FixedUpdate, deltaTime() is the fixed step.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
    static float deltaTime();           // seconds of game time this frame (or this fixed step)
    static float unscaledDeltaTime();   // real seconds this frame
    static float fixedDeltaTime();      // seconds of game time per physics step
    static void SetFixedDeltaTime(float s);
    static float timeScale();
    static void SetTimeScale(float s);
    static float time();                // game seconds since start (fixed time inside a step)
    static float fixedTime();
    static float unscaledTime();        // real seconds at the start of this frame
    static float realtimeSinceStartup();
    static int frameCount();
    static bool inFixedTimeStep();
    static float maximumDeltaTime();    // real-time cap per frame, 1/3 s
};

}  // namespace engine
