// Small signal-processing parts the synthesizers share: filters, band-limited oscillators and
// helpers for clips that loop. Everything runs at kSampleRate.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::dsp {

constexpr int kSampleRate = 44100;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

inline float MidiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}
inline float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
// Smooth saturation with unity slope at 0, for drive and for the master bus: tanh's Padé
// approximant, which meets ±1 at ±3 with zero slope.
inline float SoftClip(float x) {
    if (x <= -3.0f) return -1.0f;
    if (x >= 3.0f) return 1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}
// Attack-decay envelope: 0 at t = 0, 1 at `attack`, then falling by e every `decay` seconds.
inline float AttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// One-pole low-pass (and high-pass as its complement).
class OnePole {
public:
    OnePole() = default;
    explicit OnePole(float hz) { SetCutoff(hz); }
    void SetCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz / kSampleRate); }
    float Lowpass(float x) { return z_ += a_ * (x - z_); }
    float Highpass(float x) { return x - Lowpass(x); }

private:
    float a_ = 1.0f, z_ = 0.0f;
};

// Second-order section after the audio EQ cookbook; fixed coefficients.
class Biquad {
public:
    static Biquad Lowpass(float hz, float q) { return Make(hz, q, 0); }
    static Biquad Highpass(float hz, float q) { return Make(hz, q, 1); }
    // Band-pass with 0 dB at the centre.
    static Biquad Bandpass(float hz, float q) { return Make(hz, q, 2); }

    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    static Biquad Make(float hz, float q, int kind) {
        const float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * kSampleRate) / kSampleRate;
        const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        Biquad f;
        if (kind == 0) {
            f.b0_ = f.b2_ = (1.0f - cw) / 2.0f / a0;
            f.b1_ = (1.0f - cw) / a0;
        } else if (kind == 1) {
            f.b0_ = f.b2_ = (1.0f + cw) / 2.0f / a0;
            f.b1_ = -(1.0f + cw) / a0;
        } else {
            f.b0_ = alpha / a0;
            f.b1_ = 0.0f;
            f.b2_ = -alpha / a0;
        }
        f.a1_ = -2.0f * cw / a0;
        f.a2_ = (1.0f - alpha) / a0;
        return f;
    }
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// State-variable filter (trapezoidal), cheap to sweep: set the cutoff every sample if needed.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void Set(float hz, float q) {
        const float g = std::tan(std::numbers::pi_v<float> *
                                 std::clamp(hz, 10.0f, 0.45f * kSampleRate) / kSampleRate);
        k_ = 1.0f / q;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out Process(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Band-limited sawtooth and square (polyBLEP), phase in cycles.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

class Oscillator {
public:
    explicit Oscillator(float phase = 0) : phase_(phase) {}
    // Each call advances by hz / kSampleRate.
    float Saw(float hz) {
        const float dt = hz / kSampleRate;
        const float y = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt);
        Advance(dt);
        return y;
    }
    float Square(float hz, float width = 0.5f) {
        const float dt = hz / kSampleRate;
        float y = phase_ < width ? 1.0f : -1.0f;
        y += PolyBlep(phase_, dt);
        float t2 = phase_ + 1.0f - width;
        t2 -= std::floor(t2);
        y -= PolyBlep(t2, dt);
        Advance(dt);
        return y;
    }
    float Sine(float hz) {
        const float y = std::sin(kTwoPi * phase_);
        Advance(hz / kSampleRate);
        return y;
    }
    float Triangle(float hz) {
        const float y = 4.0f * std::abs(phase_ - 0.5f) - 1.0f;
        Advance(hz / kSampleRate);
        return y;
    }

private:
    void Advance(float dt) {
        phase_ += dt;
        phase_ -= std::floor(phase_);
    }
    float phase_;
};

// Runs `process(sample) -> sample` over a loop twice round and keeps the second pass: whatever
// a filter or echo carries past the end lands at the start, so the result has no seam.
template <class F>
std::vector<float> ProcessLooped(const std::vector<float>& in, F&& process) {
    std::vector<float> out(in.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < in.size(); ++i) {
            const float y = process(in[i]);
            if (pass == 1) out[i] = y;
        }
    return out;
}

inline float PeakOf(const std::vector<float>& pcm) {
    float p = 0;
    for (float s : pcm) p = std::max(p, std::abs(s));
    return p;
}

// Scales to the given peak (silence stays silence).
inline void Normalize(std::vector<float>& pcm, float peak) {
    const float p = PeakOf(pcm);
    if (p <= 0) return;
    const float k = peak / p;
    for (float& s : pcm) s *= k;
}

// Fades the first and last `seconds` of a one-shot, so it starts and ends at zero.
inline void FadeEdges(std::vector<float>& pcm, float inSeconds, float outSeconds) {
    const size_t n = pcm.size();
    const size_t fin = std::min(n, static_cast<size_t>(inSeconds * kSampleRate));
    const size_t fout = std::min(n, static_cast<size_t>(outSeconds * kSampleRate));
    for (size_t i = 0; i < fin; ++i) pcm[i] *= static_cast<float>(i) / static_cast<float>(fin);
    for (size_t i = 0; i < fout; ++i)
        pcm[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fout);
}

}  // namespace content::dsp
