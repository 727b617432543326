// The one long-lived audio owner: menu and race music that cross-fade into each other, the race
// music play list, the click sound, the low-pass filters that muffle the music (loading screen,
// some panels) and the music and effects switches, kept in PlayerPrefs in decibels (0 on,
// -80 off) under "MusicVolume" and "EffectsVolume".
//
// Wire it like a template: create the object inactive, set the sources, clips and volumes, then
// activate it. Both music sources should loop = false for the race play list to advance (the
// menu source may loop); each carries an AudioLowPassFilter on its object. Music sources left
// without a mixer group go to "Music", the click to "Effects".
#pragma once
#include <memory>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class AudioController : public engine::Behaviour {
public:
    static constexpr float kOnDecibels = 0.0f;
    static constexpr float kOffDecibels = -80.0f;

    // The live controller, or nullptr.
    static AudioController* Instance();

    std::shared_ptr<engine::AudioMixer> audioMixer;  // AudioMixer::Default() when left empty
    engine::Ref<engine::AudioSource> menuBGM;
    engine::Ref<engine::AudioSource> gameBGM;
    engine::Ref<engine::AudioSource> buttonSound;
    float menuVolume = 1.0f;          // full volume of each music source, 0..1
    float gameVolume = 1.0f;
    float transitionDuration = 1.0f;  // seconds of game time per cross-fade
    std::vector<std::shared_ptr<engine::AudioClip>> gameMusicClips;  // race play list, not empty
    float effectsVolume = kOnDecibels;
    float musicVolume = kOnDecibels;
    float masterVolume = kOnDecibels;
    bool playingGameBGM = false;  // the race music should keep playing
    engine::Ref<engine::AudioLowPassFilter> menuFilter;
    engine::Ref<engine::AudioLowPassFilter> gameFilter;

    bool IsMusicActive() const { return musicVolume == kOnDecibels; }
    bool AreEffectsActive() const { return effectsVolume == kOnDecibels; }
    // Flip the switch, set the mixer level and store it at once.
    void ToggleMusicAudio();
    void ToggleEffectsAudio();
    // Cross-fade over transitionDuration; a new fade replaces one under way.
    void StartTransitionToMenu();
    void StartTransitionToGame();
    // Both sources paused, the play list held (race end, disqualification).
    void PauseMusic();
    // The pause panel.
    void PauseGameMusic();
    void ResumeGameMusic();
    void SetMenuFilterEnabled(bool enabled);
    void SetGameFilterEnabled(bool enabled);
    // Race sounds ("GameAudioVolume") on at 0 dB or off at -80 dB.
    void SetGameAudio(bool enabled);
    void PlayButtonSound();

    // Index into gameMusicClips of the clip last started by the play list.
    int playListIndex() const { return playListIndex_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioMixer& Mixer();
    void Toggle(float& level, const char* key);
    engine::Coroutine Fade(bool towardsGame);
    engine::Coroutine PlayList();

    bool duplicate_ = false;
    int playListIndex_ = 0;
    engine::CoroutineHandle fade_;
};
