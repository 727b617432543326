// The game's music: short loops composed for it and rendered to stereo PCM, each repeating
// without a seam. Rendering takes a few tenths of a second, so the game's clips
// (Sounds) are deferred: made when first played aloud, on a worker thread.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

struct MusicSynth {
    // Calm and warm for the menus: 8 bars at 96 bpm in C (Dm7 G7 Cmaj7 Am7), round bass,
    // plucked arpeggio, pad and an electric-piano melody over a laid-back beat.
    static std::shared_ptr<engine::AudioClip> Menu();
    // Race rock: 16 bars at 150 bpm in E minor, palm-muted then open power chords, driven
    // bass, a sawtooth lead and a straight rock beat.
    static std::shared_ptr<engine::AudioClip> RaceA();
    // Race electronic: 16 bars at 128 bpm in A minor, four on the floor, rolling synth bass,
    // sixteenth-note arpeggio, a pumping pad and a square lead.
    static std::shared_ptr<engine::AudioClip> RaceB();

    // The same pieces as interleaved stereo samples at dsp::kSampleRate.
    static std::vector<float> MenuPcm();
    static std::vector<float> RaceAPcm();
    static std::vector<float> RaceBPcm();
    // Sample frames of each piece, known without rendering it.
    static int MenuSamples();
    static int RaceASamples();
    static int RaceBSamples();
};

}  // namespace content
