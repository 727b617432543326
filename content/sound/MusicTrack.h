// A stereo bus as long as a music loop, and the notes placed on it. A note that rings past the
// loop's end goes on at its start, so the rendered loop repeats without a seam.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/sound/SynthDsp.h"

namespace content {

// One note or hit rendered on its own, in stereo, ready to be placed on a track (often many
// times: a drum machine's hits and a sequencer's repeated notes are the same sound).
struct RenderedNote {
    explicit RenderedNote(long samples)
        : left(static_cast<size_t>(std::max(0L, samples)), 0.0f), right(left.size(), 0.0f) {}
    long samples() const { return static_cast<long>(left.size()); }
    // Adds a mono sample placed by `pan` (-1 left .. 1 right) at equal power.
    void AddPanned(long i, float x, float pan) {
        const float a = (pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
        left[static_cast<size_t>(i)] += x * std::cos(a);
        right[static_cast<size_t>(i)] += x * std::sin(a);
    }
    void Add(long i, float l, float r) {
        left[static_cast<size_t>(i)] += l;
        right[static_cast<size_t>(i)] += r;
    }

    std::vector<float> left, right;
};

class MusicTrack {
public:
    explicit MusicTrack(int samples)
        : left(static_cast<size_t>(samples), 0.0f), right(static_cast<size_t>(samples), 0.0f) {}

    int samples() const { return static_cast<int>(left.size()); }
    // Places a rendered note at `at`, scaled by `gain`, wrapping round the loop.
    void Place(const RenderedNote& note, long at, float gain) {
        const long n = samples();
        long index = ((at % n) + n) % n;
        for (size_t i = 0; i < note.left.size(); ++i) {
            left[static_cast<size_t>(index)] += gain * note.left[i];
            right[static_cast<size_t>(index)] += gain * note.right[i];
            if (++index == n) index = 0;
        }
    }
    void Mix(const MusicTrack& other, float gain) {
        for (size_t i = 0; i < left.size(); ++i) {
            left[i] += gain * other.left[i];
            right[i] += gain * other.right[i];
        }
    }

    std::vector<float> left, right;
};

// The beat grid of a loop: beats are quarter notes from the loop's start.
struct MusicTiming {
    double bpm;
    double SecondsPerBeat() const { return 60.0 / bpm; }
    long Sample(double beat) const {
        return std::lround(beat * SecondsPerBeat() * dsp::kSampleRate);
    }
};

}  // namespace content
