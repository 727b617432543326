/*
 * Plays generated clips on sources and steps a test world frame by frame, comparing positions and
 * stop times with the frame count. The worlds here run 60 frames a second, so 30 frames move a
 * clip at pitch 1 on by half a second. Position advances only while frames run, and it follows
 * real time, not the game's time scale. Two separate pauses exist, one on the source and one on
 * the listener, and they differ in what isPlaying reports.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::World;

namespace {

// One channel, so the sample count is seconds times frequency: 0.5 s at 8000 Hz gives 4000
// samples. A fraction of a sample is cut off.
std::shared_ptr<AudioClip> Clip(float seconds, int frequency = 8000) {
    return AudioClip::Create("tone", static_cast<int>(seconds * static_cast<float>(frequency)), 1, frequency);
}

// The game object owns the source, so the reference is good only while that object lives.
// playOnAwake is turned off so that sound starts only when a test asks for it.
AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto& src = GameObject::Create("speaker").AddComponent<AudioSource>();
    src.playOnAwake = false;
    src.clip = std::move(clip);
    src.loop = loop;
    return src;
}

// Seconds of frames until the source stops, or -1 when it plays on past the limit.
double SecondsUntilStopped(World& world, AudioSource& src, double limit = 5.0) {
    // Counts calls of the condition, not frames. The first call never counts as stopped, and it is
    // taken off again in the result: a stop seen on call 61 means 60 frames, or 1.0 s.
    int frames = 0;
    bool stopped = world.RunUntil([&] { return frames++ > 0 && !src.isPlaying(); }, limit);
    return stopped ? (frames - 1) * world.frameSeconds() : -1.0;
}

}  // namespace

TEST(AudioClipTest, LengthComesFromSamplesAndFrequency) {
    World world;
    auto mono = AudioClip::Create("m", 22050, 1, 44100);
    // Samples are counted per channel, so 44100 samples in two channels last 1 s and hold 88200
    // values, of which only the first two are given.
    auto stereo = AudioClip::Create("s", 44100, 2, 44100, {0.5f, -0.5f});
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);
    EXPECT_EQ(mono->samples(), 22050);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    ASSERT_EQ(stereo->data().size(), 88200u) << "data is padded to samples x channels";
    EXPECT_FLOAT_EQ(stereo->data()[1], -0.5f);
    std::vector<float> frame(2);
    // The offset is also in samples per channel: 44099 is the last one, with room for exactly one
    // left and one right value.
    EXPECT_TRUE(stereo->SetData({0.25f, 0.75f}, 44099));
    EXPECT_TRUE(stereo->GetData(frame, 44099));
    EXPECT_FLOAT_EQ(frame[1], 0.75f);
    // Four values are two stereo samples, one more than fits, and the call is refused.
    EXPECT_FALSE(stereo->SetData({0.1f, 0.1f, 0.1f, 0.1f}, 44099)) << "past the end";
}

struct PlaybackCase {
    float pitch;
    double expectedSeconds;
};

class AudioPlaybackTest : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(AudioPlaybackTest, NonLoopingClipStopsAtItsEnd) {
    World world;
    AudioSource& src = MakeSource(Clip(1.0f));
    src.SetPitch(GetParam().pitch);
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    const double took = SecondsUntilStopped(world, src);
    // A stop is only noticed on a frame boundary, so the time may be off by a couple of frames.
    EXPECT_NEAR(took, GetParam().expectedSeconds, 2.5 * world.frameSeconds());
    EXPECT_FLOAT_EQ(src.time(), 0.0f) << "a finished clip rewinds";
    world.RunFrames(10);
    EXPECT_FALSE(src.isPlaying());
}

// Duration is the clip length divided by the size of the pitch. At -1 the clip runs backwards and
// also takes 1 s.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioPlaybackTest,
                         ::testing::Values(PlaybackCase{1.0f, 1.0}, PlaybackCase{2.0f, 0.5},
                                           PlaybackCase{0.5f, 2.0}, PlaybackCase{-1.0f, 1.0},
                                           PlaybackCase{5.0f, 1.0 / 3.0}));  // clamped to 3

TEST(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    World world;
    AudioSource& src = MakeSource(Clip(1.0f), true);
    src.Play();
    // One and a half times the clip length, so the position has wrapped once and is back at 0.5.
    world.RunFrames(90);  // 1.5 s
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.5f, 0.02f);
}

TEST(AudioSourceTest, PauseKeepsPositionAndUnPauseResumes) {
    World world;
    AudioSource& src = MakeSource(Clip(1.0f));
    src.Play();
    world.RunFrames(15);
    const float at = src.time();
    EXPECT_NEAR(at, 0.25f, 0.02f);
    src.Pause();
    // Two seconds, long enough to finish the 1 s clip if the pause did not hold it.
    world.RunFrames(120);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(src.isPaused());
    EXPECT_FLOAT_EQ(src.time(), at);
    src.UnPause();
    world.RunFrames(15);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.5f, 0.02f);
}

TEST(AudioSourceTest, PlayResumesAPauseAndRestartsAPlayingClip) {
    World world;
    AudioSource& src = MakeSource(Clip(2.0f));
    src.Play();
    src.Pause();  // held ready, as music players do
    world.RunFrames(30);
    src.Play();
    world.RunFrames(30);
    EXPECT_NEAR(src.time(), 0.5f, 0.02f) << "Play on a paused source resumes";
    src.Play();
    EXPECT_FLOAT_EQ(src.time(), 0.0f) << "Play on a playing source restarts";
    src.Stop();
    // Set after Stop, because stopping rewinds. Six frames then add 0.1 s to 1.5.
    src.SetTime(1.5f);
    src.Play();
    world.RunFrames(6);
    EXPECT_NEAR(src.time(), 1.6f, 0.02f) << "a stopped source starts where time was set";
    src.UnPause();
    src.Stop();
    src.UnPause();
    EXPECT_FALSE(src.isPlaying()) << "UnPause does not start a stopped source";
}

TEST(AudioSourceTest, PlaysOnRealTimeAndHoldsForTheListenerPause) {
    World world;
    AudioSource& music = MakeSource(Clip(10.0f));
    AudioSource& menuClick = MakeSource(Clip(10.0f));
    menuClick.ignoreListenerPause = true;
    music.Play();
    menuClick.Play();
    // With game time frozen, a source driven by scaled time would stay at 0 here.
    Time::SetTimeScale(0.0f);
    world.RunFrames(30);
    EXPECT_NEAR(music.time(), 0.5f, 0.02f) << "a paused game keeps its sound running";
    AudioListener::SetPause(true);
    world.RunFrames(30);
    EXPECT_NEAR(music.time(), 0.5f, 0.02f);
    // Unlike Pause on the source, a listener pause stops the position but leaves isPlaying true,
    // so code that waits for a clip to end keeps waiting.
    EXPECT_TRUE(music.isPlaying()) << "held by the listener, not paused itself";
    EXPECT_NEAR(menuClick.time(), 1.0f, 0.02f);
    AudioListener::SetPause(false);
    world.RunFrames(30);
    EXPECT_NEAR(music.time(), 1.0f, 0.02f);
}

TEST(AudioSourceTest, OneShotsPlayAlongsideAndEndOnTheirOwn) {
    World world;
    AudioSource& src = MakeSource(Clip(3.0f));
    src.PlayOneShot(Clip(0.5f), 0.5f);
    EXPECT_TRUE(src.isPlaying()) << "a one-shot counts as playing";
    // The source's own clip was never started, so isPlaying is true because of the one-shot alone.
    EXPECT_FALSE(src.mainClipActive());
    const double took = SecondsUntilStopped(world, src);
    EXPECT_NEAR(took, 0.5, 2.5 * world.frameSeconds());

    src.Play();
    src.PlayOneShot(Clip(0.25f));
    // Half a second outlasts the 0.25 s one-shot but not the 3 s clip, which must go on by itself.
    world.RunFrames(30);
    EXPECT_TRUE(src.oneShots().empty());
    EXPECT_TRUE(src.isPlaying());
    src.PlayOneShot(Clip(1.0f));
    src.Stop();
    EXPECT_FALSE(src.isPlaying()) << "Stop ends the one-shots too";
}

TEST(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    World world;
    AudioSource& src = MakeSource(Clip(1.0f));
    src.SetEnabled(false);
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(world.log().ContainsSubstring("Can not play a disabled audio source"));

    src.SetEnabled(true);
    src.Play();
    world.RunFrames(10);
    // Deactivating the object stops the source as Stop would: the position goes back to 0 instead
    // of being kept as in a pause.
    src.gameObject().SetActive(false);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.time(), 0.0f);
}

TEST(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    World world;
    auto& go = GameObject::Create("engine");
    // Built without MakeSource, which would turn playOnAwake off.
    auto& src = go.AddComponent<AudioSource>();
    EXPECT_FALSE(src.isPlaying()) << "no clip yet when it was enabled";
    // The clip arrives after the first enable, so the object is switched off and on to enable the
    // source again, this time with something to play.
    go.SetActive(false);
    src.clip = Clip(1.0f);
    go.SetActive(true);
    EXPECT_TRUE(src.isPlaying());
}

TEST(AudioSourceTest, ValuesAreClampedToTheirRanges) {
    World world;
    AudioSource& src = MakeSource(Clip(1.0f));
    src.SetVolume(1.5f);
    src.SetPitch(-7.0f);
    src.SetSpatialBlend(-1.0f);
    // The upper limit for time is the clip length, here 1 s, which is sample 8000.
    src.SetTime(4.0f);
    EXPECT_FLOAT_EQ(src.volume(), 1.0f);
    EXPECT_FLOAT_EQ(src.pitch(), -3.0f);
    EXPECT_FLOAT_EQ(src.spatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(src.time(), 1.0f);
    EXPECT_EQ(src.timeSamples(), 8000);
}
