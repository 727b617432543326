/*
 * Keeps one controller alive across scenes and runs its music. Awake registers the instance and
 * leaves both music sources paused at zero volume, so a transition only has to unpause and fade
 * them. Start restores the stored levels and launches the play list coroutine, which waits until
 * playingGameBGM is set. The transitions, the pause calls and the play list share that flag: it
 * tells a clip that has ended from one that was paused on purpose.
 */
#include "game/services/AudioController.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
engine::Ref<AudioController>& InstanceRef() {
    static engine::Ref<AudioController> instance;  // empties itself when the object goes
    return instance;
}

// Sources the scene left unrouted go to the group the switches control.
void Route(engine::AudioSource* source, engine::AudioMixer& mixer, std::string_view group) {
    if (source && !source->outputAudioMixerGroup) source->outputAudioMixerGroup = mixer.FindGroup(group);
}

// Playing and pausing at once puts the source into the paused state, from which UnPause can later
// resume it. The volume is zeroed first so that nothing is heard.
void HoldReady(engine::AudioSource* source) {
    if (!source) return;
    source->SetVolume(0.0f);
    source->Play();
    source->Pause();
}
}  // namespace

AudioController* AudioController::Instance() { return InstanceRef().get(); }

engine::AudioMixer& AudioController::Mixer() {
    if (!audioMixer) audioMixer = engine::AudioMixer::Default();
    return *audioMixer;
}

void AudioController::Awake() {
    if (AudioController* existing = Instance(); existing && existing != this) {
        // The flag makes Start return early should it still run on this object, so a duplicate
        // neither touches the mixer nor starts a second play list.
        duplicate_ = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    InstanceRef().Reset(this);
    engine::GameObject& root = transform().root().gameObject();
    engine::DontDestroyOnLoad(root);
    Route(menuBGM.get(), Mixer(), "Music");
    Route(gameBGM.get(), Mixer(), "Music");
    Route(buttonSound.get(), Mixer(), "Effects");
    HoldReady(menuBGM.get());
    HoldReady(gameBGM.get());
    // A filter assigned beforehand is kept; otherwise the one on the music source's own object is
    // used, if there is one.
    if (!menuFilter && menuBGM) menuFilter = menuBGM->GetComponent<engine::AudioLowPassFilter>();
    if (!gameFilter && gameBGM) gameFilter = gameBGM->GetComponent<engine::AudioLowPassFilter>();
    playingGameBGM = false;
}

void AudioController::Start() {
    if (duplicate_) return;
    effectsVolume = engine::PlayerPrefs::GetFloat("EffectsVolume", kOnDecibels);
    musicVolume = engine::PlayerPrefs::GetFloat("MusicVolume", kOnDecibels);
    masterVolume = engine::PlayerPrefs::GetFloat("MasterVolume", kOnDecibels);
    Mixer().SetFloat("EffectsVolume", effectsVolume);
    Mixer().SetFloat("MusicVolume", musicVolume);
    Mixer().SetFloat("MasterVolume", kOnDecibels);
    StartCoroutine(PlayList());
}

void AudioController::OnDestroy() {
    // A duplicate is destroyed too, and it must not clear the reference to the controller that
    // stays.
    if (InstanceRef().get() == this) InstanceRef().Reset();
}

void AudioController::Toggle(float& level, const char* key) {
    // Any level other than exactly 0 dB counts as off, so a stored -20 switches to 0 and the next
    // toggle to -80. The exact comparison works because the toggles assign only these two
    // constants.
    level = level == kOnDecibels ? kOffDecibels : kOnDecibels;
    Mixer().SetFloat(key, level);
    engine::PlayerPrefs::SetFloat(key, level);
    engine::PlayerPrefs::Save();
}

void AudioController::ToggleMusicAudio() { Toggle(musicVolume, "MusicVolume"); }

void AudioController::ToggleEffectsAudio() { Toggle(effectsVolume, "EffectsVolume"); }

void AudioController::StartTransitionToMenu() {
    // playingGameBGM stays set until the fade has finished, so the play list can still start
    // another clip while the race music is fading out.
    if (menuBGM) menuBGM->UnPause();
    // Two fades running together would both set the volumes every frame, so the old one is stopped
    // first.
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(false));
}

void AudioController::StartTransitionToGame() {
    // By the play list's next check the source is playing again, so a resumed clip is not taken
    // for a finished one and skipped.
    if (gameBGM) gameBGM->UnPause();
    playingGameBGM = true;
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(true));
}

engine::Coroutine AudioController::Fade(bool towardsGame) {
    float t = 0.0f;
    while (t < transitionDuration) {
        const float f = t / transitionDuration;
        // This is the share of the race music in either direction. A quarter of the way towards
        // the game, with menuVolume 0.8, the menu plays at 0.8 × 0.75 = 0.6 and the race music at
        // a quarter of gameVolume.
        const float towards = towardsGame ? f : 1.0f - f;
        if (menuBGM) menuBGM->SetVolume(menuVolume * (1.0f - towards));
        if (gameBGM) gameBGM->SetVolume(gameVolume * towards);
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    // The loop ends without reaching a share of exactly 1, so the final volumes are set here. A
    // duration of zero skips the loop and lands here at once. The silent source is paused rather
    // than stopped, ready for the next UnPause.
    if (towardsGame) {
        if (menuBGM) {
            menuBGM->SetVolume(0.0f);
            menuBGM->Pause();
        }
        if (gameBGM) gameBGM->SetVolume(gameVolume);
    } else {
        if (menuBGM) menuBGM->SetVolume(menuVolume);
        if (gameBGM) {
            gameBGM->SetVolume(0.0f);
            gameBGM->Pause();
        }
        playingGameBGM = false;
    }
    // Clears the handle of the fade that has just ended, so the next transition has nothing to
    // stop.
    fade_ = {};
}

// Advances when the race music should be playing but its source has stopped, which is why that
// source must not loop. The index moves before a clip is started, so with three clips the order is
// 1, 2, 0, and the clip already on the source comes first. A single clip repeats, as (0 + 1) % 1
// is 0. With an empty list the coroutine ends at once.
engine::Coroutine AudioController::PlayList() {
    playListIndex_ = 0;
    while (!gameMusicClips.empty()) {
        co_await engine::WaitUntil([this] { return playingGameBGM && gameBGM && !gameBGM->isPlaying(); });
        playListIndex_ = (playListIndex_ + 1) % static_cast<int>(gameMusicClips.size());
        gameBGM->clip = gameMusicClips[static_cast<size_t>(playListIndex_)];
        gameBGM->Play();
    }
}

void AudioController::PauseMusic() {
    // Clearing the flag holds the play list; otherwise it would take the paused source for a
    // finished clip and start the next one.
    playingGameBGM = false;
    if (menuBGM) menuBGM->Pause();
    if (gameBGM) gameBGM->Pause();
}

void AudioController::PauseGameMusic() {
    playingGameBGM = false;
    if (gameBGM) gameBGM->Pause();
}

void AudioController::ResumeGameMusic() {
    playingGameBGM = true;
    if (gameBGM && !gameBGM->isPlaying()) gameBGM->Play();  // resumes a pause
}

void AudioController::SetMenuFilterEnabled(bool enabled) {
    if (menuFilter) menuFilter->SetEnabled(enabled);
}

void AudioController::SetGameFilterEnabled(bool enabled) {
    if (gameFilter) gameFilter->SetEnabled(enabled);
}

void AudioController::SetGameAudio(bool enabled) {
    Mixer().SetFloat("GameAudioVolume", enabled ? kOnDecibels : kOffDecibels);
}

void AudioController::PlayButtonSound() {
    if (buttonSound) buttonSound->Play();
}
