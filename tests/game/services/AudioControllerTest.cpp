/*
 * Checks the music cross-fade, the race play list, the volume switches and the low-pass filters of
 * AudioController in a simulated world. The fixture builds a controller with two music sources and
 * a click source, wakes it, and the tests then advance simulated time and read back volumes, clip
 * names and play states. The switches are followed through three places that must agree: the
 * controller's own answer, the mixer parameter and the stored preference. In the mixer, 0 dB
 * stands for on and -80 dB for off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/services/AudioController.h"
#include "game/frontend/PlayButtonSound.h"

namespace {

// The length is given in samples, so 0.1 seconds becomes 800 samples of one channel. Short clips
// let the play list tests pass several clip ends quickly.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    constexpr int kRate = 8000;
    return engine::AudioClip::Create(name, static_cast<int>(seconds * kRate), 1, kRate);
}

// Starts at 1.0, which is neither the on level 0 nor the off level -80, so a parameter that could
// not be read does not pass as a valid level in the caller. EXPECT is used because ASSERT cannot
// return from a function with a result.
float Level(const char* parameter) {
    float db = 1.0f;
    EXPECT_TRUE(engine::AudioMixer::Default()->GetFloat(parameter, db)) << parameter;
    return db;
}

class AudioControllerTest : public ::testing::Test {
protected:
    engine::testing::World world;

    // Automatic play is off so that playback comes from the controller under test. The filter sits
    // on the same object as the source, and the fixture does not hand it over: the controller has
    // to find it there. The _own suffix tells the source's first clip from those of the play list.
    engine::AudioSource* MusicSource(engine::Transform& parent, const std::string& name, float clipSeconds) {
        auto& go = engine::GameObject::Create(name, &parent);
        auto& source = go.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = Clip(name + "_own", clipSeconds);
        go.AddComponent<engine::AudioLowPassFilter>();
        return &source;
    }

    // Assembled inactive, as a scene template is, then woken.
    AudioController& Make(float musicClipSeconds = 30.0f) {
        auto& go = engine::GameObject::Create("Audio");
        // Has to come before AddComponent: on an active object the controller would wake at once,
        // with its sources, volumes and clips still unset.
        go.SetActive(false);
        auto& controller = go.AddComponent<AudioController>();
        controller.menuBGM = MusicSource(go.transform(), "menu", 30.0f);
        controller.gameBGM = MusicSource(go.transform(), "game", musicClipSeconds);
        auto& click = engine::GameObject::Create("click", &go.transform()).AddComponent<engine::AudioSource>();
        click.playOnAwake = false;
        click.clip = Clip("click", 0.2f);
        controller.buttonSound = &click;
        controller.menuVolume = 0.8f;
        controller.gameVolume = 0.6f;
        controller.transitionDuration = 1.0f;
        controller.gameMusicClips = {Clip("A", musicClipSeconds), Clip("B", musicClipSeconds),
                                     Clip("C", musicClipSeconds)};
        go.SetActive(true);
        world.RunFrames(1);
        return controller;
    }
};

TEST_F(AudioControllerTest, WakesSilentWithBothMusicSourcesHeldReady) {
    AudioController& audio = Make();
    EXPECT_EQ(AudioController::Instance(), &audio);
    for (engine::AudioSource* source : {audio.menuBGM.get(), audio.gameBGM.get()}) {
        EXPECT_FLOAT_EQ(source->volume(), 0.0f);
        EXPECT_TRUE(source->isPaused());
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_FALSE(audio.playingGameBGM);
    ASSERT_TRUE(audio.menuFilter);
    EXPECT_EQ(&audio.menuFilter->gameObject(), &audio.menuBGM->gameObject());
}

TEST_F(AudioControllerTest, CrossFadesToTheRaceAndBackOverItsDuration) {
    AudioController& audio = Make();
    audio.StartTransitionToGame();
    EXPECT_TRUE(audio.playingGameBGM);
    EXPECT_TRUE(audio.gameBGM->isPlaying());
    world.RunSeconds(0.5);
    // Halfway through the 1 second fade each volume is a linear share of its maximum: menu 0.8 *
    // 0.5 = 0.4, race 0.6 * 0.5 = 0.3. The tolerance covers the frame step.
    EXPECT_NEAR(audio.menuBGM->volume(), 0.4f, 0.02f);
    EXPECT_NEAR(audio.gameBGM->volume(), 0.3f, 0.02f);
    world.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(audio.menuBGM->volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.gameBGM->volume(), 0.6f);
    EXPECT_TRUE(audio.menuBGM->isPaused());
    EXPECT_TRUE(audio.gameBGM->isPlaying());

    audio.StartTransitionToMenu();
    EXPECT_TRUE(audio.menuBGM->isPlaying());
    world.RunSeconds(0.25);
    // A quarter of the way back: menu 0.8 * 0.25 = 0.2, race 0.6 * 0.75 = 0.45.
    EXPECT_NEAR(audio.menuBGM->volume(), 0.2f, 0.02f);
    EXPECT_NEAR(audio.gameBGM->volume(), 0.45f, 0.02f);
    world.RunSeconds(0.85);
    EXPECT_FLOAT_EQ(audio.menuBGM->volume(), 0.8f);
    EXPECT_FLOAT_EQ(audio.gameBGM->volume(), 0.0f);
    EXPECT_TRUE(audio.gameBGM->isPaused());
    EXPECT_FALSE(audio.playingGameBGM);
}

TEST_F(AudioControllerTest, CrossFadeRunsInGameTime) {
    AudioController& audio = Make();
    engine::Time::SetTimeScale(0.5f);
    audio.StartTransitionToGame();
    world.RunSeconds(1.2);  // 0.6 s of game time
    // At 0.6 of the fade the race is at 0.6 * 0.6 = 0.36 and the menu at 0.8 * 0.4 = 0.32. A fade
    // in real time would already be finished after 1.2 seconds.
    EXPECT_NEAR(audio.gameBGM->volume(), 0.36f, 0.02f);
    EXPECT_NEAR(audio.menuBGM->volume(), 0.32f, 0.02f);
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(audio.gameBGM->volume(), 0.6f);
    EXPECT_FLOAT_EQ(audio.menuBGM->volume(), 0.0f);
}

TEST_F(AudioControllerTest, RacePlayListPlaysTheSourceClipThenTheListFromItsSecondEntry) {
    AudioController& audio = Make(0.1f);
    audio.transitionDuration = 0.05f;
    audio.StartTransitionToGame();
    std::vector<std::string> heard{audio.gameBGM->clip->name()};
    ASSERT_TRUE(world.RunUntil(
        [&] {
            const std::string& name = audio.gameBGM->clip->name();
            // Polled each step and recorded on a change of name, so a clip that followed itself
            // would go unnoticed; the clips therefore have different names.
            if (name != heard.back()) heard.push_back(name);
            return heard.size() >= 6;
        },
        5.0));
    // The source's own clip stands in for entry 0 on the first round, so A is first heard after
    // the list wraps from C.
    EXPECT_EQ(heard, (std::vector<std::string>{"game_own", "B", "C", "A", "B", "C"}));
}

TEST_F(AudioControllerTest, PausedRaceMusicHoldsItsPlaceAndThePlayList) {
    AudioController& audio = Make(0.5f);
    audio.transitionDuration = 0.05f;
    audio.StartTransitionToGame();
    world.RunSeconds(0.2);
    audio.PauseGameMusic();
    const float at = audio.gameBGM->time();
    EXPECT_GT(at, 0.1f);
    world.RunSeconds(1.0);  // longer than the clip: a paused source must not advance the list
    EXPECT_EQ(audio.gameBGM->clip->name(), "game_own");
    EXPECT_FLOAT_EQ(audio.gameBGM->time(), at);

    audio.ResumeGameMusic();
    EXPECT_TRUE(audio.playingGameBGM);
    EXPECT_TRUE(audio.gameBGM->isPlaying());
    EXPECT_FLOAT_EQ(audio.gameBGM->time(), at);
    // About 0.2 seconds were played before the pause, so 0.4 more passes the end of the 0.5 second
    // clip and the list moves on to B.
    world.RunSeconds(0.4);
    EXPECT_EQ(audio.gameBGM->clip->name(), "B");

    audio.PauseMusic();
    EXPECT_FALSE(audio.playingGameBGM);
    EXPECT_FALSE(audio.gameBGM->isPlaying());
    EXPECT_FALSE(audio.menuBGM->isPlaying());
}

TEST_F(AudioControllerTest, SwitchesSetTheMixerAndPersistAtOnce) {
    AudioController& audio = Make();
    // Each key names both the mixer parameter and the stored preference, so one table row can
    // check the two together with its switch and query method.
    struct Case {
        const char* key;
        void (AudioController::*toggle)();
        bool (AudioController::*active)() const;
    };
    for (const Case& c : {Case{"MusicVolume", &AudioController::ToggleMusicAudio, &AudioController::IsMusicActive},
                          Case{"EffectsVolume", &AudioController::ToggleEffectsAudio,
                               &AudioController::AreEffectsActive}}) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE((audio.*c.active)());
        (audio.*c.toggle)();
        EXPECT_FALSE((audio.*c.active)());
        EXPECT_FLOAT_EQ(Level(c.key), -80.0f);
        // The fallback 5.0 is not a level the switches use, so a value that was not stored fails
        // the comparison.
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(c.key, 5.0f), -80.0f);
        (audio.*c.toggle)();
        EXPECT_TRUE((audio.*c.active)());
        EXPECT_FLOAT_EQ(Level(c.key), 0.0f);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(c.key, 5.0f), 0.0f);
    }
    // The switches act on what is heard: music through "Music", the click through "Effects".
    audio.StartTransitionToGame();
    world.RunSeconds(1.1);
    ASSERT_GT(audio.gameBGM->outputVolume(), 0.5f);
    audio.ToggleMusicAudio();
    EXPECT_FLOAT_EQ(audio.gameBGM->outputVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.menuBGM->outputVolume(), 0.0f);
    // The click is not playing here, so outputVolume reflects the volume settings and the mixer,
    // not whether sound is running. Neither does the fixture assign a mixer group; the routing is
    // part of what is tested.
    EXPECT_GT(audio.buttonSound->outputVolume(), 0.0f);
    audio.ToggleEffectsAudio();
    EXPECT_FLOAT_EQ(audio.buttonSound->outputVolume(), 0.0f);
    audio.ToggleEffectsAudio();
    EXPECT_TRUE(std::filesystem::exists(engine::PlayerPrefs::filePath()));
    EXPECT_FLOAT_EQ(Level("EffectsVolume"), 0.0f);  // the other switch untouched
}

TEST_F(AudioControllerTest, StartsFromTheStoredSwitchesWithMasterAlwaysOn) {
    // These values must be in place before Make, because the controller reads them as it wakes.
    // The stored music level is kept, the stored master level is overridden with 0, and the -30
    // set directly in the mixer gives way to 0 because no effects level was stored.
    engine::PlayerPrefs::SetFloat("MusicVolume", -80.0f);
    engine::PlayerPrefs::SetFloat("MasterVolume", -80.0f);
    engine::AudioMixer::Default()->SetFloat("EffectsVolume", -30.0f);
    AudioController& audio = Make();
    EXPECT_FALSE(audio.IsMusicActive());
    EXPECT_TRUE(audio.AreEffectsActive());
    EXPECT_FLOAT_EQ(Level("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Level("EffectsVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Level("MasterVolume"), 0.0f);
    audio.ToggleMusicAudio();  // off → on
    EXPECT_TRUE(audio.IsMusicActive());
}

TEST_F(AudioControllerTest, GameAudioSwitchSilencesRaceSoundsOnly) {
    AudioController& audio = Make();
    auto mixer = engine::AudioMixer::Default();
    auto& engineSound = engine::GameObject::Create("engine").AddComponent<engine::AudioSource>();
    engineSound.outputAudioMixerGroup = mixer->FindGroup("GameAudio");
    ASSERT_TRUE(engineSound.outputAudioMixerGroup);
    audio.SetGameAudio(false);
    EXPECT_FLOAT_EQ(Level("GameAudioVolume"), -80.0f);
    EXPECT_FLOAT_EQ(engineSound.outputVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Level("EffectsVolume"), 0.0f);
    audio.SetGameAudio(true);
    EXPECT_FLOAT_EQ(Level("GameAudioVolume"), 0.0f);
    EXPECT_GT(engineSound.outputVolume(), 0.0f);
}

TEST_F(AudioControllerTest, FiltersSwitchIndependently) {
    AudioController& audio = Make();
    audio.SetMenuFilterEnabled(false);
    audio.SetGameFilterEnabled(true);
    EXPECT_FALSE(audio.menuFilter->active());
    EXPECT_TRUE(audio.gameFilter->active());
    audio.SetMenuFilterEnabled(true);
    audio.SetGameFilterEnabled(false);
    EXPECT_TRUE(audio.menuFilter->active());
    EXPECT_FALSE(audio.gameFilter->active());
}

TEST_F(AudioControllerTest, ASecondControllerRemovesItselfAndTheFirstStays) {
    AudioController& first = Make();
    auto& other = engine::GameObject::Create("Audio2");
    // The reference has to notice destruction: it turns false once the object is gone, where a
    // plain pointer would dangle. The frames that follow give the removal time to take effect.
    engine::Ref<AudioController> second = &other.AddComponent<AudioController>();
    world.RunFrames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioController::Instance(), &first);
}

TEST_F(AudioControllerTest, ButtonComponentPlaysTheClickOnlyWithAController) {
    // The same button is used before and after the controller exists, so it must look the
    // controller up on each Play; a result remembered from the first call would leave it silent.
    auto& button = engine::GameObject::Create("button").AddComponent<PlayButtonSound>();
    button.Play();  // no controller yet: nothing to do, nothing to crash
    AudioController& audio = Make();
    EXPECT_FALSE(audio.buttonSound->isPlaying());
    button.Play();
    EXPECT_TRUE(audio.buttonSound->isPlaying());
}

}  // namespace
