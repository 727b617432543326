// The OpenAL backend on OpenAL Soft's wave writer: a real device that mixes in real time into
// a WAV file instead of a sound card. OpenAL Soft reads its driver and configuration once per
// process, at the first device opened, so every test here points it at the same file first.
#include <AL/al.h>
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
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::World;
namespace fs = std::filesystem;

namespace {

// Must match the frequency in the configuration below: the clips then have the device's own rate
// and need no resampling at pitch 1.
constexpr int kRate = 44100;

// Configures the wave writer (mono 16-bit output at 44.1 kHz) in a folder of this process and
// returns the path of the WAV file it writes on each device's close.
const fs::path& UseWaveDriver() {
    // The static initialiser runs once, on the first call, which has to come before the first
    // device is opened; later calls just return the path.
    static const fs::path wav = [] {
        // The process id in the name keeps test processes that run side by side from writing to
        // the same file.
        const fs::path dir =
            fs::temp_directory_path() / ("speedway-openal-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path conf = dir / "alsoft.conf";
        std::ofstream(conf)
            << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
            << "[wave]\nfile = " << (dir / "out.wav").string() << "\n";
        // The last argument overwrites values already in the environment, so a configuration on
        // the machine does not leak into the tests.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        // An atexit handler is a plain function and can capture nothing, so the path is built
        // again here. The error code version of remove_all keeps a failed clean-up from throwing
        // while the process exits.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(
                fs::temp_directory_path() / ("speedway-openal-" + std::to_string(getpid())), ec);
        });
        return dir / "out.wav";
    }();
    return wav;
}

// Needs a live World, whose AudioSystem receives the backend. It throws when the cast fails
// because it has no object to return a reference to; the test framework reports the exception as a
// failure.
OpenALBackend& Install() {
    UseWaveDriver();
    EXPECT_TRUE(InstallOpenALBackend());
    auto* backend = dynamic_cast<OpenALBackend*>(&AudioSystem::Get().backend());
    if (!backend) throw std::runtime_error("no OpenAL backend installed");
    return *backend;
}

// A mono sine whose samples stay within the amplitude, so the peak of a recording can be compared
// with it. The sample count is cut to a whole number: 0.25 seconds give 11025 samples.
std::shared_ptr<AudioClip> Tone(float seconds, float hz, float amplitude = 0.8f) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> pcm(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        pcm[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
    return AudioClip::Create("tone", n, 1, kRate, std::move(pcm));
}

AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto& src = GameObject::Create("speaker").AddComponent<AudioSource>();
    // Turned off so that the source starts when a test calls Play and not by itself.
    src.playOnAwake = false;
    src.clip = std::move(clip);
    src.loop = loop;
    return src;
}

// Zero is none of the AL states, so a query that writes nothing cannot pass for one of them.
ALint State(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}
float Get(ALuint source, ALenum param) {
    // Negative, because a gain, a pitch and an offset are never below zero: a query that fails
    // leaves a value no test expects.
    ALfloat v = -1;
    alGetSourcef(source, param, &v);
    return v;
}

// Frames paced by the wall clock, so the device plays along with the data model.
void RunRealTime(World& world, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // One frame moves the world by a sixtieth of a second, about 16.7 milliseconds, so this
        // pause keeps the two clocks close together.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        world.RunFrames(1);
    }
}

// The samples of a mono 16-bit WAV file, as -1..1.
std::vector<float> ReadWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    // The first 12 bytes are the RIFF header. After it come chunks of a 4-byte name, a 4-byte size
    // and the data; the loop walks them until it finds "data". An empty file fails the condition
    // at once and gives no samples.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::string(&bytes[at], 4) == "data") {
            // The stated size is limited to the bytes that are really there: if the header says
            // 1000 and 500 remain, 250 samples are read.
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            for (size_t i = 0; i < n; ++i) {
                int16_t s = 0;
                // Copied byte by byte rather than through a cast, since the buffer holds plain
                // chars with no promise of alignment for 16-bit values.
                std::memcpy(&s, &bytes[at + 8 + 2 * i], 2);
                // Dividing by 32768 maps the lowest sample to exactly -1 and the highest to just
                // under 1.
                out.push_back(s / 32768.0f);
            }
            break;
        }
        at += 8 + size;
    }
    return out;
}

// Gives 0 for an empty recording, so a device that wrote nothing fails the tests for a minimum
// loudness.
float Peak(const std::vector<float>& pcm) {
    float p = 0;
    for (float s : pcm) p = std::max(p, std::abs(s));
    return p;
}

// Plays `clip` looping for `seconds` of wall time on a fresh device and returns what the
// device wrote.
std::vector<float> Record(std::shared_ptr<AudioClip> clip, float volume, float cutoffHz = 0) {
    World world;
    Install();
    AudioSource& src = MakeSource(std::move(clip), true);
    src.SetVolume(volume);
    // A cutoff of 0 means no filter component at all, so the unfiltered recordings do not pass
    // through a wide open filter.
    if (cutoffHz > 0)
        src.gameObject().AddComponent<AudioLowPassFilter>().cutoffFrequency = cutoffHz;
    src.Play();
    RunRealTime(world, 0.35);
    AudioSystem::Get().SetBackend(nullptr);  // closes the device, which finishes the file
    // Recordings share one path, so the file has to be read before the next device is opened.
    return ReadWav(UseWaveDriver());
}

}  // namespace

TEST(OpenALBackendTest, InstallsOnTheWaveDriverWithEfx) {
    World world;
    OpenALBackend& backend = Install();
    EXPECT_TRUE(backend.efxAvailable()) << "OpenAL Soft always has ALC_EXT_EFX";
    EXPECT_FALSE(backend.deviceName().empty());
    EXPECT_TRUE(world.log().ContainsSubstring("Audio: playing on"));
}

TEST(OpenALBackendTest, NullDriverKeepsTheNullBackend) {
    World world;
    UseWaveDriver();
    setenv("ALSOFT_DRIVERS", "null", 1);
    const bool installed = InstallOpenALBackend();
    // Put back right after the install and before the checks, so that later tests in this process
    // find the wave driver named again.
    setenv("ALSOFT_DRIVERS", "wave", 1);
    EXPECT_FALSE(installed);
    EXPECT_EQ(dynamic_cast<OpenALBackend*>(&AudioSystem::Get().backend()), nullptr);
    EXPECT_EQ(world.log().entries().size(), 1u);
    // The data model still plays and ends the clip.
    AudioSource& src = MakeSource(Tone(0.1f, 440));
    src.Play();
    // Ten frames are about 0.167 seconds, which is past the end of the 0.1 second clip.
    world.RunFrames(10);
    EXPECT_FALSE(src.isPlaying());
}

TEST(OpenALBackendDeathTest, NoDeviceLogsOneLineAndPlaysSilently) {
    GTEST_FLAG_SET(death_test_style,
                   "threadsafe");  // a fresh process: OpenAL reads its driver once
    // Expectations inside the child process would not reach this one, so the child reports through
    // its exit code. It is 0 when the install was refused, the backend is not the OpenAL one, and
    // the log holds exactly one entry, a warning. The changed driver name also stays within the
    // child.
    EXPECT_EXIT(
        {
            World world;
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            const bool installed = InstallOpenALBackend();
            const bool nullBackend =
                dynamic_cast<OpenALBackend*>(&AudioSystem::Get().backend()) == nullptr;
            std::exit(!installed && nullBackend && world.log().entries().size() == 1 &&
                              world.log().Count(LogLevel::Warning) == 1
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OpenALBackendTest, ClipPlaysAndStopsWithTheDataModel) {
    World world;
    OpenALBackend& backend = Install();
    AudioSource& src = MakeSource(Tone(0.25f, 440));
    src.Play();
    world.RunFrames(1);
    // The AL source is assigned during the frame after Play, and 0 means the voice has none. The
    // name is kept because it is needed after the voice has given it up.
    const ALuint al = backend.sourceOf(src);
    ASSERT_NE(al, 0u);
    EXPECT_EQ(State(al), AL_PLAYING);
    // Start values that the checks below would reject, so a query that writes nothing is noticed.
    ALint buffer = 0, looping = -1;
    alGetSourcei(al, AL_BUFFER, &buffer);
    alGetSourcei(al, AL_LOOPING, &looping);
    EXPECT_NE(buffer, 0);
    EXPECT_EQ(looping, AL_FALSE);
    ALint bytes = 0;
    alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &bytes);
    // 0.25 seconds at 44100 are 11025 samples of two bytes each, 22050 bytes in all.
    EXPECT_EQ(bytes, static_cast<ALint>(0.25f * kRate) * 2) << "16-bit mono upload";

    world.RunFrames(20);  // past the clip's end in the data model
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(backend.sourceOf(src), 0u);
    // The state can still be read by name, as a finished voice stops its AL source and leaves it
    // in existence. The error check after it would show a call on a name that is no longer valid.
    EXPECT_EQ(State(al), AL_STOPPED);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(OpenALBackendTest, DeviceStopsANonLoopingClipAtItsEndInRealTime) {
    World world;
    OpenALBackend& backend = Install();
    AudioSource& src = MakeSource(Tone(0.1f, 440));
    src.Play();
    world.RunFrames(1);
    const ALuint al = backend.sourceOf(src);
    ASSERT_NE(al, 0u);
    EXPECT_EQ(State(al), AL_PLAYING);
    // No frame runs during this pause, so the stop must come from the device and not from the data
    // model. 400 milliseconds leave ample room for a clip of 100.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(State(al), AL_STOPPED) << "the device played the clip to its end";
}

struct GainCase {
    const char* name;
    float volume;
    const char* group;  // mixer group, or "" for none
    float groupDb;
    float listenerVolume;
    bool mute;
    // The product of the source volume, the group's level as 10^(dB/20) and the listener volume,
    // or 0 when muted. For example -6.0206 dB is a factor of 0.5, and volume 0.5 with listener 0.5
    // gives 0.25. At -80 dB the factor is 0.0001, which is within the tolerance around 0.
    float expectedGain;
};

class OpenALGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(OpenALGainTest, PitchAndGainReachTheALSource) {
    const GainCase& c = GetParam();
    World world;
    OpenALBackend& backend = Install();
    // Looping, so that the voice cannot end between the checks, whatever the pitch.
    AudioSource& src = MakeSource(Tone(1.0f, 440), true);
    src.SetVolume(c.volume);
    src.SetPitch(1.75f);
    src.mute = c.mute;
    auto& mixer = *AudioMixer::Default();
    if (*c.group) {
        src.outputAudioMixerGroup = mixer.FindGroup(c.group);
        // The mixer parameter is named after the group with "Volume" added, such as
        // "EffectsVolume". A new case needs a group for which that parameter exists.
        mixer.SetFloat(std::string(c.group) + "Volume", c.groupDb);
    }
    AudioListener::SetVolume(c.listenerVolume);
    src.Play();
    world.RunFrames(1);
    const ALuint al = backend.sourceOf(src);
    ASSERT_NE(al, 0u);
    EXPECT_NEAR(Get(al, AL_GAIN), c.expectedGain, 1e-3f);
    EXPECT_FLOAT_EQ(Get(al, AL_PITCH), 1.75f);

    src.SetPitch(0.6f);
    // Gain is linear in the source volume, so half the volume must give half the expected gain,
    // with the group, listener and mute unchanged.
    src.SetVolume(c.volume / 2);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Get(al, AL_PITCH), 0.6f) << "changes follow on the next frame";
    EXPECT_NEAR(Get(al, AL_GAIN), c.expectedGain / 2, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, OpenALGainTest,
    ::testing::Values(GainCase{"Plain", 0.8f, "", 0, 1, false, 0.8f},
                      GainCase{"EffectsDown6dB", 1.0f, "Effects", -6.0206f, 1, false, 0.5f},
                      GainCase{"GameAudioOff", 1.0f, "GameAudio", -80, 1, false, 0.0f},
                      GainCase{"ListenerHalf", 0.5f, "Music", 0, 0.5f, false, 0.25f},
                      GainCase{"Muted", 1.0f, "", 0, 1, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenALBackendTest, PauseAndListenerPauseHoldTheALSource) {
    World world;
    OpenALBackend& backend = Install();
    AudioSource& music = MakeSource(Tone(2.0f, 220), true);
    AudioSource& click = MakeSource(Tone(2.0f, 880), true);
    // This source is the control: it must keep playing through both the other source's own pause
    // and the listener's.
    click.ignoreListenerPause = true;
    music.Play();
    click.Play();
    world.RunFrames(1);
    const ALuint m = backend.sourceOf(music), c = backend.sourceOf(click);
    // The two voices must have different AL sources, or the separate states checked below would
    // mean nothing.
    ASSERT_TRUE(m && c && m != c);

    music.Pause();
    world.RunFrames(1);
    EXPECT_EQ(State(m), AL_PAUSED);
    EXPECT_EQ(State(c), AL_PLAYING);
    music.UnPause();
    world.RunFrames(1);
    EXPECT_EQ(State(m), AL_PLAYING);

    AudioListener::SetPause(true);
    world.RunFrames(1);
    EXPECT_EQ(State(m), AL_PAUSED);
    EXPECT_EQ(State(c), AL_PLAYING) << "ignores the listener pause";
    // Music plays again here because its own pause was lifted earlier; the listener's pause was
    // the last thing holding it.
    AudioListener::SetPause(false);
    world.RunFrames(1);
    EXPECT_EQ(State(m), AL_PLAYING);

    music.Stop();
    world.RunFrames(1);
    EXPECT_EQ(backend.sourceOf(music), 0u);
    EXPECT_EQ(State(m), AL_STOPPED);
}

TEST(OpenALBackendTest, PlaybackPositionFollowsTheDataModel) {
    World world;
    OpenALBackend& backend = Install();
    AudioSource& src = MakeSource(Tone(4.0f, 330), true);
    src.SetTime(1.5f);
    src.Play();  // a stopped source starts where its time was set
    world.RunFrames(1);
    // Not const, because it is asked for again after the restart, which may have given the voice
    // another AL source.
    ALuint al = backend.sourceOf(src);
    ASSERT_NE(al, 0u);
    EXPECT_NEAR(Get(al, AL_SEC_OFFSET), src.time(), 0.05f);

    // The test clock runs far ahead of the wall clock: the device is pulled along.
    world.RunFrames(60);
    // Sixty frames add a second to the source's time, from about 1.5 to 2.5, while far less real
    // time passes. The bound is wider than the one after a seek, to allow for some drift between
    // the two clocks.
    EXPECT_NEAR(Get(al, AL_SEC_OFFSET), src.time(), 0.2f);
    src.SetTime(0.25f);
    world.RunFrames(1);
    EXPECT_NEAR(Get(al, AL_SEC_OFFSET), src.time(), 0.05f) << "a seek in the data model";

    src.Play();  // restart from the beginning on the same voice slot
    world.RunFrames(1);
    al = backend.sourceOf(src);
    EXPECT_NEAR(Get(al, AL_SEC_OFFSET), src.time(), 0.05f);
    EXPECT_LT(src.time(), 0.05f);
}

TEST(OpenALBackendTest, NegativePitchPlaysAReversedCopy) {
    World world;
    OpenALBackend& backend = Install();
    AudioSource& src = MakeSource(Tone(2.0f, 330));
    src.SetPitch(-1.0f);
    src.Play();  // backwards from the end
    world.RunFrames(30);
    const ALuint al = backend.sourceOf(src);
    ASSERT_NE(al, 0u);
    // Thirty frames are half a second, so playing backwards from 2.0 the source stands at 1.5.
    EXPECT_NEAR(src.time(), 1.5f, 0.05f);
    EXPECT_NEAR(Get(al, AL_SEC_OFFSET), 0.5f, 0.2f) << "half a second into the reversed buffer";
    // AL takes no negative pitch, so the direction lies in the reversed buffer and the pitch is
    // sent as its absolute value. The offset is mirrored too: 2.0 minus 1.5 gives the 0.5 checked
    // above.
    EXPECT_FLOAT_EQ(Get(al, AL_PITCH), 1.0f);
}

TEST(OpenALBackendTest, OneShotsGetTheirOwnPooledSources) {
    World world;
    OpenALBackend& backend = Install();
    // Held in a variable because the same clip object is played again below, which must not upload
    // it again.
    auto beep = Tone(0.1f, 1000);
    AudioSource& src = MakeSource(Tone(2.0f, 220), true);
    src.SetVolume(0.8f);
    src.Play();
    src.PlayOneShot(beep, 0.5f);
    world.RunFrames(1);
    ASSERT_EQ(src.oneShots().size(), 1u);
    const ALuint main = backend.sourceOf(src);
    const ALuint shot = backend.sourceOfOneShot(src, src.oneShots()[0].id);
    ASSERT_TRUE(main && shot && main != shot);
    // The source volume times the one-shot's own scale: 0.8 times 0.5.
    EXPECT_NEAR(Get(shot, AL_GAIN), 0.4f, 1e-4f);
    EXPECT_EQ(State(shot), AL_PLAYING);
    EXPECT_EQ(backend.bufferCount(), 2u);

    world.RunFrames(10);  // the one-shot ends in the data model
    EXPECT_TRUE(src.oneShots().empty());
    EXPECT_EQ(State(shot), AL_STOPPED);
    EXPECT_EQ(State(main), AL_PLAYING);

    // Counted once the first one-shot has ended and its AL source is free. The five that follow
    // end one after another, each within its ten frames, so that one source is enough for them
    // all.
    const size_t pooled = backend.pooledSourceCount();
    for (int i = 0; i < 5; ++i) {
        src.PlayOneShot(beep);
        world.RunFrames(10);
    }
    EXPECT_EQ(backend.pooledSourceCount(), pooled) << "finished voices hand their AL source back";
    EXPECT_EQ(backend.bufferCount(), 2u) << "a clip is uploaded once";
}

TEST(OpenALBackendTest, ChangedClipIsUploadedAgainAndTheOldBufferFreed) {
    World world;
    OpenALBackend& backend = Install();
    auto clip = Tone(1.0f, 440);
    AudioSource& src = MakeSource(clip, true);
    src.Play();
    world.RunFrames(1);
    const ALuint al = backend.sourceOf(src);
    ALint before = 0;
    alGetSourcei(al, AL_BUFFER, &before);
    ASSERT_NE(before, 0);

    // Silences the first 100 samples of the same clip object. The backend has to notice the
    // changed content, since the source still points to the same clip.
    clip->SetData(std::vector<float>(100, 0.0f), 0);
    world.RunFrames(1);
    ALint after = 0;
    // The AL source is asked for again rather than taken from above, so the test does not depend
    // on the voice keeping the same one.
    alGetSourcei(backend.sourceOf(src), AL_BUFFER, &after);
    EXPECT_NE(after, 0);
    EXPECT_NE(after, before);
    EXPECT_FALSE(alIsBuffer(static_cast<ALuint>(before))) << "the stale upload is deleted";
    EXPECT_EQ(backend.bufferCount(), 1u);
    EXPECT_EQ(State(backend.sourceOf(src)), AL_PLAYING);
}

// Music is a deferred clip of megabytes: a paused source holding it ready makes nothing, and
// once the device has the samples the clip lets its own copy go.
TEST(OpenALBackendTest, DeferredClipIsMadeWhenItPlaysAndKeptOnlyByTheDevice) {
    World world;
    OpenALBackend& backend = Install();
    // Atomic because the samples are made on a worker thread, and shared so that the counter lives
    // as long as the clip's function does.
    auto made = std::make_shared<std::atomic<int>>(0);
    auto clip = AudioClip::CreateDeferred("music", kRate / 2, 1, kRate, [made] {
        ++*made;
        return std::vector<float>(kRate / 2, 0.25f);
    });
    AudioSource& src = MakeSource(clip, true);
    // Played and paused with no frame between, so the backend first sees the source when it is
    // already paused.
    src.Play();
    src.Pause();
    world.RunFrames(5);
    EXPECT_EQ(*made, 0) << "a paused source makes nothing";
    EXPECT_EQ(backend.sourceOf(src), 0u);

    src.UnPause();
    // Waits for the worker in steps of 2 milliseconds, up to 200 times, running a frame each time
    // because the voice is started from a frame.
    for (int i = 0; i < 200 && !backend.sourceOf(src); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        world.RunFrames(1);
    }
    ASSERT_NE(backend.sourceOf(src), 0u) << "starts once the worker has made the samples";
    EXPECT_EQ(State(backend.sourceOf(src)), AL_PLAYING);
    EXPECT_EQ(*made, 1);
    EXPECT_FALSE(clip->ready()) << "the clip's own copy went once uploaded";

    src.Stop();
    world.RunFrames(1);
    src.Play();
    // One frame is enough this time: the buffer stayed on the device after the stop, so there is
    // no worker to wait for.
    world.RunFrames(1);
    EXPECT_EQ(State(backend.sourceOf(src)), AL_PLAYING) << "played again from the kept buffer at once";
    EXPECT_EQ(*made, 1) << "nothing made again";
    EXPECT_EQ(backend.bufferCount(), 1u);
}

TEST(OpenALBackendTest, DestroyedSourceReleasesItsVoice) {
    World world;
    OpenALBackend& backend = Install();
    AudioSource& src = MakeSource(Tone(1.0f, 440), true);
    src.Play();
    world.RunFrames(1);
    // Saved before the object is destroyed, since the source reference must not be used after
    // that.
    const ALuint al = backend.sourceOf(src);
    ASSERT_NE(al, 0u);
    Object::DestroyImmediate(&src.gameObject());
    world.RunFrames(1);
    EXPECT_EQ(State(al), AL_STOPPED);
}

struct LowPassCase {
    float cutoff, q, expected;
};

TEST(OpenALLowPassTest, CutoffMapsToTheGainAtFiveKilohertz) {
    for (const LowPassCase& c :
         {LowPassCase{22000, 1, 1.0f}, LowPassCase{5000, 1, 1.0f}, LowPassCase{2500, 1, 0.2774f},
          LowPassCase{1000, 1, 0.0408f}, LowPassCase{500, 1, 0.01005f},
          LowPassCase{2500, 10, 0.3326f}, LowPassCase{1, 1, 0.0f + 4e-6f}}) {
        // The expected values follow a second-order low-pass at 5000 Hz: with r = 5000 / cutoff,
        // the gain is 1 / sqrt((1 - r²)² + (r / q)²). For 2500 Hz and q 1, r is 2 and the gain 1 /
        // sqrt(9 + 4) = 0.2774; with q 10 it is 0.3326. At 22000 Hz the formula gives about 1.025,
        // but the result is expected to stop at 1.
        EXPECT_NEAR(OpenALBackend::LowPassGainHF(c.cutoff, c.q), c.expected, 2e-4f)
            << c.cutoff << " Hz, Q " << c.q;
    }
    // A start value above any allowed gain marks the first step, which has no earlier gain to
    // compare with.
    float last = 2;
    for (float fc = 10; fc < 22000; fc *= 1.5f) {
        const float g = OpenALBackend::LowPassGainHF(fc, 1);
        EXPECT_LE(g, 1.0f);
        // Equal values are accepted because the gain stays at 1 once the cutoff is high enough.
        EXPECT_GE(g, last == 2 ? 0.0f : last) << "rises with the cutoff at " << fc;
        last = g;
    }
}

// What a listener hears: the device's own output, written by the wave driver.
TEST(OpenALOutputTest, VolumeAndLowPassShapeTheDeviceOutput) {
    const std::vector<float> loud = Record(Tone(1.0f, 440, 0.8f), 1.0f);
    const std::vector<float> soft = Record(Tone(1.0f, 440, 0.8f), 0.25f);
    const std::vector<float> high = Record(Tone(1.0f, 9000, 0.8f), 1.0f);
    const std::vector<float> muffled = Record(Tone(1.0f, 9000, 0.8f), 1.0f, 500.0f);
    // 0.2 seconds are 8820 samples. Record runs for 0.35, which leaves time for the device to
    // start.
    ASSERT_GT(loud.size(), static_cast<size_t>(0.2 * kRate)) << "the device wrote in real time";
    EXPECT_GT(Peak(loud), 0.4f);
    // The tone's amplitude is 0.8, and the extra 0.01 allows for rounding and mixing.
    EXPECT_LE(Peak(loud), 0.81f);
    // A ratio of two recordings, so a fixed scaling in the device's output cancels out and just
    // the volume of 0.25 remains.
    EXPECT_NEAR(Peak(soft) / Peak(loud), 0.25f, 0.03f);
    EXPECT_GT(Peak(high), 0.4f);
    EXPECT_LT(Peak(muffled), 0.1f * Peak(high)) << "a 500 Hz cutoff muffles a 9 kHz tone";
}
