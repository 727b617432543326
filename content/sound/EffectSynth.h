// Race and menu effects: dirt spray in the infield, contacts with a bike and with the band,
// the start countdown, the button click and the loading screen's sound. All mono, 44.1 kHz.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace content {

struct EffectSynth {
    // Dirt and stones thrown up by the back wheel off the racing line: rumble, hiss and grit;
    // two seconds, looping. It follows the engine's pitch, so it is made for pitch 1 at mid revs.
    static std::shared_ptr<engine::AudioClip> OffTrackDirt();
    // Two bikes touching: a clunk of frame and footrest with a short metal ring and a plastic
    // crack; 0.45 s.
    static std::shared_ptr<engine::AudioClip> ImpactBike();
    // A bike hitting the air fence: a dull, padded thud with a rattle of its boards; 0.6 s.
    static std::shared_ptr<engine::AudioClip> ImpactBand();
    // One start beep (for 3, 2 and 1): 0.2 s at 880 Hz.
    static std::shared_ptr<engine::AudioClip> CountdownBeep();
    // The start tone: an octave higher and longer; 0.75 s at 1760 Hz.
    static std::shared_ptr<engine::AudioClip> CountdownGo();
    // A short, soft tick for buttons; 40 ms.
    static std::shared_ptr<engine::AudioClip> ButtonClick();
    // A rising whoosh with a two-note chime as the loading screen comes in; 1.2 s.
    static std::shared_ptr<engine::AudioClip> Loading();
};

}  // namespace content
