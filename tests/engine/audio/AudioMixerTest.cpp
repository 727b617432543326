/*
 * Checks how volume is worked out, from decibel levels set by name on the default mixer, through
 * the chain of groups, to the final output of a source. Levels are set in decibels but combine as
 * linear gains that multiply. Tests that touch the default mixer create a world first, and its
 * levels last only as long as that world.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::World;

TEST(AudioMixerTest, DecibelsMapToLinearGain) {
    struct Case {
        float db, linear;
    };
    // Gain is 10^(dB/20), so -6.0206 dB gives 0.5 and 20 dB gives 10. From -80 dB down the result
    // is taken as exact silence.
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {20.0f, 10.0f},
                          {-80.0f, 0.0f}, {-120.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.db), c.linear, 1e-4f) << c.db << " dB";
    }
    EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f);
    // Zero gain has no finite logarithm, so the floor of -80 dB is returned.
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0.0f), -80.0f);
}

TEST(AudioMixerTest, DefaultMixerExposesTheGameLevelsAtZeroDecibels) {
    World world;
    auto& mixer = *AudioMixer::Default();
    for (const char* name : {"MasterVolume", "MusicVolume", "EffectsVolume", "GameAudioVolume"}) {
        // Starts away from the expected 0, so a GetFloat that leaves it untouched is caught.
        float db = 1.0f;
        EXPECT_TRUE(mixer.GetFloat(name, db)) << name;
        EXPECT_FLOAT_EQ(db, 0.0f) << name;
    }
    // Levels outside -80 to 20 dB are clamped, not refused: the call still returns true.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -120.0f));
    float db = 0;
    mixer.GetFloat("MusicVolume", db);
    EXPECT_FLOAT_EQ(db, -80.0f);
    mixer.SetFloat("MusicVolume", 35.0f);
    mixer.GetFloat("MusicVolume", db);
    EXPECT_FLOAT_EQ(db, 20.0f);

    EXPECT_FALSE(mixer.SetFloat("VoiceVolume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("VoiceVolume", db));
    EXPECT_TRUE(world.log().ContainsSubstring("VoiceVolume"));
}

TEST(AudioMixerTest, GroupGainMultipliesDownTheChain) {
    World world;
    auto& mixer = *AudioMixer::Default();
    auto music = mixer.FindGroup("Music"), effects = mixer.FindGroup("Effects"),
         game = mixer.FindGroup("GameAudio");
    ASSERT_TRUE(music && effects && game);

    // Both levels halve the gain, so music gets 0.5 * 0.5 = 0.25, while effects inherits only the
    // master's 0.5.
    mixer.SetFloat("MasterVolume", -6.0206f);
    mixer.SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(AudioMixer::effectiveVolume(music.get()), 0.25f, 1e-4f);
    EXPECT_NEAR(AudioMixer::effectiveVolume(effects.get()), 0.5f, 1e-4f) << "music's level is its own";

    mixer.SetFloat("MasterVolume", 0.0f);
    // GameAudio sits below Effects, so silence passes down to it. The reverse case further on
    // shows that a child's level does not reach its parent.
    mixer.SetFloat("EffectsVolume", -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::effectiveVolume(game.get()), 0.0f) << "effects off silences race sounds";
    mixer.SetFloat("EffectsVolume", 0.0f);
    mixer.SetFloat("GameAudioVolume", -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::effectiveVolume(effects.get()), 1.0f);
    EXPECT_FLOAT_EQ(AudioMixer::effectiveVolume(nullptr), 1.0f);
}

TEST(AudioMixerTest, SourceOutputCombinesVolumeMuteGroupAndListener) {
    World world;
    auto& src = GameObject::Create("s").AddComponent<AudioSource>();
    src.SetVolume(0.8f);
    src.outputAudioMixerGroup = AudioMixer::Default()->FindGroup("Music");
    AudioMixer::Default()->SetFloat("MusicVolume", -6.0206f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(src.outputVolume(), 0.8f * 0.5f * 0.5f, 1e-4f);
    // Drops just the listener's factor: 0.8 * 0.5 from the source and its group leaves 0.4.
    src.ignoreListenerVolume = true;
    EXPECT_NEAR(src.outputVolume(), 0.4f, 1e-4f);
    src.mute = true;
    EXPECT_FLOAT_EQ(src.outputVolume(), 0.0f);
}

TEST(AudioMixerTest, EachRuntimeStartsFromItsOwnDefaults) {
    {
        // The inner scope ends this world before the next one is created, so the changed level and
        // the pause have a chance to leak.
        World world;
        AudioMixer::Default()->SetFloat("MasterVolume", -80.0f);
        AudioListener::SetPause(true);
    }
    World world;
    float db = 1;
    AudioMixer::Default()->GetFloat("MasterVolume", db);
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_FALSE(AudioListener::pause());
}
