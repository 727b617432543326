/*
 * Measures the game's synthesized sounds as plain sample arrays: level, loop seam, pitch, length,
 * caching and stereo width. Channel pulls one channel out of a clip, and Peak, Rms, Seam,
 * Fundamental and ToneHz turn it into numbers that the tests compare with limits. A World stands
 * for one runtime and has to be alive before Sounds is asked for a clip, because the clip cache
 * and the log belong to it. One table of clip names drives the checks of shape and level, while
 * the single tests cover how the clips relate to each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/EngineSynth.h"
#include "content/sound/MusicSynth.h"
#include "content/sound/Sounds.h"
#include "engine/testing/World.h"

using namespace content;
using engine::AudioClip;
using engine::testing::World;

namespace {

// Samples are interleaved by frame, and samples() counts frames, not values. In a stereo clip,
// frame 3 of channel 1 is at 3 * 2 + 1 = 7. The channel number c has to be below channels(), or
// the last read runs past the data.
std::vector<float> Channel(const AudioClip& clip, int c) {
    std::vector<float> out(static_cast<size_t>(clip.samples()));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = clip.data()[i * static_cast<size_t>(clip.channels()) + static_cast<size_t>(c)];
    return out;
}

// The largest distance from zero on either side; an empty vector gives 0.
float Peak(const std::vector<float>& x) {
    float p = 0;
    for (float s : x) p = std::max(p, std::abs(s));
    return p;
}

// The sum is kept in double because a music clip adds up hundreds of thousands of tiny squares,
// which would lose precision in a float.
float Rms(const std::vector<float>& x) {
    double sum = 0;
    for (float s : x) sum += static_cast<double>(s) * s;
    // Dividing by at least 1 makes an empty channel come out as 0 instead of 0 / 0.
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, x.size()))));
}

// How far the sample after the end strays from where the last two samples were heading,
// against the same error everywhere inside the clip (its 99.9th percentile). A seamless loop
// continues from its end into its start like any other pair of samples.
struct SeamCheck {
    // The worse of the two predictions that reach across the wrap.
    float atSeam;
    // The error that the clip's own waveform stays under 99.9 % of the time, so a noisy clip is
    // allowed a rougher seam than a smooth one.
    float inside;
};
// Needs at least three samples, since the inside errors start at index 2 and the percentile is
// read from them.
SeamCheck Seam(const std::vector<float>& x) {
    const size_t n = x.size();
    // Continues the straight line through the two earlier samples: after 0.1 and 0.2 it expects 2
    // * 0.2 - 0.1 = 0.3, and an actual 0.5 gives an error of 0.2. Adding n before the modulo keeps
    // the unsigned index from wrapping below zero.
    auto error = [&](size_t i) {  // predicting x[i] from the two before it, round the loop
        const float a = x[(i + n - 2) % n], b = x[(i + n - 1) % n];
        return std::abs(x[i] - (2 * b - a));
    };
    std::vector<float> errors;
    for (size_t i = 2; i < n; ++i) errors.push_back(error(i));
    // A partial sort is enough to put the right value at this one index. With 88198 errors the
    // index is 88109, which leaves 88 larger ones behind it.
    std::nth_element(errors.begin(), errors.begin() + static_cast<long>(errors.size() * 999 / 1000),
                     errors.end());
    // Index 0 is predicted from the last two samples and index 1 from the last and the first, so
    // these are the two predictions that mix the end with the start.
    return {std::max(error(0), error(1)), errors[errors.size() * 999 / 1000]};
}

// The period of the strongest repetition, in Hz, from the autocorrelation of the first second
// (averaged down to 11 kHz); the shortest lag within 10 % of the best one, so harmonics and
// multiples of the period do not fool it.
float Fundamental(const std::vector<float>& x, int rate, float minHz, float maxHz) {
    // Averaging four samples acts as a mild low-pass and cuts the work: at 44100 Hz the lags below
    // are counted at 11025 Hz.
    const int step = 4;
    std::vector<float> d;
    for (size_t i = 0; i + step <= std::min<size_t>(x.size(), static_cast<size_t>(rate));
         i += step) {
        float s = 0;
        for (int k = 0; k < step; ++k) s += x[i + static_cast<size_t>(k)];
        d.push_back(s / step);
    }
    const float r = static_cast<float>(rate) / step;
    // Low pitches mean long lags. For 15 to 150 Hz at 11025 Hz the search runs from lag 73 to lag
    // 735.
    const int lo = static_cast<int>(r / maxHz), hi = static_cast<int>(r / minHz);
    std::vector<double> ac(static_cast<size_t>(hi + 1), 0.0);
    for (int lag = lo; lag <= hi; ++lag) {
        double sum = 0, e0 = 0, e1 = 0;
        for (size_t i = 0; i + static_cast<size_t>(lag) < d.size(); ++i) {
            sum += d[i] * d[i + static_cast<size_t>(lag)];
            e0 += d[i] * d[i];
            e1 += d[i + static_cast<size_t>(lag)] * d[i + static_cast<size_t>(lag)];
        }
        // Dividing by the energy of both stretches makes a perfect repetition score about 1
        // whatever its loudness or the lag's overlap. The small constant keeps silence from
        // dividing by zero.
        ac[static_cast<size_t>(lag)] = sum / std::sqrt(e0 * e1 + 1e-12);
    }
    const double best = *std::max_element(ac.begin() + lo, ac.end());
    // Both ends are left out because a peak has to be no lower than its two neighbours. A 50 Hz
    // pulse repeats at lag 220 or 221 and also at 441; taking the first good peak gives 11025 /
    // 220 = 50.1 Hz rather than half of that. With no such peak the result is 0.
    for (int lag = lo + 1; lag < hi; ++lag)
        if (ac[static_cast<size_t>(lag)] >= 0.9 * best &&
            ac[static_cast<size_t>(lag)] >= ac[static_cast<size_t>(lag - 1)] &&
            ac[static_cast<size_t>(lag)] >= ac[static_cast<size_t>(lag + 1)])
            return r / static_cast<float>(lag);
    return 0;
}

// Zero crossings per second / 2: the pitch of a clean tone.
float ToneHz(const std::vector<float>& x, int rate) {
    // A sample of exactly zero counts as positive. A 0.2 second tone at 880 Hz crosses zero about
    // 352 times, and 352 / 2 / 0.2 = 880. The average covers the whole clip, so silence at its
    // ends would lower the figure.
    int crossings = 0;
    for (size_t i = 1; i < x.size(); ++i)
        if ((x[i - 1] < 0) != (x[i] < 0)) ++crossings;
    return static_cast<float>(crossings) / 2.0f /
           (static_cast<float>(x.size()) / static_cast<float>(rate));
}

struct ClipCase {
    const char* name;
    int channels;
    // Both limits are inclusive.
    float minSeconds, maxSeconds;
};

// GoogleTest finds this by the argument's namespace and prints the clip's name instead of the raw
// bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundClipTest : public ::testing::TestWithParam<ClipCase> {};

}  // namespace

TEST_P(SoundClipTest, HasItsShapeAndAHealthyLevel) {
    const ClipCase& c = GetParam();
    World world;
    auto clip = Sounds::Get(c.name);
    // Fatal, since everything after it dereferences the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    for (int ch = 0; ch < clip->channels(); ++ch) {
        const std::vector<float> x = Channel(*clip, ch);
        EXPECT_LE(Peak(x), 1.0f) << "clipping in channel " << ch;
        EXPECT_GE(Peak(x), 0.3f) << "too quiet in channel " << ch;
        EXPECT_GE(Rms(x), 0.02f) << "close to silence in channel " << ch;
        // Peak passes over a NaN, because std::max keeps its first argument when the comparison is
        // false, so finiteness needs a check of its own.
        for (float s : x) ASSERT_TRUE(std::isfinite(s));
    }
    if (Sounds::Loops(c.name)) {
        for (int ch = 0; ch < clip->channels(); ++ch) {
            const SeamCheck seam = Seam(Channel(*clip, ch));
            EXPECT_LE(seam.atSeam, seam.inside)
                << "the loop jumps where it wraps (channel " << ch << ")";
        }
    } else {
        // One-shots start and end at rest, or they click.
        const std::vector<float> x = Channel(*clip, 0);
        EXPECT_LT(std::abs(x.front()), 0.02f);
        EXPECT_LT(std::abs(x.back()), 0.02f);
    }
}

// The last argument names each case after its clip, so one sound can be picked with a test filter.
// Those names have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    All, SoundClipTest,
    ::testing::Values(ClipCase{"engine_loop", 1, 1.5f, 4}, ClipCase{"engine_idle", 1, 1.5f, 4},
                      ClipCase{"boost", 1, 0.5f, 2}, ClipCase{"offtrack_dirt", 1, 1, 4},
                      ClipCase{"impact_bike", 1, 0.2f, 1}, ClipCase{"impact_band", 1, 0.2f, 1},
                      ClipCase{"countdown_3_2", 1, 0.1f, 0.4f},
                      ClipCase{"countdown_1", 1, 0.1f, 0.4f},
                      ClipCase{"countdown_go", 1, 0.4f, 1.5f},
                      ClipCase{"button_click", 1, 0.01f, 0.2f}, ClipCase{"loading", 1, 0.5f, 3},
                      ClipCase{"music_menu", 2, 10, 40}, ClipCase{"music_race_a", 2, 10, 40},
                      ClipCase{"music_race_b", 2, 10, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundsTest, EveryNameIsCoveredAndUnknownNamesWarn) {
    World world;
    // Equal to the number of rows in the table above, so a new sound changes this count and should
    // bring a row with its limits.
    EXPECT_EQ(Sounds::Names().size(), 14u);
    for (const std::string& name : Sounds::Names()) EXPECT_TRUE(Sounds::Has(name)) << name;
    // One letter away from a real name: the lookup has to match exactly, return null and put the
    // bad name in the log.
    EXPECT_EQ(Sounds::Get("engine_loops"), nullptr);
    EXPECT_TRUE(world.log().ContainsSubstring("engine_loops"));
    EXPECT_FALSE(Sounds::Loops("boost"));
    EXPECT_TRUE(Sounds::Loops("music_menu"));
}

TEST(SoundsTest, ClipsAreMadeOncePerRuntimeAndTheSameEveryTime) {
    // Declared outside both runtimes so that the first clip is still alive when the second is
    // made. Otherwise the new one could land at the same address and the pointer comparison would
    // mean nothing.
    std::shared_ptr<AudioClip> first, again;
    {
        World world;
        first = Sounds::Get("engine_loop");
        EXPECT_EQ(Sounds::Get("engine_loop"), first) << "cached for the runtime";
        // The beeps for 3, 2 and 1 are one and the same clip under two names.
        EXPECT_EQ(Sounds::Get("countdown_1"), Sounds::Get("countdown_3_2"));
    }
    {
        World world;
        again = Sounds::Get("engine_loop");
    }
    EXPECT_NE(again, first) << "a new runtime makes its own";
    EXPECT_EQ(again->data(), first->data()) << "synthesis is deterministic";
    // Called directly on the synth after both runtimes have ended, so no cache of Sounds can make
    // the two results equal.
    EXPECT_EQ(EngineSynth::Boost()->data(), EngineSynth::Boost()->data());
}

TEST(SoundsTest, SeamCheckCatchesALoopCutAnywhere) {
    World world;
    auto clip = Sounds::Get("engine_loop");
    const std::vector<float> x = Channel(*clip, 0);
    int caught = 0;
    // Each cut keeps only the first part of the loop, so its end no longer leads into its start.
    // Three of four is enough, as a cut can happen to fall where the wave carries on smoothly.
    for (double cut : {0.13, 0.37, 0.58, 0.81}) {
        const std::vector<float> cutShort(
            x.begin(), x.begin() + static_cast<long>(cut * static_cast<double>(x.size())));
        const SeamCheck seam = Seam(cutShort);
        if (seam.atSeam > seam.inside) ++caught;
    }
    EXPECT_GE(caught, 3) << "most arbitrary cuts leave a jump the check sees";
}

TEST(SoundsTest, EngineFiresAtItsRevsAndPitchCoversIdleToFullRevs) {
    World world;
    // The search range of 15 to 150 Hz holds the expected 50 Hz as well as its half and its
    // double, so a wrong octave would show.
    const float loopHz = Fundamental(Channel(*Sounds::Get("engine_loop"), 0), 44100, 15, 150);
    EXPECT_NEAR(loopHz, EngineSynth::FiringHz(EngineSynth::kLoopRpm), 2.5f)
        << "50 firings a second at 6000 rpm";
    // A 500 cc single idles at 2500-3500 rpm: 21-29 firings a second at pitch 0.5.
    EXPECT_GE(loopHz * 0.5f, 20.0f);
    EXPECT_LE(loopHz * 0.5f, 30.0f);
    // Doubling the pitch doubles the measuring error too, hence twice the tolerance used for the
    // loop itself.
    EXPECT_NEAR(loopHz * 2.0f, EngineSynth::FiringHz(12000), 5.0f) << "full revs at pitch 2";
    const float idleHz = Fundamental(Channel(*Sounds::Get("engine_idle"), 0), 44100, 15, 150);
    EXPECT_NEAR(idleHz, EngineSynth::FiringHz(EngineSynth::kIdleRpm), 2.0f);
}

TEST(SoundsTest, StartToneIsHigherAndLongerThanTheBeeps) {
    World world;
    auto beep = Sounds::Get("countdown_3_2");
    auto go = Sounds::Get("countdown_go");
    EXPECT_NEAR(ToneHz(Channel(*beep, 0), 44100), 880.0f, 20.0f);
    // At least 1320 Hz, so the start tone is clearly higher and not merely within the beep's
    // tolerance.
    EXPECT_GT(ToneHz(Channel(*go, 0), 44100), 1.5f * 880.0f);
    EXPECT_GT(go->length(), 2.5f * beep->length());
}

TEST(SoundsTest, MusicIsStereoAndTheRacePlayListHasTwoLoops) {
    World world;
    const auto list = Sounds::RaceMusic();
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0]->data(), list[1]->data());
    for (const auto& clip : {Sounds::Get("music_menu"), list[0], list[1]}) {
        const std::vector<float> l = Channel(*clip, 0), r = Channel(*clip, 1);
        double diff = 0;
        for (size_t i = 0; i < l.size(); ++i) diff += std::abs(l[i] - r[i]);
        // The mean absolute difference between left and right; two identical channels would give
        // exactly 0.
        EXPECT_GT(diff / static_cast<double>(l.size()), 0.005)
            << clip->name() << " is not mono in two channels";
    }
}

TEST(SoundsTest, MusicIsRenderedOnlyWhenItsSamplesAreNeededAndHasTheLengthItDeclared) {
    // Pairs the length that is known without rendering with the function that does the rendering.
    struct Piece {
        const char* name;
        int samples;
        std::vector<float> (*render)();
    };
    for (const Piece& piece : {Piece{"music_menu", MusicSynth::MenuSamples(), &MusicSynth::MenuPcm},
                               Piece{"music_race_a", MusicSynth::RaceASamples(), &MusicSynth::RaceAPcm},
                               Piece{"music_race_b", MusicSynth::RaceBSamples(), &MusicSynth::RaceBPcm}}) {
        // A fresh runtime for each piece, so that its clip starts out unrendered.
        World world;
        auto clip = Sounds::Get(piece.name);
        ASSERT_NE(clip, nullptr);
        // Has to come before anything reads the samples, since reading them is what triggers the
        // rendering.
        EXPECT_FALSE(clip->ready()) << piece.name << ": rendered before anything asked for it";
        EXPECT_EQ(clip->samples(), piece.samples);
        const std::vector<float> rendered = piece.render();
        EXPECT_EQ(rendered.size(), static_cast<size_t>(piece.samples) * 2)
            << piece.name << ": the declared length is not the rendered one";
        // Kept as the 16-bit PCM the device plays.
        std::vector<int16_t> pcm(rendered.size());
        // Converts with the clip's own conversion, so the comparison below can demand exact
        // equality instead of a tolerance.
        std::transform(rendered.begin(), rendered.end(), pcm.begin(), &engine::AudioClip::ToPcm16);
        ASSERT_NE(clip->pcm16(), nullptr) << piece.name;
        EXPECT_EQ(*clip->pcm16(), pcm) << piece.name;
    }
}
