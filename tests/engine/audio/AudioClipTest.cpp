// Deferred clips: their length is known at once, their samples are made only when asked for
// (on the caller's thread, or ahead on a worker after Prepare), once, and fitted to the length.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using engine::AudioClip;

// Makers that record how often and on which thread they ran. The state sits behind shared
// pointers, so every copy of a maker reports to the same place and may outlive this object. The
// count is atomic because a worker may raise it, but the thread id is plain: read it only after
// data() has returned.
struct Counting {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::thread::id> thread = std::make_shared<std::thread::id>();
    AudioClip::Maker Make(std::vector<float> samples) const {
        // The samples are captured by value and returned as a copy, so the maker can run again
        // after an unload and give the same result.
        return [calls = calls, thread = thread, samples] {
            ++*calls;
            *thread = std::this_thread::get_id();
            return samples;
        };
    }
};

TEST(AudioClipTest, ADeferredClipHasItsShapeBeforeItsSamplesAndMakesThemOnceWhenRead) {
    Counting counting;
    auto clip = AudioClip::CreateDeferred("tone", 4, 2, 8000, counting.Make({1, 2, 3, 4, 5, 6, 7, 8}));
    // Lengths count samples per channel: 8 floats over 2 channels are 4 samples, which at 8000 Hz
    // last 0.0005 s.
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);
    // These checks must come before the first data() call, which makes the samples.
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(*counting.calls, 0) << "nothing made before anything needs the samples";

    EXPECT_EQ(clip->data(), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(*counting.thread, std::this_thread::get_id()) << "read first: made on the reader's thread";
    std::vector<float> out(2);
    // The offset is in samples per channel too: 3 times 2 channels is index 6, where 7 and 8
    // stand.
    EXPECT_TRUE(clip->GetData(out, 3));
    EXPECT_EQ(out, (std::vector<float>{7, 8}));
    // On a clip that is ready, Prepare returns true and doesn't run the maker again, so the count
    // stays at 1.
    EXPECT_TRUE(clip->Prepare());
    EXPECT_EQ(*counting.calls, 1);
}

TEST(AudioClipTest, PrepareMakesTheSamplesOnAWorkerAndReadingWaitsForIt) {
    Counting counting;
    auto clip = AudioClip::CreateDeferred("pad", 3, 1, 100, counting.Make({0.5f, 0.25f, 0.125f}));
    clip->Prepare();
    clip->Prepare();  // a second ask starts nothing more
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, 0.25f, 0.125f}));
    EXPECT_EQ(*counting.calls, 1);
    // The test's thread is still alive, so a worker can't have been given the same id.
    EXPECT_NE(*counting.thread, std::this_thread::get_id());
}

TEST(AudioClipTest, MadeSamplesAreFittedToTheDeclaredLengthAndCanBeWrittenOver) {
    Counting counting;
    auto shortClip = AudioClip::CreateDeferred("short", 4, 1, 100, counting.Make({1, 1}));
    EXPECT_EQ(shortClip->data(), (std::vector<float>{1, 1, 0, 0})) << "padded with silence";
    auto longClip = AudioClip::CreateDeferred("long", 2, 1, 100, counting.Make({1, 2, 3}));
    // Taken before the write, so that the check at the end shows SetData raised it.
    const uint64_t version = longClip->version();
    // The maker's {1, 2, 3} is first cut to {1, 2}, then index 1 is overwritten, leaving {1, 9}.
    EXPECT_TRUE(longClip->SetData({9}, 1)) << "SetData makes the samples first";
    EXPECT_EQ(longClip->data(), (std::vector<float>{1, 9})) << "cut to the length, then written";
    EXPECT_GT(longClip->version(), version);
}

TEST(AudioClipTest, UnloadedSamplesAreMadeAgainUnlessTheyWereWritten) {
    Counting counting;
    auto clip = AudioClip::CreateDeferred("loop", 2, 1, 100, counting.Make({3, 4}));
    clip->UnloadAudioData();  // nothing made yet: nothing to let go
    EXPECT_EQ(*counting.calls, 0);
    EXPECT_EQ(clip->data(), (std::vector<float>{3, 4}));
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->data(), (std::vector<float>{3, 4})) << "made again when read";
    // One run for the first read and one for the read after the unload. Each unload of unwritten
    // samples costs one more run, hence 3 further down.
    EXPECT_EQ(*counting.calls, 2);
    clip->UnloadAudioData();
    clip->Prepare();
    EXPECT_EQ(clip->data(), (std::vector<float>{3, 4})) << "or on a worker when prepared";
    EXPECT_EQ(*counting.calls, 3);

    // From here the maker can no longer reproduce the contents: running it again would give {3, 4}
    // and lose the 7. So the unload has to keep them, and the count stays at 3.
    EXPECT_TRUE(clip->SetData({7}, 0));
    clip->UnloadAudioData();
    EXPECT_TRUE(clip->ready()) << "written samples are kept";
    EXPECT_EQ(clip->data(), (std::vector<float>{7, 4}));
    EXPECT_EQ(*counting.calls, 3);

    // This clip has no maker, so dropped samples could not be brought back.
    auto plain = AudioClip::Create("plain", 2, 1, 100, {5, 6});
    plain->UnloadAudioData();
    EXPECT_EQ(plain->data(), (std::vector<float>{5, 6})) << "a clip that was not deferred keeps its samples";
}

TEST(AudioClipTest, AClipMadeAs16BitPcmHandsItOverAndReadsAsFloats) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    // Two values for a declared length of 3, so the padding is tested on 16-bit samples as well.
    auto clip = AudioClip::CreateDeferred16("music", 3, 1, 100, [calls] {
        ++*calls;
        return std::vector<int16_t>{32767, -32767};
    });
    EXPECT_EQ(AudioClip::Create("floats", 1, 1, 100, {0.5f})->pcm16(), nullptr);
    clip->Prepare();
    const std::vector<int16_t>* pcm = clip->pcm16();
    ASSERT_NE(pcm, nullptr);
    EXPECT_EQ(*pcm, (std::vector<int16_t>{32767, -32767, 0})) << "padded to the length";
    // Full scale is 32767 in both directions, so the two values read as exactly 1 and -1.
    EXPECT_EQ(clip->data(), (std::vector<float>{1.0f, -1.0f, 0.0f}));
    EXPECT_EQ(AudioClip::ToPcm16(2.0f), 32767) << "clamped";
    EXPECT_EQ(AudioClip::ToPcm16(-0.5f), -16384);
    clip->UnloadAudioData();
    // Asked for afresh, since the pointer held in pcm belongs to samples the clip has since let
    // go.
    EXPECT_EQ(*clip->pcm16(), (std::vector<int16_t>{32767, -32767, 0}));
    // Prepare and the read after the unload ran the maker once each. Reading as floats in between
    // did not run it.
    EXPECT_EQ(*calls, 2);
    // Only index 2 is written. The first two values have to survive the change from 16-bit to
    // float.
    EXPECT_TRUE(clip->SetData({0.5f}, 2));
    EXPECT_EQ(clip->pcm16(), nullptr) << "written samples make it a clip of floats";
    EXPECT_EQ(clip->data(), (std::vector<float>{1.0f, -1.0f, 0.5f}));
}

TEST(AudioClipTest, AClipDroppedWhileItsWorkerRunsWaitsForIt) {
    // Declared outside the block because the maker writes to it by reference, possibly while the
    // clip is being destroyed.
    std::atomic<bool> finished{false};
    {
        auto clip = AudioClip::CreateDeferred("slow", 1, 1, 100, [&finished] {
            // The pause makes it likely that the worker is still busy when the clip leaves its
            // scope. If the destructor didn't wait, finished would then still be false at the
            // check.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            finished = true;
            return std::vector<float>{1};
        });
        clip->Prepare();
    }
    EXPECT_TRUE(finished) << "the worker ran to its end before the clip went";
}

}  // namespace
