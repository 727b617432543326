// The synthesizers' own random numbers (splitmix64): a sound made from the same seed is the same
// on every run and every machine, whatever the game's engine::Random has been asked before.
#pragma once
#include <cstdint>

namespace content {

class SynthRandom {
public:
    explicit SynthRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 ≤ x < 1.
    float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    // White noise, -1 ≤ x < 1.
    float Noise() { return 2.0f * Uniform() - 1.0f; }
    // Roughly normal, mean 0 and deviation 1 (a sum of four uniforms).
    float Gauss() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0f) * 1.7320508f; }
    bool Chance(float p) { return Uniform() < p; }

private:
    uint64_t state_;
};

}  // namespace content
