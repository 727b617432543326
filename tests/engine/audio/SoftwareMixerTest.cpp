// The software mixer, driven by hand in step with the data model (a frame of the model, then
// a frame's worth of sound), and once on a real SDL device (the disk writer). Expected levels
// of panning and the low-pass filter are what OpenAL Soft 1.19, the game's earlier device,
// put out for the same voices.
#include "engine/audio/mixer/SoftwareMixer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/MappedFile.h"
#include "engine/testing/Residency.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::World;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = SoftwareMixer::kOutputRate;
constexpr int kFrameSamples = kRate / 60;  // one frame of the model at 60 fps

std::shared_ptr<AudioClip> Tone(float seconds, float hz, float amplitude = 0.5f, int channels = 1) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> pcm(static_cast<size_t>(n * channels));
    for (int i = 0; i < n; ++i)
        pcm[static_cast<size_t>(i * channels)] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
    return AudioClip::Create("tone", n, channels, kRate, std::move(pcm));
}

// 0 .. 1 across the clip: where the voice reads shows in the value.
std::shared_ptr<AudioClip> Ramp(float seconds) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> pcm(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pcm[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(n);
    return AudioClip::Create("ramp", n, 1, kRate, std::move(pcm));
}

AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto& src = GameObject::Create("speaker").AddComponent<AudioSource>();
    src.playOnAwake = false;
    src.clip = std::move(clip);
    src.loop = loop;
    return src;
}

SoftwareMixer& Install() {
    auto mixer = std::make_unique<SoftwareMixer>();
    SoftwareMixer& m = *mixer;
    AudioSystem::Get().SetBackend(std::move(mixer));
    return m;
}

struct Stereo {
    std::vector<float> left, right;
};

// Runs the model and the mixer side by side for `frames` frames of 1/60 s.
Stereo Listen(World& world, SoftwareMixer& mixer, int frames) {
    Stereo out;
    std::vector<float> buf(2 * kFrameSamples);
    for (int f = 0; f < frames; ++f) {
        world.RunFrames(1);
        mixer.Mix(buf.data(), kFrameSamples);
        for (int i = 0; i < kFrameSamples; ++i) {
            out.left.push_back(buf[2 * i]);
            out.right.push_back(buf[2 * i + 1]);
        }
    }
    return out;
}

// Frames until the source's voice has started (a deferred clip is made on a worker first).
bool WaitForVoice(World& world, SoftwareMixer& mixer, const AudioSource& src) {
    for (int i = 0; i < 500 && mixer.positionOf(src) < 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Listen(world, mixer, 1);
    }
    return mixer.positionOf(src) >= 0;
}

float Rms(const std::vector<float>& x, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < x.size(); ++i) sum += double(x[i]) * x[i];
    return x.size() > from ? static_cast<float>(std::sqrt(sum / double(x.size() - from))) : 0.0f;
}

int ZeroCrossings(const std::vector<float>& x) {
    int n = 0;
    for (size_t i = 1; i < x.size(); ++i) n += (x[i - 1] < 0) != (x[i] < 0);
    return n;
}

// The RMS of a full-scale sine of amplitude a is a / sqrt 2.
constexpr float kToneRms = 0.5f / std::numbers::sqrt2_v<float>;

struct LevelCase {
    const char* name;
    float pan;
    float volume;
    bool stereo;  // a stereo clip with the tone in its left channel only
    bool mute;
    float left, right;  // times the clip's own level
};

class MixerLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MixerLevelTest, PanVolumeAndChannelsGiveTheLevelsOpenALSoftGave) {
    const LevelCase& c = GetParam();
    World world;
    SoftwareMixer& mixer = Install();
    AudioSource& src = MakeSource(Tone(1.0f, 440, 0.5f, c.stereo ? 2 : 1), true);
    src.SetVolume(c.volume);
    src.SetPanStereo(c.pan);
    src.mute = c.mute;
    src.Play();
    const Stereo out = Listen(world, mixer, 20);
    EXPECT_NEAR(Rms(out.left) / kToneRms, c.left, 0.01f);
    EXPECT_NEAR(Rms(out.right) / kToneRms, c.right, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Voices, MixerLevelTest,
    ::testing::Values(LevelCase{"Centre", 0, 1, false, false, 0.5956f, 0.5956f},
                      LevelCase{"HardLeft", -1, 1, false, false, 1.0f, 0.0f},
                      LevelCase{"QuarterLeft", -0.25f, 1, false, false, 0.7738f, 0.4038f},
                      LevelCase{"HalfRightHalfVolume", 0.5f, 0.5f, false, false, 0.5f * 0.2141f, 0.5f * 0.9211f},
                      LevelCase{"NearlyRight", 0.72f, 1, false, false, 0.0674f, 0.9981f},
                      LevelCase{"StereoAsItIs", 0.5f, 1, true, false, 1.0f, 0.0f},
                      LevelCase{"Muted", 0, 1, false, true, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftwareMixerTest, MixerGroupsAndTheListenerScaleTheVoice) {
    World world;
    SoftwareMixer& mixer = Install();
    AudioSource& src = MakeSource(Tone(1.0f, 440), true);
    src.outputAudioMixerGroup = AudioMixer::Default()->FindGroup("Effects");
    AudioMixer::Default()->SetFloat("EffectsVolume", -6.0206f);
    AudioListener::SetVolume(0.5f);
    src.Play();
    const Stereo out = Listen(world, mixer, 20);
    EXPECT_NEAR(Rms(out.left) / kToneRms, 0.5956f * 0.25f, 0.01f);
}

TEST(SoftwareMixerTest, PitchResamplesAndNegativePitchPlaysBackwards) {
    World world;
    SoftwareMixer& mixer = Install();
    AudioSource& tone = MakeSource(Tone(2.0f, 441), true);
    tone.Play();
    const int plain = ZeroCrossings(Listen(world, mixer, 30).left);
    tone.SetPitch(2.0f);
    const int doubled = ZeroCrossings(Listen(world, mixer, 30).left);
    EXPECT_NEAR(doubled, 2 * plain, 4) << "twice the pitch, twice the frequency";
    EXPECT_NEAR(mixer.positionOf(tone), tone.time(), 0.05);
    Object::DestroyImmediate(&tone.gameObject());

    AudioSource& ramp = MakeSource(Ramp(2.0f));
    ramp.SetPitch(-1.0f);
    ramp.Play();  // backwards from the end
    const Stereo out = Listen(world, mixer, 30);
    ASSERT_GT(out.left.size(), 1000u);
    EXPECT_GT(out.left[100], out.left[out.left.size() - 100]) << "the ramp comes out falling";
    EXPECT_NEAR(out.left[100] / 0.5956f, 1.0f, 0.01f) << "starting at its end";
    EXPECT_NEAR(mixer.positionOf(ramp), 1.5, 0.05);
    EXPECT_NEAR(ramp.time(), 1.5f, 0.05f);
}

TEST(SoftwareMixerTest, LoopsRunOnWithoutAGapAndAClipThatEndsGoesSilent) {
    World world;
    SoftwareMixer& mixer = Install();
    auto level = AudioClip::Create("level", kRate / 10, 1, kRate, std::vector<float>(kRate / 10, 0.5f));
    AudioSource& looped = MakeSource(level, true);
    looped.Play();
    Stereo out = Listen(world, mixer, 21);  // three and a half times round
    EXPECT_EQ(std::count(out.left.begin(), out.left.end(), 0.0f), 0) << "no silent sample at the seams";
    looped.Stop();

    AudioSource& once = MakeSource(level);
    once.Play();
    out = Listen(world, mixer, 12);
    EXPECT_GT(out.left[kRate / 20], 0.25f);
    for (size_t i = kRate / 10 + 10; i < out.left.size(); ++i) ASSERT_EQ(out.left[i], 0.0f) << i;
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

// EFX's low-pass as OpenAL Soft applied it: a 1 kHz cutoff (gainHF 0.0408) keeps low tones
// and takes off more the higher they are.
TEST(SoftwareMixerTest, LowPassFilterShapesTheToneAsEfxDid) {
    struct Case {
        float hz, kept;
    };
    for (const Case& c : {Case{200, 0.9993f}, Case{1000, 0.7428f}, Case{2000, 0.2648f}, Case{5000, 0.0408f},
                          Case{9000, 0.0102f}}) {
        SCOPED_TRACE(c.hz);
        World world;
        SoftwareMixer& mixer = Install();
        AudioSource& src = MakeSource(Tone(1.0f, c.hz), true);
        auto& lp = src.gameObject().AddComponent<AudioLowPassFilter>();
        lp.cutoffFrequency = 1000;
        lp.lowpassResonanceQ = 1;
        src.Play();
        const Stereo out = Listen(world, mixer, 20);
        EXPECT_NEAR(Rms(out.left, kRate / 10) / (kToneRms * 0.5956f), c.kept, 0.02f * c.kept + 0.002f);
    }
    struct Gain {
        float cutoff, q, expected;
    };
    for (const Gain& g : {Gain{22000, 1, 1.0f}, Gain{5000, 1, 1.0f}, Gain{2500, 1, 0.2774f}, Gain{1000, 1, 0.0408f},
                          Gain{500, 1, 0.01005f}, Gain{2500, 10, 0.3326f}})
        EXPECT_NEAR(SoftwareMixer::LowPassGainHF(g.cutoff, g.q), g.expected, 2e-4f) << g.cutoff << " Hz, Q " << g.q;
}

TEST(SoftwareMixerTest, PausedVoicesGoAndComeBackWhereTheModelIs) {
    World world;
    SoftwareMixer& mixer = Install();
    AudioSource& music = MakeSource(Tone(4.0f, 220), true);
    AudioSource& click = MakeSource(Tone(4.0f, 880), true);
    click.ignoreListenerPause = true;
    music.Play();
    click.Play();
    Listen(world, mixer, 5);
    EXPECT_EQ(mixer.voiceCount(), 2u);

    music.Pause();
    Listen(world, mixer, 5);
    EXPECT_EQ(mixer.positionOf(music), -1) << "a paused source holds no voice";
    music.SetTime(2.0f);
    music.UnPause();
    Listen(world, mixer, 1);
    EXPECT_NEAR(mixer.positionOf(music), music.time(), 0.03);

    AudioListener::SetPause(true);
    const Stereo paused = Listen(world, mixer, 3);
    EXPECT_GT(Rms(paused.left), 0.0f);
    EXPECT_EQ(mixer.positionOf(music), -1);
    EXPECT_GT(mixer.positionOf(click), 0) << "ignores the listener pause";
    AudioListener::SetPause(false);
    Listen(world, mixer, 1);
    EXPECT_EQ(mixer.voiceCount(), 2u);
}

TEST(SoftwareMixerTest, VoicesFollowSeeksAndCatchUpWhenTheModelRunsAhead) {
    World world;
    SoftwareMixer& mixer = Install();
    AudioSource& src = MakeSource(Tone(4.0f, 330), true);
    src.SetTime(1.5f);
    src.Play();
    Listen(world, mixer, 1);
    EXPECT_NEAR(mixer.positionOf(src), src.time(), 0.02);
    world.RunFrames(60);  // the model a second on, the device not asked for sound
    EXPECT_NEAR(mixer.positionOf(src), src.time(), 0.16) << "pulled along whenever the gap passes 0.15 s";
    EXPECT_GT(mixer.positionOf(src), 2.3);
    src.SetTime(0.25f);
    Listen(world, mixer, 1);
    EXPECT_NEAR(mixer.positionOf(src), src.time(), 0.02) << "a seek";
}

TEST(SoftwareMixerTest, OneShotsGetVoicesOfTheirOwnUpToTheCap) {
    World world;
    SoftwareMixer& mixer = Install();
    auto beep = Tone(0.5f, 1000);
    AudioSource& src = MakeSource(Tone(2.0f, 220), true);
    src.Play();
    src.PlayOneShot(beep, 0.5f);
    Listen(world, mixer, 1);
    EXPECT_EQ(mixer.voiceCount(), 2u);
    EXPECT_GE(mixer.positionOf(src, src.oneShots()[0].id), 0);

    for (size_t i = 0; i < SoftwareMixer::kMaxVoices + 5; ++i) src.PlayOneShot(beep);
    Listen(world, mixer, 1);
    EXPECT_EQ(mixer.voiceCount(), SoftwareMixer::kMaxVoices);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 1) << "the cap is logged once";
    Listen(world, mixer, 40);  // every one-shot ends
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_EQ(mixer.peakVoiceCount(), SoftwareMixer::kMaxVoices);
}

// Music is a deferred clip of megabytes: a paused source makes nothing, voices playing it
// share one block, and the block goes with the last of them.
TEST(SoftwareMixerTest, DeferredSamplesAreMadeOnceAndLiveWhileTheyPlay) {
    World world;
    SoftwareMixer& mixer = Install();
    auto made = std::make_shared<std::atomic<int>>(0);
    auto clip = AudioClip::CreateDeferred("music", kRate / 2, 1, kRate, [made] {
        ++*made;
        return std::vector<float>(kRate / 2, 0.25f);
    });
    AudioSource& a = MakeSource(clip, true);
    AudioSource& b = MakeSource(clip, true);
    a.Play();
    a.Pause();
    Listen(world, mixer, 5);
    EXPECT_EQ(*made, 0) << "a paused source makes nothing";

    a.UnPause();
    ASSERT_TRUE(WaitForVoice(world, mixer, a)) << "starts once the worker has made the samples";
    EXPECT_FALSE(clip->ready()) << "the clip let its own hold go";
    b.Play();
    Listen(world, mixer, 1);
    EXPECT_GE(mixer.positionOf(b), 0) << "shares the playing block at once";
    EXPECT_EQ(*made, 1);

    a.Stop();
    b.Stop();
    Listen(world, mixer, 1);
    a.Play();
    EXPECT_TRUE(WaitForVoice(world, mixer, a));
    EXPECT_EQ(*made, 2) << "nothing kept the samples once no voice played them";
}

TEST(SoftwareMixerTest, ADestroyedSourceOrANewPlayTakesItsVoiceAway) {
    World world;
    SoftwareMixer& mixer = Install();
    AudioSource& src = MakeSource(Ramp(1.0f), true);
    src.Play();
    Listen(world, mixer, 30);
    src.Play();  // from the start again
    Listen(world, mixer, 1);
    EXPECT_LT(mixer.positionOf(src), 0.05);
    Object::DestroyImmediate(&src.gameObject());
    EXPECT_EQ(mixer.voiceCount(), 0u);
    const Stereo out = Listen(world, mixer, 2);
    EXPECT_EQ(Rms(out.left), 0.0f);
}

// Music played from its mapped file: the samples come out as they are in the file, and only
// the stretch around the playhead stays in memory however long it plays (that stretch, and at
// worst one large page the system keeps the file's pages in: 2 MB).
TEST(SoftwareMixerTest, AClipPlayedFromItsFileKeepsOnlyThePlayheadsStretchInMemory) {
    const fs::path path = fs::temp_directory_path() / ("speedway-music-" + std::to_string(getpid()) + ".pcm");
    constexpr int kSeconds = 60;
    std::vector<int16_t> pcm(static_cast<size_t>(2 * kSeconds * kRate));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
    {
        World world;
        SoftwareMixer& mixer = Install();
        auto clip = AudioClip::CreateDeferred16("music", kSeconds * kRate, 2, kRate, [path] {
            return AudioClip::Pcm16(MappedFile::Open(path), 0);
        });
        AudioSource& src = MakeSource(clip, true);
        src.Play();
        ASSERT_TRUE(WaitForVoice(world, mixer, src));
        const double start = mixer.positionOf(src) * kRate;
        std::vector<float> buf(2 * 64);
        mixer.Mix(buf.data(), 64);
        for (int i = 0; i < 64; ++i) {
            const size_t at = (static_cast<size_t>(start) + static_cast<size_t>(i)) * 2;
            // Between this frame and the next (the playhead sits between two), 74 steps apart.
            ASSERT_NEAR(buf[2 * i], pcm[at] / 32768.0f, 75 / 32768.0f) << i;
            ASSERT_NEAR(buf[2 * i + 1], pcm[at + 1] / 32768.0f, 75 / 32768.0f) << i;
        }
        long most = 0;
        for (int second = 0; second < 40; ++second) {
            Listen(world, mixer, 60);
            most = std::max(most, engine::testing::MappedResidentKb(path));
        }
        EXPECT_GT(mixer.positionOf(src), 39.0);
        EXPECT_LT(most, 3 * 1024) << "kilobytes of a " << pcm.size() * 2 / 1024 << " KB file";
        src.Stop();
        Listen(world, mixer, 1);
        EXPECT_EQ(engine::testing::MappedResidentKb(path), -1) << "unmapped with the last voice";
    }
    fs::remove(path);
}

// A real device: SDL's disk writer, paced in real time, mixing on SDL's audio thread while the
// model rewrites the clip it plays (each write a new block, so the thread never reads freed or
// half-written samples; the sanitizer build checks).
TEST(SoftwareMixerDeviceTest, PlaysOnTheDeviceThreadIntoTheDiskWriter) {
    const fs::path file = fs::temp_directory_path() / ("speedway-mixer-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        World world;
        ASSERT_TRUE(InstallSoftwareMixer());
        EXPECT_TRUE(world.log().ContainsSubstring("Audio: playing on disk"));
        auto clip = Tone(0.5f, 440);
        AudioSource& src = MakeSource(clip, true);
        src.Play();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            if (i == 10) clip->SetData(std::vector<float>(kRate / 4, 0.0f), 0);  // the first half silent
            world.RunFrames(1);
        }
        AudioSystem::Get().SetBackend(nullptr);  // closes the device
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    std::vector<float> left;
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        float l = 0;
        std::memcpy(&l, &bytes[at], 4);
        left.push_back(l);
    }
    ASSERT_GT(left.size(), static_cast<size_t>(kRate / 5)) << "the device ran in real time";
    float peak = 0;
    for (float s : left) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f * 0.5956f, 0.01f);
}

TEST(SoftwareMixerDeviceTest, TheDummyDriverLeavesTheSilentBackend) {
    World world;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool installed = InstallSoftwareMixer();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(installed);
    EXPECT_EQ(dynamic_cast<SoftwareMixer*>(&AudioSystem::Get().backend()), nullptr);
    EXPECT_EQ(world.log().entries().size(), 1u);
}

}  // namespace
