/*
 * Keeps the playback state of a source: a position in seconds for the main clip and a list of
 * one-shot voices with positions of their own. Play and PlayOneShot start voices and register the
 * source with AudioSystem, which calls Advance each frame while a voice is left. One paused flag
 * holds both kinds. Nothing here touches a sound device; a backend reads the state through the
 * getters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
void AudioSource::SetPitch(float p) { pitch_ = std::clamp(p, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float b) { spatialBlend_ = std::clamp(b, 0.0f, 1.0f); }
void AudioSource::SetPanStereo(float p) { panStereo_ = std::clamp(p, -1.0f, 1.0f); }

void AudioSource::SetTime(float seconds) {
    const double len = clip ? clip->length() : 0.0;
    position_ = std::clamp(static_cast<double>(seconds), 0.0, len);
}

int AudioSource::timeSamples() const {
    return clip ? static_cast<int>(position_ * clip->frequency()) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip) return;
    SetTime(static_cast<float>(static_cast<double>(samples) / clip->frequency()));
}

bool AudioSource::CanPlay() {
    if (enabled() && gameObject().activeInHierarchy()) return true;
    Debug::LogWarningFormat("Can not play a disabled audio source ({})", gameObject().name);
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    // Resuming leaves playId_ alone, so a backend keeps the voice it has instead of starting a new
    // one.
    if (mainActive_ && paused_) {
        paused_ = false;
        return;
    }
    if (mainActive_) position_ = 0;
    // Backwards playback of a stopped source starts from the end.
    if (pitch_ < 0 && position_ <= 0) position_ = clip->length();
    mainActive_ = true;
    paused_ = false;
    ++playId_;
    AudioSystem::Get().Register(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot was called with a null audio clip");
        return;
    }
    if (!CanPlay()) return;
    AudioVoice v;
    // The length must be read before the next line moves oneShot away.
    v.position = pitch_ < 0 ? oneShot->length() : 0.0;
    v.clip = std::move(oneShot);
    v.volumeScale = std::max(0.0f, volumeScale);
    v.id = AudioSystem::Get().NextVoiceId();
    oneShots_.push_back(std::move(v));
    AudioSystem::Get().Register(*this);
}

void AudioSource::Pause() {
    if (mainActive_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
    mainActive_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return !paused_ && (mainActive_ || !oneShots_.empty()); }

float AudioSource::outputVolume() const {
    if (mute) return 0.0f;
    float gain = volume_ * AudioMixer::effectiveVolume(outputAudioMixerGroup.get());
    if (!ignoreListenerVolume) gain *= AudioSystem::Get().listenerVolume;
    return gain;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float dt, bool listenerPaused) {
    if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
    // Clip seconds to move, negative when playing backwards: 0.02 s at pitch -1.5 gives -0.03.
    const double step = static_cast<double>(dt) * pitch_;

    if (mainActive_) {
        const double len = clip ? clip->length() : 0.0;
        if (len <= 0) {
            mainActive_ = false;
            position_ = 0;
        } else {
            position_ += step;
            if (position_ >= len || position_ < 0) {
                if (loop) {
                    // fmod keeps the sign of the position, hence the second step. In a 2 s clip,
                    // 2.5 wraps to 0.5, while -0.5 stays -0.5 and becomes 1.5 once the length is
                    // added.
                    position_ = std::fmod(position_, len);
                    if (position_ < 0) position_ += len;
                } else {
                    mainActive_ = false;
                    position_ = 0;
                }
            }
        }
    }

    // The loop flag does not reach one-shots: each is dropped in the frame it leaves its clip at
    // either end.
    std::erase_if(oneShots_, [step](AudioVoice& v) {
        v.position += step;
        return v.position >= v.clip->length() || v.position < 0;
    });
}

}  // namespace engine
