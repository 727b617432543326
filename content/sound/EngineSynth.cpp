#include "content/sound/EngineSynth.h"

#include <cmath>
#include <functional>
#include <vector>

#include "content/sound/SynthDsp.h"
#include "content/sound/SynthRandom.h"

namespace content {

namespace {

using namespace dsp;

// One combustion cycle (two revolutions), in samples.
struct Cycle {
    double start;
    double length;
    float amp;    // strength of the firing; low for a misfire
    float noise;  // turbulence of this cycle's exhaust
};

// How an engine sounds, apart from its revs.
struct EngineTone {
    float pulseWidth = 0.035f;  // blowdown rise time, as a fraction of the cycle
    float noise = 0.6f;         // combustion and flow noise against the pulse
    float mechanical = 0.06f;   // valve train and chain
    float drive = 1.8f;         // exhaust saturation
    float brightness = 1.0f;    // weight of the upper pipe resonances
};

struct Roughness {
    float periodJitter;  // relative deviation of a cycle's length
    float ampJitter;     // relative deviation of its strength
    float misfire;       // chance that a cycle barely fires
};

// alpha(x) = x e^(1 - x): rises to 1 at x = 1 and dies away; 0 before 0.
float Alpha(float x) {
    return x <= 0 ? 0.0f : x * std::exp(1.0f - x);
}

// Cycles that tile `samples` exactly at `firingHz`, so a loop closes on a whole cycle.
std::vector<Cycle> SteadyCycles(int samples, float firingHz, const Roughness& r, SynthRandom& rng) {
    const int n = std::max(1, static_cast<int>(std::lround(samples * firingHz / kSampleRate)));
    std::vector<double> lengths(static_cast<size_t>(n));
    double total = 0;
    for (double& len : lengths) total += len = 1.0 + r.periodJitter * rng.Gauss();
    std::vector<Cycle> cycles;
    double at = 0;
    float boost = 0;  // the charge a misfire leaves for the next cycle
    for (int k = 0; k < n; ++k) {
        const double len = lengths[static_cast<size_t>(k)] / total * samples;
        // Throttle wander that closes on itself over the loop.
        const float wander =
            0.06f * std::sin(kTwoPi * 2.0f * static_cast<float>(k) / static_cast<float>(n)) +
            0.04f * std::sin(kTwoPi * 5.0f * static_cast<float>(k) / static_cast<float>(n) + 1.3f);
        float amp = 1.0f + r.ampJitter * rng.Gauss() + wander + boost;
        float noise = 1.0f + 0.3f * rng.Gauss();
        boost = 0;
        if (rng.Chance(r.misfire)) {
            amp *= 0.3f;
            noise *= 0.5f;
            boost = 0.35f;
        }
        cycles.push_back({at, len, std::max(0.1f, amp), std::max(0.2f, noise)});
        at += len;
    }
    return cycles;
}

// Cycles for revs that change with time (seconds -> rpm), over `samples`.
std::vector<Cycle> SweptCycles(int samples, const std::function<float(float)>& rpmAt,
                               const Roughness& r, SynthRandom& rng) {
    std::vector<Cycle> cycles;
    double at = 0;
    while (at < samples) {
        const float t = static_cast<float>(at / kSampleRate);
        const double len =
            kSampleRate / EngineSynth::FiringHz(rpmAt(t)) * (1.0 + r.periodJitter * rng.Gauss());
        float amp = 1.0f + r.ampJitter * rng.Gauss();
        if (rng.Chance(r.misfire)) amp *= 0.3f;
        cycles.push_back({at, len, std::max(0.1f, amp), std::max(0.2f, 1.0f + 0.3f * rng.Gauss())});
        at += len;
    }
    return cycles;
}

// Applies `process` to every sample, twice round for a loop.
template <class F>
std::vector<float> Run(const std::vector<float>& in, bool looped, F&& process) {
    if (looped) return ProcessLooped(in, process);
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = process(in[i]);
    return out;
}

// Renders the engine over `samples`: the excitation of each cycle, then the exhaust.
std::vector<float> RenderEngine(int samples, const std::vector<Cycle>& cycles,
                                const EngineTone& tone, bool looped, SynthRandom& rng) {
    const size_t n = static_cast<size_t>(samples);
    std::vector<float> pressure(n, 0.0f), mech(n, 0.0f);
    auto add = [&](std::vector<float>& buf, double index, float v) {
        long i = static_cast<long>(index);
        if (looped) {
            i %= samples;
            if (i < 0) i += samples;
        } else if (i < 0 || i >= samples) {
            return;
        }
        buf[static_cast<size_t>(i)] += v;
    };

    // Valve events in the cycle (opening and closing of exhaust and inlet).
    constexpr float kValves[] = {0.02f, 0.36f, 0.63f, 0.93f};
    const float tickDecay = 0.0007f * kSampleRate;  // samples
    constexpr float kFrontSamples = 0.00008f * kSampleRate;
    for (const Cycle& c : cycles) {
        const long first = static_cast<long>(std::ceil(c.start));
        const long last = static_cast<long>(std::ceil(c.start + c.length));
        for (long s = first; s < last; ++s) {
            const float phi = static_cast<float>((s - c.start) / c.length);
            const float w = tone.pulseWidth;
            // Blowdown: a steep front as the exhaust valve cracks open, then the pulse decays.
            const float ds = static_cast<float>(s - c.start);
            const float blowdown = (1.0f - std::exp(-ds / kFrontSamples)) * std::exp(-phi / w);
            float p = c.amp * (blowdown - 0.45f * Alpha((phi - 0.09f) / (1.5f * w)) +
                               0.12f * Alpha((phi - 0.5f) / 0.03f));
            // Combustion and flow noise, strongest just after the exhaust valve opens.
            p += tone.noise * c.amp * c.noise * std::exp(-phi / 0.12f) * rng.Noise();
            p += 0.05f * tone.noise * rng.Noise();  // steady flow hiss
            add(pressure, static_cast<double>(s), p);

            float m = 0;
            for (float v : kValves) {
                const float ds = (phi - v) * static_cast<float>(c.length);
                if (ds >= 0 && ds < 8 * tickDecay) m += std::exp(-ds / tickDecay);
            }
            add(mech, static_cast<double>(s), tone.mechanical * (m + 0.15f) * rng.Noise());
        }
    }

    // The exhaust: a low boom and the pipe's resonances.
    Biquad boom = Biquad::Lowpass(480.0f, 0.7f);
    Biquad r1 = Biquad::Bandpass(135.0f, 3.0f), r2 = Biquad::Bandpass(420.0f, 6.0f);
    Biquad r3 = Biquad::Bandpass(1150.0f, 5.0f), r4 = Biquad::Bandpass(2500.0f, 3.0f);
    OnePole crack(3500.0f);
    const float b = tone.brightness;
    std::vector<float> exhaust = Run(pressure, looped, [&](float x) {
        return 0.7f * boom.Process(x) + 0.8f * r1.Process(x) + 0.8f * r2.Process(x) +
               0.55f * b * r3.Process(x) + 0.35f * b * r4.Process(x) + 0.3f * b * crack.Lowpass(x);
    });
    Normalize(exhaust, 1.0f);
    const float norm = std::tanh(tone.drive);
    for (float& x : exhaust) x = std::tanh(tone.drive * x) / norm;

    Biquad m1 = Biquad::Bandpass(3300.0f, 1.5f), m2 = Biquad::Bandpass(6200.0f, 2.0f);
    std::vector<float> clatter =
        Run(mech, looped, [&](float x) { return m1.Process(x) + 0.5f * m2.Process(x); });

    // Join, take out DC and the top end (pitch 2 doubles every frequency).
    OnePole dc(18.0f), top1(7500.0f), top2(9000.0f);
    std::vector<float> mix(n);
    for (size_t i = 0; i < n; ++i) mix[i] = exhaust[i] + clatter[i];
    return Run(mix, looped, [&](float x) { return top2.Lowpass(top1.Lowpass(dc.Highpass(x))); });
}

std::shared_ptr<engine::AudioClip> MonoClip(const char* name, std::vector<float> pcm) {
    const int n = static_cast<int>(pcm.size());
    return engine::AudioClip::Create(name, n, 1, kSampleRate, std::move(pcm));
}

}  // namespace

std::shared_ptr<engine::AudioClip> EngineSynth::Loop() {
    SynthRandom rng(0x5EED0500);
    const int samples = 2 * kSampleRate;
    const auto cycles = SteadyCycles(samples, FiringHz(kLoopRpm), {0.012f, 0.1f, 0.015f}, rng);
    std::vector<float> pcm = RenderEngine(samples, cycles, EngineTone{}, true, rng);
    Normalize(pcm, 0.8f);
    return MonoClip("engine_loop", std::move(pcm));
}

std::shared_ptr<engine::AudioClip> EngineSynth::Idle() {
    SynthRandom rng(0x1D1E0500);
    const int samples = 2 * kSampleRate;
    const auto cycles = SteadyCycles(samples, FiringHz(kIdleRpm), {0.035f, 0.2f, 0.06f}, rng);
    EngineTone tone;
    tone.pulseWidth = 0.05f;
    tone.noise = 0.25f;
    tone.mechanical = 0.12f;
    tone.drive = 1.3f;
    tone.brightness = 0.7f;
    std::vector<float> pcm = RenderEngine(samples, cycles, tone, true, rng);
    Normalize(pcm, 0.7f);
    return MonoClip("engine_idle", std::move(pcm));
}

std::shared_ptr<engine::AudioClip> EngineSynth::Boost() {
    SynthRandom rng(0xB0057500);
    const float seconds = 1.3f;
    const int samples = static_cast<int>(seconds * kSampleRate);
    auto rpm = [](float t) { return 6500.0f + 6000.0f * (1.0f - std::exp(-t / 0.16f)); };
    const auto cycles = SweptCycles(samples, rpm, {0.01f, 0.08f, 0.0f}, rng);
    EngineTone tone;
    tone.noise = 0.45f;
    tone.drive = 2.6f;
    tone.brightness = 1.3f;
    std::vector<float> pcm = RenderEngine(samples, cycles, tone, false, rng);

    // Hard on the throttle, then shut: the bark fades and two backfires pop in the pipe.
    Biquad whooshFilter = Biquad::Bandpass(800.0f, 1.2f);
    Svf sweep;
    for (int i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float gate = t < 0.75f ? 1.0f : std::exp(-(t - 0.75f) / 0.12f);
        sweep.Set(600.0f + 2600.0f * std::min(1.0f, t / 0.6f), 1.5f);
        const float whoosh = 0.18f * AttackDecay(t, 0.05f, 0.5f) *
                             sweep.Process(whooshFilter.Process(rng.Noise())).band;
        pcm[static_cast<size_t>(i)] = pcm[static_cast<size_t>(i)] * gate + whoosh;
    }
    for (float at : {0.93f, 1.07f}) {
        Biquad body = Biquad::Lowpass(1600.0f, 0.9f);
        Oscillator thump;
        const int start = static_cast<int>(at * kSampleRate);
        for (int i = 0; i < static_cast<int>(0.08f * kSampleRate) && start + i < samples; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float env = std::exp(-t / 0.012f);
            pcm[static_cast<size_t>(start + i)] += 0.7f * env * body.Process(rng.Noise()) +
                                                   0.6f * std::exp(-t / 0.03f) * thump.Sine(70.0f);
        }
    }
    Normalize(pcm, 0.9f);
    FadeEdges(pcm, 0.004f, 0.05f);
    return MonoClip("boost", std::move(pcm));
}

}  // namespace content
