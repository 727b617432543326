// The one shared random generator, seedable for repeatable runs. Its sequence is the same on
// every platform (no std distributions).
#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Random {
    // The generator's whole state: taken before work that must leave the draws of a race
    // as they were, put back after it.
    struct State {
        uint32_t s[4];
        uint32_t seed;
    };
    static State GetState();
    static void SetState(const State& state);

    static void InitState(uint32_t seed);
    static uint32_t seed();
    // Uniform in [minInclusive, maxExclusive); returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    static float value();  // [0, 1], both ends included
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static uint32_t NextUInt();
};

}  // namespace engine
