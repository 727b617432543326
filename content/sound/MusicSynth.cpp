#include "content/sound/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/sound/Instruments.h"
#include "content/sound/MusicTrack.h"
#include "content/sound/SynthDsp.h"
#include "content/sound/SynthRandom.h"

namespace content {

namespace {

using namespace dsp;
namespace in = instruments;

// A melody note: start and length in beats from the start of its bar.
struct Note {
    double beat;
    double length;
    float note;
};

// A bar's harmony: the bass root and the chord's notes for pads and arpeggios.
struct Chord {
    float root;
    std::vector<float> notes;
};

// A piece's tempo and length, which fix its sample count before it is rendered.
struct Form {
    double bpm;
    int bars;
    int Samples() const { return static_cast<int>(MusicTiming{bpm}.Sample(4.0 * bars)); }
};
constexpr Form kMenu{96, 8}, kRaceA{150, 16}, kRaceB{128, 16};

// What a composition writes into: its grid, the buses that get their own effects, and the
// notes rendered so far (a repeated note is rendered once and placed again).
struct Session {
    Session(double bpm, int bars, uint64_t seed)
        : timing{bpm},
          bars(bars),
          samples(static_cast<int>(timing.Sample(4.0 * bars))),
          dry(samples),
          echo(samples),
          pad(samples),
          rng(seed),
          sound(seed ^ 0x50D0) {}

    // Sample of `beat` in `bar` with a few milliseconds of human timing.
    long At(int bar, double beat, float looseness = 0.002f) {
        return timing.Sample(4.0 * bar + beat) +
               static_cast<long>(looseness * rng.Gauss() * kSampleRate);
    }
    long Length(double beats) const { return timing.Sample(beats); }
    float Velocity(float gain, float spread = 0.08f) {
        return gain * (1.0f + spread * rng.Gauss());
    }

    // Places the note `key`, rendering it with `make` the first time.
    template <class Make>
    void Play(MusicTrack& t, const std::string& key, long at, float gain, Make&& make) {
        auto it = notes.find(key);
        if (it == notes.end()) it = notes.emplace(key, make()).first;
        t.Place(it->second, at, gain);
    }
    // A drum hit, one of four takes, so repeated hits do not sound machine-gunned.
    template <class Make>
    void Hit(const char* drum, long at, float gain, Make&& make) {
        Play(dry, std::string(drum) + std::to_string(rng.Next() % 4), at, gain, make);
    }

    MusicTiming timing;
    int bars;
    int samples;
    MusicTrack dry;   // drums, bass, guitars: straight to the master
    MusicTrack echo;  // leads and arpeggios: through the ping-pong delay
    MusicTrack pad;   // pads: ducked by the kick
    std::vector<long> kicks;
    SynthRandom rng;    // timing and velocity
    SynthRandom sound;  // noise inside the instruments
    std::map<std::string, RenderedNote> notes;
};

std::string Key(const char* kind, float a, double b = 0, int c = 0) {
    return std::string(kind) + ":" + std::to_string(a) + ":" + std::to_string(b) + ":" +
           std::to_string(c);
}

void Kick(Session& s, int bar, double beat, float gain) {
    const long at = s.At(bar, beat, 0.0f);
    s.kicks.push_back(at);
    s.Hit("kick", at, s.Velocity(gain, 0.04f), [&] { return in::Kick(s.sound); });
}
void Snare(Session& s, long at, float gain) {
    s.Hit("snare", at, gain, [&] { return in::Snare(s.sound); });
}
void Hat(Session& s, long at, float gain, bool open) {
    s.Hit(open ? "open" : "hat", at, gain, [&] { return in::HiHat(open, s.sound); });
}

// A melody, bar by bar: melody[k] plays in bar firstBar + k.
void Melody(Session& s, int firstBar, const std::vector<std::vector<Note>>& bars, float gain,
            in::LeadStyle style) {
    for (size_t k = 0; k < bars.size(); ++k)
        for (const Note& n : bars[k]) {
            const long length = s.Length(n.length * 0.92);
            s.Play(s.echo, Key("lead", n.note, n.length, static_cast<int>(style)),
                   s.At(firstBar + static_cast<int>(k), n.beat), s.Velocity(gain, 0.05f),
                   [&] { return in::Lead(length, n.note, style); });
        }
}

// Effects on a loop start from their state at its end, so echoes and reverb of the last bars
// ring on over the first. Running over this much of the end first is enough for them to settle.
constexpr size_t kWarmUpSamples = 4 * kSampleRate;

// Ping-pong echo, run twice round the loop so the echoes of the end land on its start.
void PingPong(MusicTrack& t, long delay, float feedback, float wet) {
    const size_t n = t.left.size();
    std::vector<float> lineL(static_cast<size_t>(delay), 0.0f),
        lineR(static_cast<size_t>(delay), 0.0f);
    std::vector<float> outL(n), outR(n);
    OnePole toneL(3500.0f), toneR(3500.0f);
    size_t w = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = pass == 0 ? n - std::min(n, kWarmUpSamples) : 0; i < n; ++i) {
            const float dl = lineL[w], dr = lineR[w];
            // Left feeds right and right feeds left; the mono input enters on the left.
            lineL[w] = toneL.Lowpass(0.5f * (t.left[i] + t.right[i]) + feedback * dr);
            lineR[w] = toneR.Lowpass(feedback * dl);
            if (++w == lineL.size()) w = 0;
            if (pass == 1) {
                outL[i] = t.left[i] + wet * dl;
                outR[i] = t.right[i] + wet * dr;
            }
        }
    t.left = std::move(outL);
    t.right = std::move(outR);
}

// A small room: damped combs in parallel (after Schroeder and Moorer), shared by both sides,
// into a chain of all-passes of its own for each side; run round the loop's end first.
// Returns the wet signal only.
MusicTrack Reverb(const MusicTrack& send, float size) {
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float damp = 0;
        float Process(float x, float feedback) {
            const float y = line[at];
            damp = 0.7f * y + 0.3f * damp;
            line[at] = x + feedback * damp;
            if (++at == line.size()) at = 0;
            return y;
        }
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
        float Process(float x) {
            const float b = line[at];
            line[at] = x + 0.5f * b;
            if (++at == line.size()) at = 0;
            return b - 0.5f * x;
        }
    };
    const size_t n = send.left.size();
    MusicTrack wet(static_cast<int>(n));
    std::vector<Comb> combs;
    for (size_t len : {1116u, 1277u, 1356u, 1491u}) combs.push_back({std::vector<float>(len)});
    std::vector<AllPass> left, right;
    for (size_t len : {556u, 441u}) {
        left.push_back({std::vector<float>(len)});
        right.push_back({std::vector<float>(len + 23)});
    }
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = pass == 0 ? n - std::min(n, kWarmUpSamples) : 0; i < n; ++i) {
            const float x = 0.035f * (send.left[i] + send.right[i]);
            float y = 0;
            for (Comb& c : combs) y += c.Process(x, size);
            float l = y, r = y;
            for (AllPass& a : left) l = a.Process(l);
            for (AllPass& a : right) r = a.Process(r);
            if (pass == 1) {
                wet.left[i] = l;
                wet.right[i] = r;
            }
        }
    return wet;
}

// Pulls the track down at every kick and lets it swell back, the pumping of dance music.
void Duck(MusicTrack& t, std::vector<long> kicks, float depth, float recoverSeconds) {
    if (kicks.empty()) return;
    const long n = t.samples();
    for (long& k : kicks) k = ((k % n) + n) % n;
    std::sort(kicks.begin(), kicks.end());
    size_t next = 0;
    long last = kicks.back() - n;  // the loop's last kick, before its start
    for (long i = 0; i < n; ++i) {
        while (next < kicks.size() && kicks[next] <= i) last = kicks[next++];
        const float since = static_cast<float>(i - last) / kSampleRate;
        const float g = 1.0f - depth * std::exp(-since / recoverSeconds);
        t.left[static_cast<size_t>(i)] *= g;
        t.right[static_cast<size_t>(i)] *= g;
    }
}

std::vector<float> Master(Session& s, float reverbSend, float reverbSize) {
    MusicTrack send(s.samples);
    send.Mix(s.echo, reverbSend);
    send.Mix(s.pad, reverbSend);
    MusicTrack room = Reverb(send, reverbSize);
    MusicTrack& mix = s.dry;
    mix.Mix(s.echo, 1.0f);
    mix.Mix(s.pad, 1.0f);
    mix.Mix(room, 1.0f);

    // Take out DC, starting from the filter's state at the loop's end.
    OnePole dcL(25.0f), dcR(25.0f);
    std::vector<float>& l = mix.left;
    std::vector<float>& r = mix.right;
    for (size_t i = l.size() - std::min(l.size(), kWarmUpSamples); i < l.size(); ++i) {
        dcL.Highpass(l[i]);
        dcR.Highpass(r[i]);
    }
    for (size_t i = 0; i < l.size(); ++i) {
        l[i] = dcL.Highpass(l[i]);
        r[i] = dcR.Highpass(r[i]);
    }
    float peak = 0;
    for (size_t i = 0; i < l.size(); ++i) peak = std::max({peak, std::abs(l[i]), std::abs(r[i])});
    // Into a gentle saturator at a fixed drive, then to the final level.
    const float drive = peak > 0 ? 1.6f / peak : 1.0f;
    std::vector<float> pcm(2 * l.size());
    for (size_t i = 0; i < l.size(); ++i) {
        pcm[2 * i] = SoftClip(drive * l[i]);
        pcm[2 * i + 1] = SoftClip(drive * r[i]);
    }
    Normalize(pcm, 0.85f);
    return pcm;
}

void Bass(Session& s, long at, double beats, float note, float gain, in::BassStyle style) {
    const long length = s.Length(beats);
    s.Play(s.dry, Key("bass", note, beats, static_cast<int>(style)), at, gain,
           [&] { return in::Bass(length, note, style); });
}

void Pad(Session& s, int bar, double beats, const Chord& chord, float gain) {
    const long length = s.Length(beats);
    s.Play(s.pad,
           Key("pad", chord.notes[0] + 100 * chord.notes[1], beats,
               static_cast<int>(chord.notes.back())),
           s.At(bar, 0, 0.0f), gain, [&] { return in::Pad(length, chord.notes); });
}

}  // namespace

std::vector<float> MusicSynth::RaceAPcm() {
    Session s(kRaceA.bpm, kRaceA.bars, 0xA11A);
    // E minor: Em Em C D | Em Em C D | C D Em Em | C D B B.
    const float roots[16] = {40, 40, 36, 38, 40, 40, 36, 38, 36, 38, 40, 40, 36, 38, 35, 35};
    for (int bar = 0; bar < s.bars; ++bar) {
        const bool chorus = bar >= 8;
        const float root = roots[bar];
        const bool lastOfHalf = bar == 7 || bar == 15;

        // Drums: a straight rock beat; the second half drives harder.
        Kick(s, bar, 0, 1.0f);
        Kick(s, bar, 1.5, 0.8f);
        Kick(s, bar, 2, 0.95f);
        if (chorus) Kick(s, bar, 3.5, 0.75f);
        Snare(s, s.At(bar, 1), s.Velocity(0.75f));
        if (!lastOfHalf) Snare(s, s.At(bar, 3), s.Velocity(0.75f));
        for (int e = 0; e < 8 && !(lastOfHalf && e >= 6); ++e) {
            const bool onBeat = e % 2 == 0;
            Hat(s, s.At(bar, 0.5 * e), s.Velocity(onBeat ? (chorus ? 0.38f : 0.32f) : 0.22f),
                false);
        }
        if (bar == 7)  // snare run into the chorus
            for (int k = 0; k < 4; ++k) Snare(s, s.At(bar, 3 + 0.25 * k), 0.45f + 0.12f * k);
        if (bar == 15) {  // tom fill back to the top
            const float toms[4][2] = {{196, -0.4f}, {165, -0.1f}, {131, 0.2f}, {98, 0.45f}};
            for (int k = 0; k < 4; ++k)
                s.Play(s.dry, Key("tom", toms[k][0]), s.At(bar, 3 + 0.25 * k), 0.7f,
                       [&] { return in::Tom(toms[k][0], toms[k][1], s.sound); });
        }
        if (bar == 0 || bar == 8)
            s.Hit("crash", s.At(bar, 0), 0.25f, [&] { return in::Crash(s.sound); });

        // Bass on eighths, jumping the octave at the end of each chorus bar.
        for (int e = 0; e < 8; ++e)
            Bass(s, s.At(bar, 0.5 * e), 0.45, chorus && e == 7 ? root + 12 : root,
                 s.Velocity(0.5f, 0.05f), in::BassStyle::Rock);

        // Guitars: chugs in the verse, ringing chords in the chorus.
        const float guitar = root + 12;
        auto chord = [&](double beat, double beats, float gain, bool muted) {
            const long length = s.Length(beats);
            s.Play(s.dry, Key("chord", guitar, beats, muted), s.At(bar, beat), gain,
                   [&] { return in::PowerChord(length, guitar, muted); });
        };
        if (!chorus) {
            for (int e = 0; e < 8; ++e) chord(0.5 * e, 0.4, s.Velocity(0.16f, 0.06f), true);
        } else {
            chord(0, 2.4, 0.17f, false);
            chord(2.5, 1.4, 0.15f, false);
        }
    }
    // The lead answers the verse in bars 5 to 8 and sings over the chorus.
    Melody(s, 4,
           {{{0, .5, 76}, {.75, .25, 76}, {1, .5, 79}, {1.5, .5, 76}, {2, .5, 74}, {2.5, 1.5, 71}},
            {{0, .5, 76}, {.75, .25, 76}, {1, .5, 79}, {1.5, .5, 81}, {2, .5, 79}, {2.5, 1.5, 76}},
            {{0, .5, 72}, {.5, .5, 76}, {1, 1, 79}, {2, 1, 76}, {3, 1, 72}},
            {{0, .5, 74}, {.5, .5, 78}, {1, 1.5, 81}, {2.5, .5, 78}, {3, 1, 74}}},
           0.2f, in::LeadStyle::Saw);
    Melody(s, 8,
           {{{0, 1, 76}, {1, .5, 79}, {1.5, .5, 76}, {2, 1, 72}, {3, 1, 74}},
            {{0, 1.5, 78}, {1.5, .5, 76}, {2, 1, 74}, {3, 1, 69}},
            {{0, .5, 71}, {.5, .5, 74}, {1, 2, 76}, {3, .5, 79}, {3.5, .5, 78}},
            {{0, 3, 76}, {3, .5, 74}, {3.5, .5, 76}},
            {{0, 1, 79}, {1, .5, 81}, {1.5, .5, 79}, {2, 1, 76}, {3, 1, 79}},
            {{0, 1.5, 81}, {1.5, .5, 79}, {2, 1, 78}, {3, 1, 74}},
            {{0, 1, 78}, {1, 1, 75}, {2, 1, 71}, {3, 1, 78}},
            {{0, 2, 83}, {2, .5, 81}, {2.5, .5, 79}, {3, 1, 78}}},
           0.22f, in::LeadStyle::Saw);
    PingPong(s.echo, s.Length(0.75), 0.32f, 0.3f);
    return Master(s, 0.5f, 0.78f);
}

std::vector<float> MusicSynth::RaceBPcm() {
    Session s(kRaceB.bpm, kRaceB.bars, 0xB22B);
    // A minor: Am F C G | Am F C G | F G Am Am | F G E E.
    const Chord am{33, {57, 60, 64}}, f{29, {57, 60, 65}}, c{36, {55, 60, 64}}, g{31, {55, 59, 62}},
        e{28, {56, 59, 64}};
    const Chord* chords[16] = {&am, &f, &c, &g, &am, &f, &c, &g, &f, &g, &am, &am, &f, &g, &e, &e};
    for (int bar = 0; bar < s.bars; ++bar) {
        const Chord& ch = *chords[bar];
        const bool drop = bar >= 8;
        const bool build = bar == 7 || bar == 15;

        // Four on the floor, claps on two and four, open hats on the off-beats.
        for (int b = 0; b < 4; ++b) Kick(s, bar, b, 1.0f);
        for (double beat : {1.0, 3.0})
            s.Hit("clap", s.At(bar, beat, 0.001f), s.Velocity(0.55f, 0.04f),
                  [&] { return in::Clap(s.sound); });
        const float accent[4] = {0.16f, 0.09f, 0.2f, 0.1f};
        for (int k = 0; k < 16; ++k) {
            const bool open = k % 4 == 2;
            Hat(s, s.At(bar, 0.25 * k, 0.001f), s.Velocity(open ? 0.26f : accent[k % 4]), open);
        }
        if (build)
            for (int k = 0; k < 8; ++k) Snare(s, s.At(bar, 2 + 0.25 * k, 0.0f), 0.2f + 0.07f * k);
        if (bar == 0 || bar == 8)
            s.Hit("crash", s.At(bar, 0), 0.2f, [&] { return in::Crash(s.sound); });

        // Rolling bass between the kicks: three sixteenths a beat, the last an octave up.
        for (int b = 0; b < 4; ++b)
            for (int k = 1; k < 4; ++k)
                Bass(s, s.At(bar, b + 0.25 * k, 0.0f), 0.22, ch.root + (k == 3 ? 12.0f : 0.0f),
                     s.Velocity(0.45f, 0.04f), in::BassStyle::Synth);

        // Arpeggio up and down the chord and its octave.
        const float tones[4] = {ch.notes[0] + 12, ch.notes[1] + 12, ch.notes[2] + 12,
                                ch.notes[0] + 24};
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int k = 0; k < 16; ++k) {
            const float note = tones[order[k % 8]];
            const float pan = k % 2 == 0 ? -0.35f : 0.35f;
            s.Play(s.echo, Key("arp", note, pan), s.At(bar, 0.25 * k, 0.0f),
                   s.Velocity(drop ? 0.1f : 0.075f, 0.05f), [&] { return in::Arp(note, pan); });
        }
        Pad(s, bar, 3.9, ch, 0.22f);
    }
    Melody(s, 8,
           {{{0, 1.5, 81}, {1.5, .5, 79}, {2, 1, 77}, {3, 1, 76}},
            {{0, 1.5, 74}, {1.5, .5, 76}, {2, 1.5, 79}, {3.5, .5, 71}},
            {{0, .5, 72}, {.5, .5, 76}, {1, 2, 81}, {3, .5, 79}, {3.5, .5, 76}},
            {{0, 3, 81}},
            {{0, 1, 84}, {1, 1, 81}, {2, 1, 77}, {3, 1, 81}},
            {{0, 1.5, 83}, {1.5, .5, 79}, {2, 1, 74}, {3, 1, 79}},
            {{0, 2, 80}, {2, 1, 76}, {3, 1, 71}},
            {{0, 2, 76}, {2, .5, 80}, {2.5, .5, 83}, {3, 1, 83}}},
           0.16f, in::LeadStyle::Square);
    Duck(s.pad, s.kicks, 0.7f, 0.12f);
    PingPong(s.echo, s.Length(0.75), 0.35f, 0.35f);
    return Master(s, 0.4f, 0.8f);
}

std::vector<float> MusicSynth::MenuPcm() {
    Session s(kMenu.bpm, kMenu.bars, 0x3E4E);
    // C major, ii-V-I-vi twice: Dm7 G7 Cmaj7 Am7.
    const Chord dm7{38, {53, 57, 60, 64}}, g7{31, {53, 59, 62, 67}}, cmaj7{36, {52, 55, 59, 62}},
        am7{33, {52, 55, 60, 64}};
    const Chord* chords[4] = {&dm7, &g7, &cmaj7, &am7};
    for (int bar = 0; bar < s.bars; ++bar) {
        const Chord& ch = *chords[bar % 4];

        // A laid-back beat with swung eighths.
        Kick(s, bar, 0, 0.75f);
        Kick(s, bar, 2.5, 0.6f);
        if (bar % 2 == 1) Kick(s, bar, 2.75, 0.45f);
        Snare(s, s.At(bar, 1, 0.004f), s.Velocity(0.35f));
        Snare(s, s.At(bar, 3, 0.004f), s.Velocity(0.35f));
        for (int e = 0; e < 8; ++e) {
            const double swing = e % 2 == 1 ? 0.08 : 0.0;
            Hat(s, s.At(bar, 0.5 * e + swing, 0.004f), s.Velocity(e % 2 ? 0.1f : 0.15f), false);
            if (e % 2 == 1)
                s.Hit("shaker", s.At(bar, 0.5 * e + swing), s.Velocity(0.12f),
                      [&] { return in::Shaker(s.sound); });
        }

        // Round bass: root, fifth, root, octave.
        Bass(s, s.At(bar, 0), 1.4, ch.root, 0.55f, in::BassStyle::Round);
        Bass(s, s.At(bar, 1.5), 0.45, ch.root + 7, 0.45f, in::BassStyle::Round);
        Bass(s, s.At(bar, 2.5), 0.9, ch.root, 0.5f, in::BassStyle::Round);
        Bass(s, s.At(bar, 3.5), 0.45, ch.root + 12, 0.4f, in::BassStyle::Round);

        // Plucked arpeggio climbing the chord.
        for (int e = 0; e < 8; ++e) {
            const double swing = e % 2 == 1 ? 0.08 : 0.0;
            const float note =
                ch.notes[static_cast<size_t>(e) % ch.notes.size()] + (e >= 4 ? 24.0f : 12.0f);
            const float pan = e % 2 ? 0.4f : -0.4f;
            s.Play(s.echo, Key("pluck", note, pan), s.At(bar, 0.5 * e + swing), s.Velocity(0.14f),
                   [&] { return in::Pluck(note, pan, s.sound); });
        }
        Pad(s, bar, 4.0, ch, 0.16f);
    }
    // The melody: a question in the first four bars, its answer in the last four.
    const std::vector<std::vector<Note>> tune = {
        {},
        {{2, .5, 74}, {2.5, .5, 77}, {3, 1, 79}},
        {{0, 2, 76}},
        {{2, .5, 72}, {2.5, .5, 74}, {3, 1, 76}},
        {{0, 1, 81}, {1, .5, 77}, {1.5, .5, 76}, {2, 2, 74}},
        {{0, .5, 71}, {.5, .5, 74}, {1, 1, 77}, {2, 1, 76}, {3, 1, 74}},
        {{0, 1.5, 76}, {1.5, .5, 79}, {2, 2, 83}},
        {{0, 1, 81}, {1, 1, 79}, {2, 2, 76}}};
    for (size_t bar = 0; bar < tune.size(); ++bar)
        for (const Note& n : tune[bar]) {
            const long length = s.Length(n.length);
            s.Play(s.echo, Key("bell", n.note, n.length), s.At(static_cast<int>(bar), n.beat),
                   s.Velocity(0.2f, 0.05f), [&] { return in::Bell(length, n.note, 0.1f); });
        }
    PingPong(s.echo, s.Length(0.75), 0.3f, 0.3f);
    return Master(s, 0.7f, 0.84f);
}

std::shared_ptr<engine::AudioClip> MusicSynth::Menu() {
    return engine::AudioClip::Create("music_menu", MenuSamples(), 2, kSampleRate, MenuPcm());
}
std::shared_ptr<engine::AudioClip> MusicSynth::RaceA() {
    return engine::AudioClip::Create("music_race_a", RaceASamples(), 2, kSampleRate, RaceAPcm());
}
std::shared_ptr<engine::AudioClip> MusicSynth::RaceB() {
    return engine::AudioClip::Create("music_race_b", RaceBSamples(), 2, kSampleRate, RaceBPcm());
}

int MusicSynth::MenuSamples() { return kMenu.Samples(); }
int MusicSynth::RaceASamples() { return kRaceA.Samples(); }
int MusicSynth::RaceBSamples() { return kRaceB.Samples(); }

}  // namespace content
