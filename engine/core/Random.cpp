/*
 * Keeps one process-wide generator, reached through G(), from which all draws come. Integers,
 * floats and points in a circle or on a sphere are built from Next(), so the order and number of
 * calls decide what each caller gets. InitState and SetState replace the state that later draws
 * start from.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

// xoshiro128** — small, fast and the same everywhere.
struct Gen {
    uint32_t s[4];
    uint32_t seed = 0;
    void Init(uint32_t sd) {
        seed = sd;
        // Each word is a mix of a stepped 64-bit counter, so neighbouring seeds such as 1 and 2
        // start far apart.
        uint64_t z = sd + 0x9E3779B97F4A7C15ull;
        for (auto& v : s) {
            z += 0x9E3779B97F4A7C15ull;
            uint64_t x = z;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            v = static_cast<uint32_t>((x ^ (x >> 31)) >> 16);
        }
        // From an all-zero state Next() would return 0 forever.
        if (!(s[0] | s[1] | s[2] | s[3])) s[0] = 1;
    }
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        const uint32_t r = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return r;
    }
};

Gen& G() {
    // Starts from a fixed seed, so runs repeat until InitState is called.
    static Gen g = [] {
        Gen x{};
        x.Init(12345u);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(uint32_t seed) { G().Init(seed); }

Random::State Random::GetState() {
    const Gen& g = G();
    return State{{g.s[0], g.s[1], g.s[2], g.s[3]}, g.seed};
}

void Random::SetState(const State& state) {
    Gen& g = G();
    for (int i = 0; i < 4; ++i) g.s[i] = state.s[i];
    g.seed = state.seed;
}
uint32_t Random::seed() { return G().seed; }
uint32_t Random::NextUInt() { return G().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the sequence does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can exceed an int. Range(0, 10) with a draw of 2^31
    // gives (2^31 * 10) >> 32 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift keeps the draw unbiased enough for games without loops.
    const uint64_t r = (static_cast<uint64_t>(G().Next()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

// Dividing by 2^32 - 1 lets the largest draw reach exactly 1.
float Random::value() { return static_cast<float>(G().Next() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the square of the radius: a value of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::onUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z spreads the points evenly.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
