// The band of the music loops: drum and synthesizer voices, each rendering one hit or one
// note at full level for a MusicTrack to place. Lengths are in samples (how long a note is
// held; it rings on past that), pitches in MIDI note numbers, pans -1 (left) .. 1 (right).
#pragma once
#include <vector>

#include "content/sound/MusicTrack.h"
#include "content/sound/SynthRandom.h"

namespace content::instruments {

// Drums.
RenderedNote Kick(SynthRandom& rng);
RenderedNote Snare(SynthRandom& rng);
RenderedNote Clap(SynthRandom& rng);
RenderedNote HiHat(bool open, SynthRandom& rng);
RenderedNote Crash(SynthRandom& rng);
RenderedNote Tom(float hz, float pan, SynthRandom& rng);
// A soft shaker: band-passed noise with a slow attack.
RenderedNote Shaker(SynthRandom& rng);

enum class BassStyle {
    Rock,   // driven sawtooth, like a picked bass through an amp
    Synth,  // sawtooth and square through a resonant sweep
    Round,  // triangle and sine, for the calm menu
};
RenderedNote Bass(long length, float note, BassStyle style);

// A distorted guitar power chord (root, fifth, octave), double-tracked left and right.
// Muted chords are short palm-muted chugs; open ones ring for the whole length.
RenderedNote PowerChord(long length, float root, bool muted);

enum class LeadStyle {
    Saw,     // bright sawtooth with vibrato, for the rock loop
    Square,  // hollow pulse with vibrato, for the electronic loop
};
RenderedNote Lead(long length, float note, LeadStyle style);

// A short, filtered pulse for sixteenth-note arpeggios.
RenderedNote Arp(float note, float pan);
// A warm chord of detuned sawtooths spread across the stereo field.
RenderedNote Pad(long length, const std::vector<float>& notes);
// A plucked string (Karplus-Strong).
RenderedNote Pluck(float note, float pan, SynthRandom& rng);
// An electric-piano bell (two-operator FM).
RenderedNote Bell(long length, float note, float pan);

}  // namespace content::instruments
