// Plays the audio data model through a mixer of our own on SDL's audio device. The data model
// stays the owner of playback: each frame Update makes the voices follow it (one voice per
// playing main clip or one-shot), and SDL's audio thread asks Mix for the next stretch of
// sound: every voice resampled to the output rate (linear), filtered, panned and summed.
//
// Voices read the clips' own sample blocks (AudioClip::blocks), shared while they play: no
// copy is made for the device, and a deferred clip (the music) lets its own hold go once a
// voice has the block, so its megabytes live only as long as something plays them. A voice
// costs a few hundred bytes, where OpenAL Soft 1.19 set aside 8 MB of mixing state for 256
// voices however few were asked for.
//
// What a player hears is what the game heard on OpenAL Soft before: a mono voice panned with
// the gains measured from it (centre -4.5 dB on each side, full on one side from pan 0.75),
// stereo played as it is, the low-pass filter as EFX's (a high shelf whose gain at 5 kHz is
// the filter's gainHF), negative pitch playing backwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioSource;

class SoftwareMixer : public AudioBackend {
public:
    static constexpr int kOutputRate = 44100;
    // More than a race sounds at once (the bikes' engines, their one-shots, the music and the
    // HUD's effects); a voice past it stays silent and is logged once.
    static constexpr size_t kMaxVoices = 64;

    // A mixer without a device: the owner calls Mix (tests).
    SoftwareMixer();
    // Opens the default output device of SDL's audio driver, mixing on SDL's audio thread;
    // nullptr when none opens.
    static std::unique_ptr<SoftwareMixer> Open();
    ~SoftwareMixer() override;
    SoftwareMixer(const SoftwareMixer&) = delete;
    SoftwareMixer& operator=(const SoftwareMixer&) = delete;

    void Update(const std::vector<AudioSource*>& sources) override;
    void OnSourceDestroyed(AudioSource& source) override;

    // Writes the next `frames` stereo frames (interleaved left, right; -1..1) and moves every
    // voice on by as much. The device's thread calls it; a mixer without a device is driven
    // by hand.
    void Mix(float* out, int frames);

    const std::string& deviceName() const { return deviceName_; }
    // Voices sounding now, and the most there were at once.
    size_t voiceCount() const;
    size_t peakVoiceCount() const;
    // Where the voice of this source's main clip (oneShotId 0) or one-shot is in its clip, in
    // seconds; -1 when it has none. For tests and diagnostics.
    double positionOf(const AudioSource& source, uint64_t oneShotId = 0) const;

    // The low-pass filter's gain at 5 kHz for an AudioLowPassFilter: the magnitude of a
    // two-pole low-pass with this cutoff (Hz) and resonance Q there,
    // |H| = 1 / sqrt((1 - r²)² + (r / Q)²) with r = 5000 / cutoff, clamped to 0..1. A cutoff at
    // or above 5 kHz leaves the sound as it is; 1 kHz gives about -28 dB, 500 Hz about -40 dB.
    static float LowPassGainHF(float cutoffHz, float resonanceQ);
    // The left and right gains of a mono voice at this pan (-1 left .. 1 right).
    static void PanGains(float pan, float& left, float& right);

private:
    struct Biquad {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float z1[2] = {0, 0}, z2[2] = {0, 0};  // per channel
    };
    struct Voice {
        const AudioSource* owner = nullptr;
        uint64_t oneShotId = 0;  // 0 for the main clip
        uint64_t playId = 0;
        const AudioClip* clipKey = nullptr;
        std::weak_ptr<AudioClip> clip;
        uint64_t clipVersion = 0;
        AudioClip::Blocks blocks;
        int channels = 1;
        size_t frames = 0;
        double step = 1;       // clip frames per output frame at pitch 1
        double position = 0;   // clip frames, as the device plays it
        double speed = 1;      // signed: negative plays backwards
        bool loop = false;
        bool stalled = false;  // pitch near 0: holds its place, silent
        bool ended = false;    // a clip that does not loop reached its end
        float gainL = 0, gainR = 0;  // wanted now
        float mixL = 0, mixR = 0;    // as the last Mix left them; the next ramps to the wanted
        bool fresh = true;           // not mixed yet: starts at the wanted gains
        float gainHF = 1;
        Biquad lowPass;
        bool seen = false;
    };
    struct VoiceState {
        const std::shared_ptr<AudioClip>& clip;
        double position;  // seconds into the clip, as the data model has it
        bool loop;
        float gain;
        float pitch;
        float pan;
        bool held;  // paused (by the source or the listener)
        uint64_t playId;
        float lowPassGainHF;  // 1 = no filter
    };
    struct SharedBlock {
        const AudioClip* key = nullptr;
        std::weak_ptr<AudioClip> clip;
        uint64_t version = 0;
        // Weakly: a block lives while a voice plays it.
        std::weak_ptr<const void> owner;
        AudioClip::Blocks view;  // without its owner; valid while `owner` lives
    };

    void Sync(const AudioSource& owner, uint64_t oneShotId, const VoiceState& state);
    Voice* Find(const AudioSource& owner, uint64_t oneShotId);
    const Voice* Find(const AudioSource& owner, uint64_t oneShotId) const;
    bool Start(Voice& v, const VoiceState& state);
    AudioClip::Blocks BlocksFor(const std::shared_ptr<AudioClip>& clip);
    void MixVoice(Voice& v, float* out, int frames);
    static void SetLowPass(Voice& v, float gainHF);
    // Hands back the pages of mapped clips away from every voice's playhead, and asks for
    // those just ahead to be read in.
    void ReleaseMappedPages();

    mutable std::mutex mutex_;  // voices_, between Update and the device's thread
    std::vector<Voice> voices_;
    std::vector<SharedBlock> shared_;  // main thread only
    std::vector<Voice> released_;      // freed outside the lock: the last hold on a block
    size_t peakVoices_ = 0;
    int updates_ = 0;
    bool fullLogged_ = false;
    unsigned device_ = 0;  // SDL audio device id, 0 for none
    std::string deviceName_;
};

// Puts the software mixer on SDL's audio device on the current runtime's AudioSystem. False,
// with one log line, when no device opens or SDL_AUDIODRIVER is "dummy"; the null backend
// then keeps the data model running silently. Only the windowed program calls it; headless
// runs and tests keep the null backend.
bool InstallSoftwareMixer();

}  // namespace engine
