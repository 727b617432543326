// Plays the audio data model through OpenAL Soft. The data model stays the owner of playback:
// each frame the backend makes the device follow it — one AL source per playing voice (a main
// clip or a one-shot), taken from a pool; the clip uploaded once as 16-bit PCM (again when its
// version changes); pitch, gain, looping, pause and the playback position copied over.
//
// Sounds are 2D: panStereo places a mono voice left or right, spatialBlend is not applied.
// AL sources cannot play backwards, so a negative pitch plays a reversed copy of the clip.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioClip;
class AudioSource;

class OpenALBackend : public AudioBackend {
public:
    // Opens the default device of the configured driver and makes its context current;
    // nullptr when no device opens.
    static std::unique_ptr<OpenALBackend> Open();
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    void Update(const std::vector<AudioSource*>& sources) override;
    void OnSourceDestroyed(AudioSource& source) override;

    const std::string& deviceName() const { return deviceName_; }
    // Low-pass filters need the device's EFX extension; without it they are ignored.
    bool efxAvailable() const { return efx_; }

    // The AL source name playing this source's main clip, or of one of its one-shots (by
    // AudioVoice::id); 0 when there is none. For tests and diagnostics.
    unsigned sourceOf(const AudioSource& source) const;
    unsigned sourceOfOneShot(const AudioSource& source, uint64_t voiceId) const;
    // AL sources made so far (busy and idle) and buffers held.
    size_t pooledSourceCount() const { return pool_.size(); }
    size_t bufferCount() const { return buffers_.size(); }

    // EFX low-pass gain for an AudioLowPassFilter. EFX's low-pass is a high shelf whose gain
    // (AL_LOWPASS_GAINHF) applies from about 5 kHz up, so the filter is matched there: gainHF is
    // the magnitude of a two-pole low-pass with this cutoff (Hz) and resonance Q at 5 kHz,
    // |H| = 1 / sqrt((1 - r²)² + (r / Q)²) with r = 5000 / cutoff, clamped to 0..1. A cutoff at
    // or above 5 kHz leaves the sound as it is; 1 kHz gives about -28 dB, 500 Hz about -40 dB.
    static float LowPassGainHF(float cutoffHz, float resonanceQ);

private:
    struct Pooled {
        unsigned source = 0;
        unsigned filter = 0;        // EFX filter object, 0 until first needed
        float filterGainHF = 1.0f;  // as attached now; 1 = no filter
        bool busy = false;
    };
    struct Buffer {
        const AudioClip* key = nullptr;
        std::weak_ptr<AudioClip> clip;
        uint64_t version = 0;
        bool reversed = false;
        unsigned name = 0;
        bool retired = false;  // replaced by a newer upload; deleted once no voice plays it
    };
    struct Voice {
        const AudioSource* owner = nullptr;
        uint64_t oneShotId = 0;  // 0 for the main clip
        size_t pooled = 0;       // index into pool_
        unsigned buffer = 0;
        const AudioClip* clipKey = nullptr;
        std::weak_ptr<AudioClip> clip;
        uint64_t clipVersion = 0;
        uint64_t playId = 0;
        bool reversed = false;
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

    OpenALBackend(void* device, void* context);
    void LoadEfx();
    void Sync(const AudioSource& owner, uint64_t oneShotId, const VoiceState& state);
    Voice* Find(const AudioSource& owner, uint64_t oneShotId);
    const Voice* Find(const AudioSource& owner, uint64_t oneShotId) const;
    bool Start(Voice& v, const VoiceState& state);
    void Release(Voice& v);
    long AcquireSource();
    // The live buffer of this clip and direction, 0 when none.
    unsigned UploadedBuffer(const AudioClip& clip, bool reversed) const;
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip, bool reversed);
    void ApplyFilter(Pooled& p, float gainHF);
    void CollectBuffers();

    void* device_;
    void* context_;
    std::string deviceName_;
    bool efx_ = false;
    bool poolFullLogged_ = false;
    std::vector<Pooled> pool_;
    std::vector<Voice> voices_;
    std::vector<Buffer> buffers_;
};

// Puts an OpenAL backend on the current runtime's AudioSystem. False, with one log line, when
// no device opens or ALSOFT_DRIVERS is "null"; the null backend then keeps the data model
// running silently. Only the windowed program calls it; headless runs and tests keep the null
// backend.
bool InstallOpenALBackend();

}  // namespace engine
