/*
 * Builds each effect in a float buffer by summing decaying sines, filtered noise and
 * pitch-dropping thumps, then normalises the level and wraps the samples as a mono clip. Where
 * noise or detuning is used, one generator with a fixed seed feeds the layers in turn, so a clip
 * is the same on each call, but adding, removing or reordering a draw changes what follows it.
 */
#include "content/sound/EffectSynth.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "content/sound/SynthDsp.h"
#include "content/sound/SynthRandom.h"

namespace content {

namespace {

using namespace dsp;

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

std::shared_ptr<engine::AudioClip> MonoClip(const char* name, std::vector<float> pcm) {
    // The count is read before the call because pcm is moved in the same argument list, where the
    // order of evaluation is not fixed.
    const int n = static_cast<int>(pcm.size());
    return engine::AudioClip::Create(name, n, 1, kSampleRate, std::move(pcm));
}

// A resonance of a struck object: a decaying sine.
struct Mode {
    float hz;
    float decay;  // seconds to fall by e
    float amp;
};

// Adds struck modes starting at `at` seconds, each detuned a little so no two hits are alike.
void Strike(std::vector<float>& out, float at, float gain, std::initializer_list<Mode> modes,
            SynthRandom& rng) {
    const size_t start = static_cast<size_t>(at * kSampleRate);
    for (const Mode& m : modes) {
        const float hz = m.hz * rng.Range(0.98f, 1.02f);
        const float phase = rng.Range(0.0f, kTwoPi);
        // Stops after 8 decays, where e^-8 leaves about 0.0003 of the amplitude, or at the
        // buffer's end. The inner min keeps the unsigned subtraction from wrapping when a hit
        // starts past the end, giving a length of 0.
        const size_t len = std::min(out.size() - std::min(out.size(), start),
                                    static_cast<size_t>(8 * m.decay * kSampleRate));
        for (size_t i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            out[start + i] +=
                gain * m.amp * std::exp(-t / m.decay) * std::sin(kTwoPi * hz * t + phase);
        }
    }
}

// Adds filtered noise with an attack-decay envelope.
void NoiseBurst(std::vector<float>& out, float at, float gain, Biquad filter, float attack,
                float decay, SynthRandom& rng) {
    // The filter comes in by value, so each burst works on its own copy of the state and leaves
    // the caller's untouched.
    const size_t start = static_cast<size_t>(at * kSampleRate);
    for (size_t i = start; i < out.size(); ++i) {
        const float t = static_cast<float>(i - start) / kSampleRate;
        if (t > attack + 8 * decay) break;
        out[i] += gain * AttackDecay(t, attack, decay) * filter.Process(rng.Noise());
    }
}

// A body blow: a sine whose pitch drops from `fromHz` to `toHz`.
void Thump(std::vector<float>& out, float at, float gain, float fromHz, float toHz, float decay) {
    const size_t start = static_cast<size_t>(at * kSampleRate);
    float phase = 0;
    for (size_t i = start; i < out.size(); ++i) {
        const float t = static_cast<float>(i - start) / kSampleRate;
        if (t > 8 * decay) break;
        // The pitch falls faster than the level: from 130 to 70 Hz with a decay of 0.05 s, the
        // time constant is 0.02 s, so at 20 ms it is near 92 Hz.
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / (0.4f * decay));
        // Phase is summed in cycles because the pitch moves; taking hz * t instead would misplace
        // the wave as hz changes.
        phase += hz / kSampleRate;
        out[i] += gain * AttackDecay(t, 0.001f, decay) * std::sin(kTwoPi * phase);
    }
}

// A tone of the timing lights: a soft square (odd harmonics) with a clean attack and release.
std::vector<float> Beep(float hz, float seconds, float sustainDecay) {
    std::vector<float> out = Silence(seconds);
    const float release = 0.03f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The smallest term wins: 3 ms up from zero, then 30 ms down to nearly zero at the end, so
        // the beeps need no FadeEdges.
        const float env =
            std::min({1.0f, t / 0.003f, (seconds - t) / release}) * std::exp(-t / sustainDecay);
        const float w = kTwoPi * hz * t;
        out[i] = env * (std::sin(w) + 0.22f * std::sin(3 * w) + 0.08f * std::sin(5 * w));
    }
    return out;
}

}  // namespace

std::shared_ptr<engine::AudioClip> EffectSynth::OffTrackDirt() {
    SynthRandom rng(0xD127);
    // Must match loopSeconds, or the surge below would not close at the seam.
    const int n = 2 * kSampleRate;
    const float loopSeconds = 2.0f;
    std::vector<float> rumbleIn(static_cast<size_t>(n)), hissIn(static_cast<size_t>(n)),
        grit(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        rumbleIn[static_cast<size_t>(i)] = rng.Noise();
        hissIn[static_cast<size_t>(i)] = rng.Noise();
    }
    // Stones and clods hitting the bike and the ground: tiny decaying pings, placed round the loop.
    for (int k = 0; k < 900; ++k) {
        const int at = static_cast<int>(rng.Uniform() * static_cast<float>(n));
        const float hz = rng.Range(1200.0f, 6000.0f);
        // In samples, unlike the decay in Strike: about 26 to 132 at 44.1 kHz.
        const float decay = rng.Range(0.0006f, 0.003f) * kSampleRate;
        // The power favours quiet grains: a draw of 0.5 gives 0.5 * 0.177, about 0.09, and only
        // draws near 1 come close to 0.5.
        const float amp = 0.5f * std::pow(rng.Uniform(), 2.5f);
        // Wrapping with % n carries a ping that crosses the loop's end into its start.
        for (int i = 0; i < static_cast<int>(6 * decay); ++i)
            grit[static_cast<size_t>((at + i) % n)] +=
                amp * std::exp(-static_cast<float>(i) / decay) *
                std::sin(kTwoPi * hz * static_cast<float>(i) / kSampleRate);
    }
    Biquad rumbleLow = Biquad::Lowpass(220.0f, 0.8f), rumbleHigh = Biquad::Highpass(35.0f, 0.7f);
    Biquad hissBand = Biquad::Bandpass(2600.0f, 0.7f), hissTop = Biquad::Lowpass(9000.0f, 0.7f);
    // The filters carry state from sample to sample, so going round the loop lets its start be
    // filtered with the end still ringing.
    const std::vector<float> rumble =
        ProcessLooped(rumbleIn, [&](float x) { return rumbleHigh.Process(rumbleLow.Process(x)); });
    const std::vector<float> hiss =
        ProcessLooped(hissIn, [&](float x) { return hissTop.Process(hissBand.Process(x)); });
    Biquad gritBand = Biquad::Highpass(900.0f, 0.7f);
    const std::vector<float> gritF =
        ProcessLooped(grit, [&](float x) { return gritBand.Process(x); });

    std::vector<float> pcm(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The spray surges as the wheel finds and loses grip; whole cycles per loop keep it
        // seamless.
        const float u = static_cast<float>(i) / kSampleRate / loopSeconds;
        // Stays between 0.5 and 1.0, so the spray never drops out.
        const float surge =
            0.75f + 0.15f * std::sin(kTwoPi * 3 * u) + 0.1f * std::sin(kTwoPi * 7 * u + 0.8f);
        const size_t s = static_cast<size_t>(i);
        pcm[s] = surge * (3.0f * rumble[s] + 0.5f * hiss[s]) + gritF[s];
    }
    // No edge fade here: it would put a dip in the level at every repeat.
    Normalize(pcm, 0.7f);
    return MonoClip("offtrack_dirt", std::move(pcm));
}

std::shared_ptr<engine::AudioClip> EffectSynth::ImpactBike() {
    SynthRandom rng(0xB1CE);
    std::vector<float> pcm = Silence(0.45f);
    Thump(pcm, 0.0f, 0.9f, 130.0f, 70.0f, 0.05f);
    NoiseBurst(pcm, 0.0f, 1.2f, Biquad::Bandpass(1800.0f, 1.2f), 0.0005f, 0.022f,
               rng);  // plastic crack
    NoiseBurst(pcm, 0.0f, 0.8f, Biquad::Bandpass(700.0f, 1.5f), 0.001f, 0.04f, rng);  // fairing
    Strike(pcm, 0.0f, 0.35f,
           {{620, 0.07f, 1.0f},
            {1370, 0.05f, 0.85f},
            {2210, 0.04f, 0.7f},
            {3480, 0.03f, 0.55f},
            {4980, 0.02f, 0.35f}},
           rng);
    // Footrests and the chain guard clattering after the blow.
    for (float at : {0.058f, 0.107f, 0.15f}) {
        // Each clatter is weaker than the last: about 0.17 at 58 ms, 0.05 at 150 ms.
        const float g = 0.35f * std::exp(-at / 0.08f);
        NoiseBurst(pcm, at, g, Biquad::Bandpass(2600.0f, 2.0f), 0.0005f, 0.01f, rng);
        Strike(pcm, at, 0.3f * g, {{1370, 0.05f, 1.0f}, {3480, 0.03f, 0.6f}}, rng);
    }
    // Clipping comes before the normalising, so a layer's gain sets how hard the sum saturates as
    // well as its share of the mix.
    for (float& x : pcm) x = SoftClip(1.5f * x);
    Normalize(pcm, 0.9f);
    FadeEdges(pcm, 0.001f, 0.04f);
    return MonoClip("impact_bike", std::move(pcm));
}

std::shared_ptr<engine::AudioClip> EffectSynth::ImpactBand() {
    SynthRandom rng(0xBA4D);
    std::vector<float> pcm = Silence(0.6f);
    Thump(pcm, 0.0f, 1.0f, 85.0f, 52.0f, 0.12f);
    NoiseBurst(pcm, 0.0f, 1.6f, Biquad::Lowpass(420.0f, 0.7f), 0.004f, 0.09f,
               rng);  // padding giving way
    Strike(pcm, 0.002f, 0.45f, {{160, 0.08f, 1.0f}, {243, 0.06f, 0.7f}, {410, 0.05f, 0.45f}}, rng);
    // Loose boards behind the cushion knock a few times.
    for (float at : {0.041f, 0.078f, 0.124f, 0.18f}) {
        const float g = 0.5f * std::exp(-at / 0.1f);
        NoiseBurst(pcm, at, g, Biquad::Lowpass(1200.0f, 1.0f), 0.0008f, 0.008f, rng);
        Strike(pcm, at, 0.4f * g, {{243, 0.03f, 1.0f}, {410, 0.025f, 0.6f}}, rng);
    }
    OnePole soften(2500.0f);
    for (float& x : pcm) x = soften.Lowpass(SoftClip(1.3f * x));
    Normalize(pcm, 0.9f);
    FadeEdges(pcm, 0.001f, 0.08f);
    return MonoClip("impact_band", std::move(pcm));
}

std::shared_ptr<engine::AudioClip> EffectSynth::CountdownBeep() {
    std::vector<float> pcm = Beep(880.0f, 0.2f, 2.0f);
    Normalize(pcm, 0.7f);
    return MonoClip("countdown_beep", std::move(pcm));
}

std::shared_ptr<engine::AudioClip> EffectSynth::CountdownGo() {
    std::vector<float> pcm = Beep(1760.0f, 0.75f, 1.2f);
    // A second voice a fifth below gives the start tone more body than the beeps.
    const std::vector<float> low = Beep(1174.66f, 0.75f, 1.0f);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] += 0.35f * low[i];
    Normalize(pcm, 0.8f);
    return MonoClip("countdown_go", std::move(pcm));
}

std::shared_ptr<engine::AudioClip> EffectSynth::ButtonClick() {
    SynthRandom rng(0xC11C);
    std::vector<float> pcm = Silence(0.04f);
    Strike(pcm, 0.0f, 1.0f, {{2400, 0.004f, 1.0f}, {1150, 0.008f, 0.6f}}, rng);
    NoiseBurst(pcm, 0.0f, 0.5f, Biquad::Highpass(3000.0f, 0.7f), 0.0002f, 0.001f, rng);
    Normalize(pcm, 0.6f);
    // The 1150 Hz mode would ring for 64 ms, past the 40 ms buffer, so it is cut off and the fade
    // smooths the step.
    FadeEdges(pcm, 0.0005f, 0.01f);
    return MonoClip("button_click", std::move(pcm));
}

std::shared_ptr<engine::AudioClip> EffectSynth::Loading() {
    SynthRandom rng(0x10AD);
    const float seconds = 1.2f;
    std::vector<float> pcm = Silence(seconds);
    Svf sweep;
    for (size_t i = 0; i < pcm.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Rises by equal ratios in equal times: 300 Hz at the start, about 1082 Hz at 0.45 s and
        // 3900 Hz from 0.9 s on.
        sweep.Set(300.0f * std::pow(13.0f, std::min(1.0f, t / 0.9f)), 2.0f);
        // Squared below, this half sine peaks at 0.55 s and is back to about zero from 1.1 s,
        // leaving the tail to the chime.
        const float env = std::sin(std::numbers::pi_v<float> * std::min(1.0f, t / 1.1f));
        pcm[i] = 0.5f * env * env * sweep.Process(rng.Noise()).band;
    }
    // Bell-like partials (1 : 2.76 : 5.4) for a two-note chime.
    Strike(pcm, 0.45f, 0.22f, {{1318.5f, 0.35f, 1.0f}, {3639, 0.12f, 0.3f}, {7120, 0.05f, 0.1f}},
           rng);
    Strike(pcm, 0.62f, 0.26f, {{1975.5f, 0.4f, 1.0f}, {5452, 0.13f, 0.25f}}, rng);
    Normalize(pcm, 0.7f);
    // The chime is still sounding when the buffer ends, the second note at about a quarter of its
    // strength, so without the fade the clip would stop with a click.
    FadeEdges(pcm, 0.01f, 0.1f);
    return MonoClip("loading", std::move(pcm));
}

}  // namespace content
