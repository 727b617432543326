/*
 * Plays the race countdown and its signs in a simulated world, then reads back which images are
 * on, their alpha and scale, and which beeps are playing. The first fixture wires an inactive
 * overlay with signs and a clip source, wakes it, and Start() hands over the callback that records
 * when the race may begin. The tachometer beside it on the HUD decides which of the two GO signs
 * appears. The second fixture animates a single sign without a countdown. In both, nothing moves
 * until a test runs the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/CountDownTimer.h"
#include "game/bike/Tachometer.h"

namespace {

// The clip is short but outlasts the check: a beep begun at 1.0 s still plays at 1.05 s, where the
// first test looks.
std::shared_ptr<engine::AudioClip> Beep(std::string_view name) {
    return engine::AudioClip::Create(std::string(name), 4410, 1, 44100);  // 0.1 s of silence
}

// The Image goes on before the element, because the tests read sign->image without ever assigning
// it. It starts switched off, so an enabled image later means that an animation switched it on.
CountDownTimerElement& MakeSign(const std::string& name, engine::Transform& parent) {
    auto& rect = engine::RectTransform::Create(name, &parent);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetEnabled(false);
    return rect.gameObject().AddComponent<CountDownTimerElement>();
}

// The race HUD: a tachometer piece and the countdown overlay side by side.
class CountDownTimerTest : public ::testing::Test {
protected:
    // The order of the members matters: hud and tachometer are created by their initialisers, so
    // the world must be there first, and hud must exist before it can serve as a parent.
    engine::testing::World world;
    engine::RectTransform& hud = engine::RectTransform::Create("GameRoomUI");
    Tachometer& tachometer = engine::RectTransform::Create("TachometerPiece", &hud.transform())
                                 .gameObject()
                                 .AddComponent<Tachometer>();
    CountDownTimer* countdown = nullptr;
    std::vector<std::string> clipsAsked;
    int starts = 0;
    float startedAt = -1.0f;

    void SetUp() override {
        hud.gameObject().AddComponent<engine::Canvas>();
        engine::GameObject& overlay =
            engine::RectTransform::Create("CountDown", &hud.transform()).gameObject();
        overlay.SetActive(false);  // wired before it wakes, as a template is
        countdown = &overlay.AddComponent<CountDownTimer>();
        // The clip source is set while the overlay is inactive, since the clips are asked for
        // before Initialize: the first test finds all three names right after SetUp.
        countdown->clips = [this](std::string_view name) {
            clipsAsked.emplace_back(name);
            return Beep(name);
        };
        for (const char* n : {"3", "2", "1"})
            countdown->CountDownImages.emplace_back(&MakeSign(n, overlay.transform()));
        countdown->RegularGO = &MakeSign("GO", overlay.transform());
        countdown->AcceleratedGO = &MakeSign("GO fast", overlay.transform());
        overlay.SetActive(true);
    }
    // The callback stamps the world's time. No frames have run before Start(), so startedAt is
    // also the length of the countdown.
    void Start() {
        countdown->Initialize([this] {
            ++starts;
            startedAt = engine::Time::time();
        });
    }
    static bool Shown(const engine::Ref<CountDownTimerElement>& sign) {
        return sign->image->enabled();
    }
};

TEST_F(CountDownTimerTest, SignsAndBeepsASecondApartThenGoAndTheCallback) {
    // Three names serve four steps, as "3" and "2" share one clip.
    EXPECT_EQ(clipsAsked,
              (std::vector<std::string>{"countdown_3_2", "countdown_1", "countdown_go"}));
    Start();
    EXPECT_EQ(countdown->tachometer.get(), &tachometer);
    world.RunSeconds(0.95);
    EXPECT_FALSE(Shown(countdown->CountDownImages[0]));
    EXPECT_FALSE(countdown->countdown_3_2->isPlaying());

    world.RunSeconds(0.1);  // 1.05 s: "3"
    EXPECT_TRUE(Shown(countdown->CountDownImages[0]));
    EXPECT_TRUE(countdown->countdown_3_2->isPlaying());
    EXPECT_FALSE(Shown(countdown->CountDownImages[1]));
    world.RunSeconds(1.0);  // 2.05 s: "2", and "3" is gone again
    EXPECT_TRUE(Shown(countdown->CountDownImages[1]));
    EXPECT_FALSE(Shown(countdown->CountDownImages[0]));
    world.RunSeconds(1.0);  // 3.05 s: "1" with its own beep
    EXPECT_TRUE(Shown(countdown->CountDownImages[2]));
    EXPECT_TRUE(countdown->countdown_1->isPlaying());
    EXPECT_EQ(starts, 0);

    // The world stands at 3.05 s here, so the wait covers GO at 4 s with about a second to spare.
    ASSERT_TRUE(world.RunUntil([&] { return starts > 0; }, 2.0));
    EXPECT_NEAR(startedAt, 4.0f, 0.02f);
    EXPECT_TRUE(Shown(countdown->RegularGO));
    EXPECT_FALSE(Shown(countdown->AcceleratedGO));
    EXPECT_TRUE(countdown->countdown_GO->isPlaying());
    world.RunSeconds(1.0);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(Shown(countdown->RegularGO));  // hid itself
}

TEST_F(CountDownTimerTest, NeedleInTheBandAtGoShowsTheAcceleratedSign) {
    // With both decrease rates at zero the needle stays at 2300 through the whole countdown and is
    // still there when GO judges it.
    tachometer.rotationSpeed = 2300.0f;
    tachometer.rotationSpeedDecrease = 0.0f;
    tachometer.onPerfectRotationSpeedRotationDecrease = 0.0f;
    Start();
    ASSERT_TRUE(world.RunUntil([&] { return starts > 0; }, 5.0));
    EXPECT_TRUE(Shown(countdown->AcceleratedGO));
    EXPECT_FALSE(Shown(countdown->RegularGO));
}

TEST_F(CountDownTimerTest, FewerNumberSignsGoToGoAfterTheLastOne) {
    // GO comes one second after the last number, so n signs give n + 1 seconds: three signs end at
    // 4 s, this single one at 2 s.
    countdown->CountDownImages.resize(1);
    Start();
    ASSERT_TRUE(world.RunUntil([&] { return starts > 0; }, 5.0));
    EXPECT_NEAR(startedAt, 2.0f, 0.02f);
}

TEST_F(CountDownTimerTest, CountdownAudioBySecondsLeft) {
    struct Case {
        int seconds;
        bool beep32, beep1;
    };
    for (const Case& c : {Case{3, true, false}, Case{2, true, false}, Case{1, false, true},
                          Case{0, false, false}, Case{4, false, false}}) {
        // No time passes between the cases, so a beep from the previous one would still be
        // playing. Both are stopped to make each result belong to its own call.
        countdown->countdown_3_2->Stop();
        countdown->countdown_1->Stop();
        countdown->PlayCountdownAudio(c.seconds);
        EXPECT_EQ(countdown->countdown_3_2->isPlaying(), c.beep32) << c.seconds;
        EXPECT_EQ(countdown->countdown_1->isPlaying(), c.beep1) << c.seconds;
    }
}

// One sign on fine frames (2 ms), so the values can be read close to the moment they belong to.
class SignAnimationTest : public ::testing::Test {
protected:
    engine::testing::World world{engine::testing::WorldOptions{.frameSeconds = 0.002}};
    engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
    CountDownTimerElement* sign = nullptr;
    engine::Image* image = nullptr;

    void SetUp() override {
        canvas.gameObject().AddComponent<engine::Canvas>();
        sign = &MakeSign("Sign", canvas.transform());
        image = sign->image.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use image
        // without checking it again.
        ASSERT_NE(image, nullptr);
    }

    struct Probe {
        double at;  // seconds after the animation began
        float v;    // alpha and x, y scale; below 0: the image is switched off
    };
    // Probes must be in ascending order, because the world runs only by the difference to the
    // previous one: 0.125 and then 0.2 runs another 0.075 s.
    void Check(const std::vector<Probe>& probes) {
        double now = 0.0;
        for (const Probe& p : probes) {
            world.RunSeconds(p.at - now);
            now = p.at;
            SCOPED_TRACE(p.at);
            if (p.v < 0.0f) {
                EXPECT_FALSE(image->enabled());
                continue;
            }
            ASSERT_TRUE(image->enabled());
            // The tolerance leaves room for a frame or two: the steepest sine moves about 0.013 in
            // 2 ms.
            EXPECT_NEAR(image->color.a, p.v, 0.03f);
            const engine::Vector3 scale = image->transform().localScale();
            EXPECT_FLOAT_EQ(scale.x, image->color.a);
            EXPECT_FLOAT_EQ(scale.y, image->color.a);
            EXPECT_EQ(scale.z, 0.0f);
        }
    }
};

// Showing follows 1 - cos(pi/2 * t/d): at 0.125 of 0.25 s that is 1 - cos(pi/4) = 0.2929. Hiding
// begins at 0.5 s and follows cos(pi/2 * t/d), so 0.75 s is halfway and gives 0.7071.
TEST_F(SignAnimationTest, NumberShowsEasingInHoldsThenHidesAndSwitchesOff) {
    sign->AnimateCD();
    EXPECT_TRUE(image->enabled());
    // Sine in over 0.25 s; 0.25 s held; sine in back to 0 over 0.5 s.
    Check({{0.125, 0.2929f},
           {0.2, 0.6910f},
           {0.4, 1.0f},
           {0.75, 0.7071f},
           {0.9, 0.3090f},
           {1.05, -1.0f}});
}

// Up in 0.25 s, then straight down in 0.3 s: at 0.1 s 0.1/0.25 = 0.4, at 0.4 s 1 - 0.15/0.3 = 0.5,
// and off after 0.55 s.
TEST_F(SignAnimationTest, GoShowsAndHidesLinearlyWithoutAPause) {
    sign->AnimateGO();
    Check({{0.1, 0.4f}, {0.2, 0.8f}, {0.4, 0.5f}, {0.5, 0.1667f}, {0.6, -1.0f}});
}

TEST_F(SignAnimationTest, AStartedAgainSignIsNotSwitchedOffByItsEarlierAnimation) {
    sign->AnimateCD();
    world.RunSeconds(0.6);  // hiding
    sign->AnimateGO();
    world.RunSeconds(0.42);  // the number's hiding would have switched it off at 0.4
    EXPECT_TRUE(image->enabled());
    // At 0.42 s GO is 0.17 s into its hiding, which leaves about 0.433.
    EXPECT_NEAR(image->color.a, 1.0f - 0.17f / 0.3f, 0.03f);  // GO's own hiding
}

}  // namespace
