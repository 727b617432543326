/*
 * Drives one bike's sound sources from two sides. Each physics step sets pitch and volume from the
 * bike's speed once its engine runs, or from the tachometer before that, while the observers'
 * pause and start events pause, resume or switch the loops. Awake subscribes to those events and
 * OnDestroy must undo it. Any source may be absent, so each use tests for null first.
 */
#include "game/bike/BikeAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Delegate.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeController.h"
#include "game/bike/Tachometer.h"

namespace {
// Subscribing and unsubscribing both build their delegate here, so the removal names the same
// method and object as the addition.
auto PauseHandler(BikeAudio* audio) { return engine::Delegate<void(bool)>::Bind<&BikeAudio::Mute>(audio); }
auto StartHandler(BikeAudio* audio) { return engine::Delegate<void()>::Bind<&BikeAudio::OnRaceStart>(audio); }

// Resumes a paused loop, or starts one the scene left stopped.
void Sound(engine::AudioSource& source) {
    // A loop already playing is left alone, which lets ApplyTachometer call this on every step
    // without restarting the clip.
    if (source.isPaused())
        source.UnPause();
    else if (!source.isPlaying())
        source.Play();
}
}  // namespace

void BikeAudio::Awake() {
    // Race sounds left unrouted go to GameAudio, which the finish and the effects switch silence.
    const auto gameAudio = engine::AudioMixer::Default()->FindGroup("GameAudio");
    for (engine::AudioSource* source : {prepareAudioSource.get(), engineLoopAudioSource.get(),
                                        boostStartAudioSource.get(), outsideTrackAudioSource.get()})
        if (source && !source->outputAudioMixerGroup) source->outputAudioMixerGroup = gameAudio;
    GameObservers::OnGamePaused() += PauseHandler(this);
    GameObservers::OnRaceStart() += StartHandler(this);
    // Starts at a random point of the clip, so bikes sharing it need not sound in step.
    if (engineLoopAudioSource && engineLoopAudioSource->clip)
        engineLoopAudioSource->SetTime(engine::Random::Range(0.0f, engineLoopAudioSource->clip->length()));
    // Only the lower ends rise, so the difference between bikes fades towards top speed. A range
    // that lifts a minimum above its maximum would make the sound fall with speed.
    if (randomizePitchAndVolume) {
        pitchMinMax.x += engine::Random::Range(0.0f, randomizationRange);
        volumeMinMax.x += engine::Random::Range(0.0f, randomizationRange);
    }
}

void BikeAudio::OnDestroy() {
    GameObservers::OnGamePaused() -= PauseHandler(this);
    GameObservers::OnRaceStart() -= StartHandler(this);
}

void BikeAudio::SetTachometer(Tachometer* value) { tachometer = value; }

void BikeAudio::PlayBoostAudio() {
    if (boostStartAudioSource) boostStartAudioSource->Play();
}

void BikeAudio::FixedUpdate() {
    if (!bike) return;
    if (bike->EngineRunning())
        ApplyRunningEngine();
    else if (tachometer)
        ApplyTachometer();
}

void BikeAudio::ApplyRunningEngine() {
    const float top = bike->MaximumVel();
    // A top speed of 0 counts as full speed and avoids the division. With the default ranges, 15
    // of 30 gives 0.5, the infield halves it to 0.25, and the pitch becomes 0.875 and the volume
    // 0.475.
    float x = top > 0.0f ? bike->Velocity().magnitude() / top : 1.0f;
    if (isOffroad) x *= offroadMultiplier;
    const float pitch = engine::Mathf::Lerp(pitchMinMax.x, pitchMinMax.y, x);
    const float volume = engine::Mathf::Lerp(volumeMinMax.x, volumeMinMax.y, x);
    for (engine::AudioSource* source : {engineLoopAudioSource.get(), outsideTrackAudioSource.get()}) {
        if (!source) continue;
        source->SetPitch(pitch);
        source->SetVolume(volume);
    }
}

// Needs a tachometer, which FixedUpdate has checked. Idle and loop take turns: one is paused
// whenever the other sounds. Halfway up, the default pitch is 1.25; the volume is not touched
// here.
void BikeAudio::ApplyTachometer() {
    const float progress = tachometer->TachometerProgress();
    if (progress > 0.0f) {
        if (prepareAudioSource) prepareAudioSource->Pause();
        if (engineLoopAudioSource) {
            Sound(*engineLoopAudioSource);
            engineLoopAudioSource->SetPitch(engine::Mathf::Lerp(startPreparePitch, pitchMinMax.y, progress));
        }
    } else {
        if (prepareAudioSource) Sound(*prepareAudioSource);
        if (engineLoopAudioSource) engineLoopAudioSource->Pause();
    }
}

void BikeAudio::OnRaceStart() {
    if (prepareAudioSource) prepareAudioSource->Stop();
    // The loop may still be paused, or never started, if the tachometer stayed at 0.
    if (engineLoopAudioSource) Sound(*engineLoopAudioSource);
}

void BikeAudio::Mute(bool paused) {
    for (engine::AudioSource* source :
         {prepareAudioSource.get(), engineLoopAudioSource.get(), outsideTrackAudioSource.get()}) {
        if (!source) continue;
        if (paused)
            source->Pause();
        else
            source->UnPause();
    }
}

// Switches the sound only; the infield scaling of the speed fraction is set separately through
// SetOffroadAudio.
void BikeAudio::OnOutsideTrack() {
    if (outsideTrackAudioSource) outsideTrackAudioSource->Play();
}

void BikeAudio::OnBackOnTrack() {
    if (outsideTrackAudioSource) outsideTrackAudioSource->Stop();
}
