// Anything that counts real time through GlobalTimer (an unboxing lootbox slot).
#pragma once

class ITimeElapsed {
public:
    virtual ~ITimeElapsed() = default;
    // Real seconds that passed: a frame's unscaled time, or the server-measured time spent
    // away in one call (may be fractional, and negative when the server clock went back).
    virtual void TimeElapsed(double seconds) = 0;
};
