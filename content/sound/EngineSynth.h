// Sound of a speedway bike's engine: a single-cylinder 500 cc four-stroke on methanol, fired once
// every two revolutions. Each firing sends a pressure pulse down the exhaust, whose resonances
// colour it; combustion noise, valve-train ticks and cycle-to-cycle roughness make it an engine
// rather than a buzzer.
//
// The running loop is made at kLoopRpm, so a source's pitch maps straight to revolutions:
// pitch 0.5 is idle (3000 rpm, 25 firings a second), 1 is 6000 rpm and 2 is full revs (12000 rpm).
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace content {

struct EngineSynth {
    static constexpr float kLoopRpm = 6000.0f;
    static constexpr float kIdleRpm = 3000.0f;
    // Firings per second at `rpm` (one every second revolution).
    static constexpr float FiringHz(float rpm) { return rpm / 120.0f; }

    // Two seconds of steady running at kLoopRpm, mono, looping without a seam.
    static std::shared_ptr<engine::AudioClip> Loop();
    // Two seconds of a lumpy idle at kIdleRpm (for pitch 1), mono, looping.
    static std::shared_ptr<engine::AudioClip> Idle();
    // A fast start: revs snap up to the limiter with a bark, then two backfires; 1.3 s, mono.
    static std::shared_ptr<engine::AudioClip> Boost();
};

}  // namespace content
