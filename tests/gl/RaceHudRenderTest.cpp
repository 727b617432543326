// The race HUD drawn by the GL backend on a 1280 x 720 window: the dial's band marker lies
// over the band of the scale, the needle points where the value is and lights up in the band,
// and the controls show where players press them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/ArtSprites.h"
#include "content/templates/RaceHud.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stats/PlayerStatistics.h"
#include "game/bike/Tachometer.h"
#include "tests/gl/GlFixture.h"

using namespace engine;

namespace gltest {
namespace {

class RaceHudRenderTest : public GlTest {
protected:
    static constexpr int kHudWidth = 1280, kHudHeight = 720;
    Tachometer* tachometer = nullptr;
    Rect dial;

    WindowOptions Options() const override {
        WindowOptions o = GlTest::Options();
        o.width = kHudWidth;
        o.height = kHudHeight;
        return o;
    }

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeCamera();
        RectTransform& hud = RectTransform::Create("RaceHud");
        hud.gameObject().AddComponent<Canvas>();
        hud.gameObject().AddComponent<CanvasScaler>();
        Instantiate(content::RaceHud::TachometerPiece(), &hud.transform());
        Instantiate(content::RaceHud::Countdown(), &hud.transform());
        Instantiate(content::RaceHud::SteeringButtons(), &hud.transform());
        tachometer =
            GameObject::Find("RaceHud/TachometerPiece/Tachometer")->GetComponent<Tachometer>();
        PlayerStatistics stats;
        stats.BoostRange.SetBaseValue(400.0f);  // 2100..2500 of 3000
        stats.EngineRotationLoss.SetBaseValue(1500.0f);
        tachometer->Initialize(stats);
        dial = GameObject::Find("RaceHud/TachometerPiece/Dial")
                   ->GetComponent<RectTransform>()
                   ->GetWorldRect();
    }

    // The needle held at a value, as the tachometer shows it.
    void Needle(float rotationSpeed) {
        tachometer->rotationSpeed = rotationSpeed;
        tachometer->rotationSpeedDecrease = tachometer->onPerfectRotationSpeedRotationDecrease =
            0.0f;
        tachometer->OnTachometerSpeedValueChanged.Invoke(rotationSpeed);
    }

    // The screen pixel on the dial at a scale value (0..1) and a radius in dial-art pixels.
    Rgb OnDial(const Picture& p, float value, float artRadius) const {
        const float a = content::Tacho::ValueAngle(value) * Mathf::Deg2Rad;
        const float r = artRadius / 128.0f * dial.width * 0.5f;
        const Vector2 c = dial.center();
        return p.At(static_cast<int>(c.x + r * std::cos(a)),
                    static_cast<int>(c.y + r * std::sin(a)));
    }
    // A pixel of an element, `down` of its height below its centre.
    static Rgb Below(const Picture& p, const char* path, float down) {
        const Rect r = GameObject::Find(path)->GetComponent<RectTransform>()->GetWorldRect();
        return p.At(static_cast<int>(r.center().x),
                    static_cast<int>(r.center().y - r.height * down));
    }
};

bool Green(const Rgb& c) {
    return c.g > 120 && c.g > c.r + 60 && c.g > c.b + 50;
}
bool Orange(const Rgb& c) {
    return c.r > 170 && c.g > 40 && c.g < 170 && c.b < 90;
}

TEST_F(RaceHudRenderTest, BandMarkerCoversTheBandAndTheNeedlePointsAtTheValue) {
    Needle(0.0f);
    const Picture p = Render(2);
    ASSERT_EQ(p.width, kHudWidth);
    // The band of 2100..2500 is green on the scale track (hatched: green between the
    // stripes); the track elsewhere is not.
    auto greenAround = [&](float v) {
        int green = 0;
        for (int i = -4; i <= 4; ++i) green += Green(OnDial(p, v + 0.004f * static_cast<float>(i), 94)) ? 1 : 0;
        return green;
    };
    for (float v : {0.71f, 0.77f, 0.82f}) EXPECT_GE(greenAround(v), 4) << v;
    for (float v : {0.3f, 0.6f, 0.9f}) EXPECT_EQ(greenAround(v), 0) << v;
    // At 0 the orange needle points to the scale's start (lower left), not its end.
    EXPECT_TRUE(Orange(OnDial(p, 0.0f, 70))) << OnDial(p, 0.0f, 70);
    EXPECT_FALSE(Orange(OnDial(p, 1.0f, 70))) << OnDial(p, 1.0f, 70);

    // Inside the band the needle turns there and lights up green.
    Needle(2300.0f);
    const Picture lit = Render(2);
    EXPECT_TRUE(Green(OnDial(lit, 2300.0f / 3000.0f, 60))) << OnDial(lit, 2300.0f / 3000.0f, 60);
    EXPECT_FALSE(Orange(OnDial(lit, 0.0f, 70))) << OnDial(lit, 0.0f, 70);
}

TEST_F(RaceHudRenderTest, ThrottleAndArrowsShowWherePlayersPressThem) {
    const Picture p = Render(2);
    // The green face under the throttle's white chevrons.
    const char* throttle = "RaceHud/TachometerPiece/Shifter";
    EXPECT_TRUE(Green(Below(p, throttle, 0.34f))) << Below(p, throttle, 0.34f);
    EXPECT_FALSE(Green(Below(p, throttle, 0.0f))) << Below(p, throttle, 0.0f);
    // The dimmed arrows still stand out from what is behind them.
    for (const char* arrow :
         {"RaceHud/SteeringButtons/Left/Arrow", "RaceHud/SteeringButtons/Right/Arrow"}) {
        const Rect r = GameObject::Find(arrow)->GetComponent<RectTransform>()->GetWorldRect();
        const int drawn =
            p.CountNot(kBackground, static_cast<int>(r.xMin()), static_cast<int>(r.yMin()),
                       static_cast<int>(r.xMax()), static_cast<int>(r.yMax()));
        EXPECT_GT(drawn, static_cast<int>(r.width * r.height * 0.5f)) << arrow;
    }
    // Nothing of the HUD is drawn in the middle of the screen before the countdown starts.
    EXPECT_EQ(p.CountNot(kBackground, 560, 300, 720, 420), 0);
}

// The dial with the needle too low, in the band and too high, in a landscape and an upright
// window (kept under SPEEDWAY_SCREENSHOT_DIR to look at): the word under the hub is drawn in
// light ink inside the face, and changes with the state.
TEST_F(RaceHudRenderTest, TheNeedlesStateWordInBothOrientations) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1280, 720}, Shape{720, 1280}}) {
        window().SetSize(shape.width, shape.height);
        ASSERT_EQ(window().drawableWidth(), shape.width) << "the X screen is smaller than the window";
        std::vector<std::string> words;
        for (auto [state, rotationSpeed] : {std::pair{"low", 900.0f}, std::pair{"perfect", 2300.0f},
                                            std::pair{"high", 2850.0f}}) {
            const std::string shot =
                std::string("tachometer_") + state + "_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
            SCOPED_TRACE(shot);
            Needle(rotationSpeed);
            const Picture p = Render(2);
            KeepFrame(shot);
            GameObject* word = GameObject::Find("RaceHud/TachometerPiece/Dial/NeedleState");
            ASSERT_NE(word, nullptr);
            words.push_back(word->GetComponent<Text>()->text);
            const Rect box = word->GetComponent<RectTransform>()->GetWorldRect();
            const Rect face = GameObject::Find("RaceHud/TachometerPiece/Dial")->GetComponent<RectTransform>()->GetWorldRect();
            EXPECT_GE(box.xMin(), face.xMin());
            EXPECT_LE(box.xMax(), face.xMax());
            EXPECT_GE(box.yMin(), face.yMin());
            int light = 0;
            for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y)
                for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
                    const Rgb c = p.At(x, y);
                    light += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
                }
            EXPECT_GT(light, static_cast<int>(box.width * box.height * 0.08f)) << "the word is drawn";
        }
        EXPECT_NE(words[0], words[1]);
        EXPECT_NE(words[1], words[2]);
        EXPECT_NE(words[0], words[2]);
    }
}

}  // namespace
}  // namespace gltest
