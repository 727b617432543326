// Muffles the AudioSource on the same object while enabled. The backend reads the values; the
// null backend has nothing to filter.
#pragma once
#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

class AudioLowPassFilter : public Behaviour {
public:
    float cutoffFrequency = 5000.0f;  // Hz; frequencies above it are cut
    float lowpassResonanceQ = 1.0f;   // peak at the cutoff, 1..10

    // The values clamped to what a filter can do (10..22000 Hz, Q 1..10).
    float effectiveCutoff() const { return std::clamp(cutoffFrequency, 10.0f, 22000.0f); }
    float effectiveResonance() const { return std::clamp(lowpassResonanceQ, 1.0f, 10.0f); }
    // Whether the filter acts now (enabled on an active object).
    bool active() const { return isActiveAndEnabled(); }
};

}  // namespace engine
