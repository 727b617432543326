// Plays clips on an object. The data model owns playback: the position advances with real
// time × pitch every frame (AudioSystem, after LateUpdate), a clip that is not looping stops at
// its end and a looping one wraps, so headless runs and tests see sounds end as players hear
// them. Audio runs in real time: the game's time scale does not slow it; AudioListener's pause
// holds every source whose ignoreListenerPause is false.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// A one-shot sound playing on a source, alongside its main clip.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;     // seconds into the clip
    float volumeScale = 1;
    uint64_t id = 0;         // new for each one-shot, for the backend
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;                 // keeps playing, silently
    bool playOnAwake = true;           // plays the clip whenever the component is enabled
    bool ignoreListenerPause = false;  // plays on while AudioListener is paused (menu sounds)
    bool ignoreListenerVolume = false;
    int priority = 128;                // 0 = most important
    float minDistance = 1.0f, maxDistance = 500.0f;  // 3D roll-off, world units
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // null: straight to the output

    float volume() const { return volume_; }
    void SetVolume(float v);        // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);         // clamped to -3..3; negative plays backwards
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b);  // 0 = 2D, 1 = fully 3D
    float panStereo() const { return panStereo_; }
    void SetPanStereo(float p);     // -1 left .. 1 right

    // Playback position of the main clip in seconds.
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);    // clamped to the clip
    int timeSamples() const;
    void SetTimeSamples(int samples);

    // Playing: restarts from the beginning. Paused: resumes. Stopped: starts at time().
    void Play();
    // Plays `clip` once on top of whatever plays, at volume × volumeScale; it follows the
    // source's pitch, pause and stop.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void Pause();    // holds the position (no effect when nothing plays)
    void UnPause();  // resumes a pause (no effect otherwise)
    void Stop();     // stops the clip and the one-shots; time() goes back to 0

    // The main clip or a one-shot plays and is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Gain the backend applies: volume, mute, mixer chain and listener volume together.
    float outputVolume() const;
    // Bumped by every Play that starts the main clip anew, so the backend restarts its voice.
    uint64_t playId() const { return playId_; }
    bool mainClipActive() const { return mainActive_; }
    const std::vector<AudioVoice>& oneShots() const { return oneShots_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    void Advance(float dt, bool listenerPaused);
    bool CanPlay();

    float volume_ = 1.0f, pitch_ = 1.0f, spatialBlend_ = 0.0f, panStereo_ = 0.0f;
    double position_ = 0;
    bool mainActive_ = false, paused_ = false;
    uint64_t playId_ = 0;
    std::vector<AudioVoice> oneShots_;
};

}  // namespace engine
