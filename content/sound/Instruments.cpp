/*
 * Renders drum hits and pitched notes by computing one sample at a time into a RenderedNote, which
 * is returned to the caller. Oscillators, filters and phase counters are locals of each call, so
 * notes share no state except the SynthRandom the caller passes in. Every noise voice advances
 * that generator, so the order in which noisy voices are rendered changes their exact sound.
 * Drums, Arp and Pluck have a fixed duration; Bass, PowerChord, Lead, Pad and Bell take a held
 * length and append a tail in which Gate fades them out. Filters and phases carry over from one
 * sample to the next, so the loops must run forward without skipping.
 */
#include "content/sound/Instruments.h"

#include <cmath>

#include "content/sound/SynthDsp.h"

namespace content::instruments {

namespace {

using namespace dsp;

// Truncates to whole samples. Voices size their tail with this and pass Gate the same number of
// seconds as release, so the fade reaches zero as the buffer ends; change the two together or the
// note is cut off or padded with silence.
long Seconds(float s) {
    return static_cast<long>(s * kSampleRate);
}
float TimeOf(long i) {
    return static_cast<float>(i) / kSampleRate;
}

// Gate of a held note: a short attack, full while held, a release after `length`.
float Gate(long i, long length, float attack, float release) {
    const float t = TimeOf(i);
    // The attack keeps rising during the release, so a note shorter than its attack fades from the
    // level it had reached instead of jumping to full.
    const float a = std::min(1.0f, t / attack);
    if (i < length) return a;
    // At i == length the release factor is exactly 1, so there is no step at note-off. With a
    // release of 0.04 s it is 0.5 after 20 ms, and the clamp holds it at 0 afterwards.
    return a * std::max(0.0f, 1.0f - TimeOf(i - length) / release);
}

// The six square waves of a classic drum machine's cymbals: metallic and inharmonic.
class Metal {
public:
    float Next() {
        constexpr float kHz[6] = {349.0f, 517.5f, 628.3f, 888.6f, 918.0f, 1360.0f};
        float m = 0;
        for (int k = 0; k < 6; ++k) {
            phase_[k] += kHz[k] / kSampleRate;
            // One subtraction is enough because each step is far below a whole cycle.
            if (phase_[k] >= 1.0f) phase_[k] -= 1.0f;
            m += phase_[k] < 0.5f ? 1.0f : -1.0f;
        }
        return m / 6.0f;
    }

private:
    // Staggered starting phases keep the six squares from switching together at the start. They
    // are the same for every new Metal, so two takes of a hi-hat differ only in their noise.
    float phase_[6] = {0.0f, 0.13f, 0.29f, 0.41f, 0.57f, 0.73f};
};

}  // namespace

RenderedNote Kick(SynthRandom& rng) {
    RenderedNote t(Seconds(0.5f));
    float phase = 0;
    OnePole clickTone(3000.0f);
    for (long i = 0; i < t.samples(); ++i) {
        const float s = TimeOf(i);
        // The phase is summed from the current frequency because the pitch moves; multiplying a
        // changing frequency by time would bend the sweep. It starts at 161 Hz, passes about 88 Hz
        // after 32 ms and settles at 46 Hz.
        phase += (46.0f + 115.0f * std::exp(-s / 0.032f)) / kSampleRate;
        const float body = std::sin(kTwoPi * phase) * AttackDecay(s, 0.001f, 0.24f);
        const float click = 0.3f * std::exp(-s / 0.002f) * clickTone.Lowpass(rng.Noise());
        t.AddPanned(i, SoftClip(1.4f * (body + click)), 0.0f);
    }
    return t;
}

RenderedNote Snare(SynthRandom& rng) {
    RenderedNote t(Seconds(0.35f));
    Biquad wires = Biquad::Bandpass(3800.0f, 0.6f);
    Biquad low = Biquad::Highpass(1200.0f, 0.7f);
    for (long i = 0; i < t.samples(); ++i) {
        const float s = TimeOf(i);
        // These pitches are constant, so the sine can be taken straight from time. Their ratio,
        // about 1.76, is not harmonic, which keeps the shell from sounding like a tuned note.
        const float shell = (std::sin(kTwoPi * 188.0f * s) + 0.5f * std::sin(kTwoPi * 331.0f * s)) *
                            AttackDecay(s, 0.0005f, 0.05f);
        const float snares =
            low.Process(wires.Process(rng.Noise())) * AttackDecay(s, 0.001f, 0.12f);
        t.AddPanned(i, (0.55f * shell + 1.6f * snares), 0.05f);
    }
    return t;
}

RenderedNote Clap(SynthRandom& rng) {
    RenderedNote t(Seconds(0.35f));
    Biquad band = Biquad::Bandpass(1300.0f, 1.4f);
    for (long i = 0; i < t.samples(); ++i) {
        const float s = TimeOf(i);
        float env = 0;
        // Three 4 ms bursts imitate several hands landing slightly apart. By 10 ms the first has
        // fallen to about 0.08, so the second is heard as a new attack.
        for (float burst : {0.0f, 0.010f, 0.021f})
            if (s >= burst) env += std::exp(-(s - burst) / 0.004f);
        // The longer tail joins the third burst, so the envelope peaks here at about 1.67 before
        // dying away.
        if (s >= 0.021f) env += 0.6f * std::exp(-(s - 0.021f) / 0.11f);
        t.AddPanned(i, 2.0f * env * band.Process(rng.Noise()), -0.1f);
    }
    return t;
}

RenderedNote HiHat(bool open, SynthRandom& rng) {
    RenderedNote t(Seconds(open ? 0.8f : 0.15f));
    Biquad high = Biquad::Highpass(7000.0f, 0.7f), band = Biquad::Bandpass(10000.0f, 0.8f);
    Metal metal;
    const float decay = open ? 0.22f : 0.035f;
    for (long i = 0; i < t.samples(); ++i) {
        const float x = band.Process(high.Process(0.6f * metal.Next() + 0.5f * rng.Noise()));
        t.AddPanned(i, 2.2f * x * AttackDecay(TimeOf(i), 0.0005f, decay), 0.3f);
    }
    return t;
}

RenderedNote Crash(SynthRandom& rng) {
    RenderedNote t(Seconds(3.0f));
    Biquad highL = Biquad::Highpass(4000.0f, 0.7f), highR = Biquad::Highpass(4200.0f, 0.7f);
    Metal metal;
    for (long i = 0; i < t.samples(); ++i) {
        const float env = AttackDecay(TimeOf(i), 0.002f, 1.1f);
        const float m = 0.4f * metal.Next();
        // Both sides share the metallic tone but draw their own noise, which makes the crash wide
        // while its pitch stays centred.
        t.Add(i, env * highL.Process(m + rng.Noise()), env * highR.Process(m + rng.Noise()));
    }
    return t;
}

RenderedNote Tom(float hz, float pan, SynthRandom& rng) {
    RenderedNote t(Seconds(0.6f));
    float phase = 0;
    OnePole skin(1500.0f);
    for (long i = 0; i < t.samples(); ++i) {
        const float s = TimeOf(i);
        // The pitch starts half as high again as `hz` and drops onto it: a 98 Hz tom begins at 147
        // Hz and is near 116 Hz after 40 ms.
        phase += hz * (1.0f + 0.5f * std::exp(-s / 0.04f)) / kSampleRate;
        const float x = std::sin(kTwoPi * phase) * AttackDecay(s, 0.001f, 0.2f) +
                        0.2f * skin.Lowpass(rng.Noise()) * std::exp(-s / 0.02f);
        t.AddPanned(i, x, pan);
    }
    return t;
}

RenderedNote Shaker(SynthRandom& rng) {
    RenderedNote t(Seconds(0.12f));
    Biquad band = Biquad::Bandpass(6500.0f, 1.0f);
    for (long i = 0; i < t.samples(); ++i)
        t.AddPanned(i, 1.5f * band.Process(rng.Noise()) * AttackDecay(TimeOf(i), 0.012f, 0.03f),
                    -0.35f);
    return t;
}

RenderedNote Bass(long length, float note, BassStyle style) {
    const float hz = MidiToHz(note);
    Oscillator a, b(0.25f), sub;
    Svf filter;
    OnePole dc(30.0f);
    const long total = length + Seconds(0.03f);
    RenderedNote t(total);
    for (long i = 0; i < total; ++i) {
        const float s = TimeOf(i);
        const float gate = Gate(i, length, 0.003f, 0.03f);
        float x = 0;
        switch (style) {
            case BassStyle::Rock:
                // The cutoff is updated only every eighth sample to save work. Sample 0 is one of
                // them, so the filter is set before its first use.
                if (i % 8 == 0) filter.Set(600.0f + 1400.0f * std::exp(-s / 0.08f), 0.9f);
                // The sub sine is added after the clipper, so the low end stays undistorted under
                // the driven sawtooth.
                x = SoftClip(2.2f * filter.Process(a.Saw(hz)).low) + 0.5f * sub.Sine(hz);
                break;
            case BassStyle::Synth:
                if (i % 8 == 0) filter.Set(350.0f + 2600.0f * std::exp(-s / 0.06f), 3.0f);
                x = filter.Process(0.7f * a.Saw(hz) + 0.4f * b.Square(hz * 1.005f)).low +
                    0.4f * sub.Sine(hz);
                break;
            case BassStyle::Round:
                if (i == 0) filter.Set(900.0f, 0.7f);
                x = filter.Process(a.Triangle(hz)).low + 0.7f * sub.Sine(hz);
                break;
        }
        t.AddPanned(i, gate * dc.Highpass(x), 0.0f);
    }
    return t;
}

RenderedNote PowerChord(long length, float root, bool muted) {
    const float notes[] = {root, root + 7.0f, root + 12.0f};
    const long total = length + Seconds(0.04f);
    // The extra 6 ms make room for the right-hand take, which is written that much later.
    RenderedNote t(total + Seconds(0.006f));
    for (int side = 0; side < 2; ++side) {
        // Two takes, detuned and started a few milliseconds apart, as a doubled guitar.
        const float cents = side == 0 ? -6.0f : 7.0f;
        const long delay = side == 0 ? 0 : Seconds(0.006f);
        // Oscillators and filters are built anew for each side, so the second take does not
        // inherit the state of the first.
        Oscillator osc[6] = {Oscillator(0.1f), Oscillator(0.6f),  Oscillator(0.3f),
                             Oscillator(0.8f), Oscillator(0.45f), Oscillator(0.05f)};
        Biquad cab = Biquad::Lowpass(muted ? 2000.0f : 3200.0f, 0.9f),
               low = Biquad::Highpass(90.0f, 0.7f);
        float hz[6];
        for (int k = 0; k < 3; ++k) {
            hz[2 * k] = MidiToHz(notes[k]) * std::exp2(cents / 1200.0f);
            // The second oscillator of each pair is detuned half as far the other way: -6 and +3
            // cents on the left, +7 and -3.5 on the right.
            hz[2 * k + 1] = MidiToHz(notes[k]) * std::exp2(-cents / 2400.0f);
        }
        for (long i = 0; i < total; ++i) {
            float x = 0;
            for (int k = 0; k < 6; ++k) x += osc[k].Saw(hz[k]);
            const float env = muted ? AttackDecay(TimeOf(i), 0.002f, 0.07f)
                                    : AttackDecay(TimeOf(i), 0.003f, 2.2f);
            // All six sawtooths go through one clipper, so they distort against each other as in
            // an amplifier. The envelope comes after it, which keeps the distortion even while the
            // chord fades; the cabinet low-pass then has to follow the clipper to tame the
            // harmonics it adds.
            const float y =
                low.Process(cab.Process(SoftClip(1.6f * x))) * env * Gate(i, length, 0.001f, 0.04f);
            t.AddPanned(delay + i, y, side == 0 ? -0.7f : 0.7f);
        }
    }
    return t;
}

RenderedNote Lead(long length, float note, LeadStyle style) {
    const float base = MidiToHz(note);
    Oscillator a, b(0.5f), vib;
    Svf filter;
    const long total = length + Seconds(0.08f);
    RenderedNote t(total);
    for (long i = 0; i < total; ++i) {
        const float s = TimeOf(i);
        // Vibrato grows in once the note has been held a moment.
        const float depth = 0.22f * std::clamp((s - 0.15f) / 0.25f, 0.0f, 1.0f);
        // 0.0578 is ln 2 / 12, the relative change of one semitone. At the full depth of 0.22 the
        // pitch swings by about 1.3 %, or 5.6 Hz either side of 440 Hz.
        const float hz =
            base * (1.0f + 0.0578f * depth * vib.Sine(5.6f));  // semitones, to first order
        float x;
        if (style == LeadStyle::Saw) {
            if (i % 8 == 0) filter.Set(2600.0f + 2400.0f * std::exp(-s / 0.15f), 1.1f);
            x = SoftClip(1.4f * filter.Process(a.Saw(hz) + 0.5f * b.Saw(hz * 1.004f)).low);
        } else {
            if (i % 8 == 0) filter.Set(1800.0f + 2500.0f * std::exp(-s / 0.1f), 1.6f);
            x = filter.Process(a.Square(hz, 0.3f) + 0.4f * b.Saw(hz * 0.997f)).low;
        }
        t.AddPanned(i, x * Gate(i, length, 0.006f, 0.08f), 0.0f);
    }
    return t;
}

RenderedNote Arp(float note, float pan) {
    RenderedNote t(Seconds(0.25f));
    const float hz = MidiToHz(note);
    Oscillator a;
    Svf filter;
    for (long i = 0; i < t.samples(); ++i) {
        const float s = TimeOf(i);
        if (i % 8 == 0) filter.Set(500.0f + 4500.0f * std::exp(-s / 0.05f), 2.0f);
        t.AddPanned(i, filter.Process(a.Square(hz, 0.25f)).low * AttackDecay(s, 0.002f, 0.09f),
                    pan);
    }
    return t;
}

RenderedNote Pad(long length, const std::vector<float>& notes) {
    const long total = length + Seconds(0.6f);
    RenderedNote t(total);
    Svf filterL, filterR;
    filterL.Set(1300.0f, 0.7f);
    filterR.Set(1350.0f, 0.7f);
    std::vector<Oscillator> osc;
    // Three oscillators per note, stored together: 3k is the low one, 3k + 1 the centre and 3k + 2
    // the high one.
    for (size_t k = 0; k < notes.size() * 3; ++k) osc.emplace_back(static_cast<float>(k) * 0.37f);
    // Dividing by the note count keeps the level similar for small and large chords. `notes` must
    // hold at least one note.
    const float norm = 1.0f / static_cast<float>(notes.size());
    std::vector<float> hzs;
    for (float n : notes) hzs.push_back(MidiToHz(n));
    for (long i = 0; i < total; ++i) {
        float l = 0, r = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            const float hz = hzs[k];
            // The outer sawtooths sit about 10 cents below and above the note. The low one goes
            // only left and the high one only right, while the centre feeds both.
            const float lo = osc[3 * k].Saw(hz * 0.9942f), mid = osc[3 * k + 1].Saw(hz),
                        hi = osc[3 * k + 2].Saw(hz * 1.0058f);
            l += lo + 0.6f * mid;
            r += hi + 0.6f * mid;
        }
        const float g = norm * Gate(i, length, 0.3f, 0.6f);
        t.Add(i, g * filterL.Process(l).low, g * filterR.Process(r).low);
    }
    return t;
}

RenderedNote Pluck(float note, float pan, SynthRandom& rng) {
    RenderedNote t(Seconds(1.4f));
    const float period = kSampleRate / MidiToHz(note);
    // The two extra slots keep both taps within samples that have not been overwritten. A period
    // of 100.25 samples gives 102 slots.
    const size_t size = static_cast<size_t>(period) + 2;
    std::vector<float> line(size);
    OnePole soften(3000.0f);
    for (float& x : line) x = soften.Lowpass(rng.Noise());
    // The string: a delay of one period whose output is averaged back in, with a fractional tap.
    const float frac = period - std::floor(period);
    size_t w = 0;
    float last = 0;
    for (long i = 0; i < t.samples(); ++i) {
        // Adding `size` before subtracting keeps the unsigned index from wrapping below zero. The
        // slot was written floor(period) samples ago and r1 one sample earlier; for a period of
        // 100.25 they are weighted 0.75 and 0.25.
        const size_t r0 = (w + size - static_cast<size_t>(period)) % size;
        const size_t r1 = (r0 + size - 1) % size;
        const float delayed = (1.0f - frac) * line[r0] + frac * line[r1];
        // The first trip round the line plays the stored noise unchanged. After that each sample
        // is the mean of two neighbouring delayed ones, which wears down high partials fastest,
        // and the factor 0.996 makes the whole string die away.
        const float y = i < static_cast<long>(size) ? line[w] : 0.996f * 0.5f * (delayed + last);
        last = delayed;
        line[w] = y;
        w = (w + 1) % size;
        // A 1 ms fade-in avoids a click, since the noise may start at any level.
        t.AddPanned(i, y * std::min(1.0f, TimeOf(i) / 0.001f), pan);
    }
    return t;
}

RenderedNote Bell(long length, float note, float pan) {
    const float hz = MidiToHz(note);
    const long total = length + Seconds(1.2f);
    RenderedNote t(total);
    // Carrier and modulator at the same frequency (the tine), a partial at 3.5 x for the bell.
    float phase = 0, shimmer = 0;
    for (long i = 0; i < total; ++i) {
        const float s = TimeOf(i);
        phase += hz / kSampleRate;
        // The shimmer needs its own phase: taking 3.5 times the wrapped carrier phase would jump
        // by half a cycle at each wrap.
        shimmer += hz * 3.5f / kSampleRate;
        // Dropping whole cycles leaves the sines unchanged and keeps the phase small, so float
        // precision does not suffer on long notes.
        phase -= std::floor(phase);
        shimmer -= std::floor(shimmer);
        // The modulation index falls from 2.5 towards 0.3, so the strike is bright and the ringing
        // tone close to a pure sine.
        const float index = 2.2f * std::exp(-s / 0.35f) + 0.3f;
        const float y = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * phase)) +
                        0.15f * std::exp(-s / 0.2f) * std::sin(kTwoPi * shimmer);
        t.AddPanned(i, y * AttackDecay(s, 0.002f, 0.9f) * Gate(i, length, 0.001f, 1.2f), pan);
    }
    return t;
}

}  // namespace content::instruments
