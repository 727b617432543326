// The tachometer dial: where the band marker sits and how much of the circle it fills, the
// needle's angle and look, and the tutorial's pinned needle.
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/Tachometer.h"
#include "game/race/UI_Tachometer.h"

namespace {

// Each call makes a new sprite, so the lit and unlit ones can be told apart by identity although
// they look the same.
std::shared_ptr<engine::Sprite> Plain() {
    return engine::Sprite::Create(engine::Texture2D::Create(4, 4));
}

// A dial listening to a tachometer, wired and woken as the race HUD's template does it.
class UI_TachometerTest : public ::testing::Test {
protected:
    engine::testing::World world;
    engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
    Tachometer* tachometer = nullptr;
    UI_Tachometer* dial = nullptr;
    engine::Image* needleImage = nullptr;
    engine::Image* band = nullptr;

    void SetUp() override {
        canvas.gameObject().AddComponent<engine::Canvas>();
        auto& piece = engine::RectTransform::Create("Piece", &canvas.transform());
        // Kept inactive while the parts are added, so the dial and tachometer don't wake before
        // their references, angles and listener are set. Activating the piece at the end wakes
        // them fully wired.
        piece.gameObject().SetActive(false);
        tachometer = &engine::GameObject::Create("Tachometer", &piece.transform())
                          .AddComponent<Tachometer>();
        auto& dialRect = engine::RectTransform::Create("Dial", &piece.transform());
        dial = &dialRect.gameObject().AddComponent<UI_Tachometer>();
        auto& needle = engine::RectTransform::Create("Needle", &dialRect.transform());
        needleImage = &needle.gameObject().AddComponent<engine::Image>();
        band = &engine::RectTransform::Create("Band", &dialRect.transform())
                    .gameObject()
                    .AddComponent<engine::Image>();
        band->type = engine::Image::Type::Filled;
        dial->targetTachometer = tachometer;
        dial->pointerRectTransform = &needle;
        dial->perfectRotationSpeedArea = band;
        dial->activeSprite = Plain();
        dial->inactiveSprite = Plain();
        // The scale runs backwards: the needle's angle falls from 135 to -135 as the speed rises
        // from 0 to 3000, which is 0.09 degrees per unit.
        dial->minAngle = 135.0f;
        dial->maxAngle = -135.0f;
        tachometer->OnTachometerSpeedValueChanged +=
            [this](float v) { dial->OnRotationSpeedChanged(v); };
        piece.gameObject().SetActive(true);
    }

    // Sets the band's width; its top stays at 2500, so a range of 400 puts the bottom at 2100.
    void Initialize(float boostRange) {
        PlayerStatistics stats;
        stats.BoostRange.SetBaseValue(boostRange);
        stats.EngineRotationLoss.SetBaseValue(1500.0f);
        tachometer->Initialize(stats);
    }
    // The needle as the tachometer would show it at this value.
    void Show(float rotationSpeed) {
        // Stores the value as well as sending it, so the field and the event argument agree
        // whichever one a listener reads. The tachometer's own update isn't involved.
        tachometer->rotationSpeed = rotationSpeed;
        tachometer->OnTachometerSpeedValueChanged.Invoke(rotationSpeed);
    }
    // Quaternion::Angle is unsigned and compares the rotations themselves, so a result near 0
    // means a match however the angle is written: 270 and -90 are the same turn.
    static float TurnFrom(const engine::Transform& t, float degrees) {
        return engine::Quaternion::Angle(t.localRotation(),
                                         engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
    float NeedleOff(float degrees) const {
        return TurnFrom(dial->pointerRectTransform->transform(), degrees);
    }
};

TEST_F(UI_TachometerTest, BandMarkerTurnsToTheBandsTopAndFillsItsWidth) {
    struct Case {
        float scaleStart, scaleEnd, boostRange;
        float angle, fill;
    };
    // The marker's angle is the scale's start plus 2500/3000 of its span, and the fill is the
    // band's share of a full circle. On a 0 to 150 scale that is 125 degrees, and a width of 400
    // covers 400/3000 * 150 = 20 degrees. On the 270-degree dial the same band covers 36. With a
    // range of 3000 the bottom would be -500, so just 0 to 2500 is drawn, which is 125 degrees.
    const Case cases[] = {
        {0.0f, 150.0f, 400.0f, 125.0f, 20.0f / 360.0f},     // 2100..2500 of 3000
        {135.0f, -135.0f, 400.0f, -90.0f, 36.0f / 360.0f},  // the game's dial, turning back
        {0.0f, 150.0f, 3000.0f, 125.0f, 125.0f / 360.0f},   // a band below 0 is cut at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boostRange);
        dial->perfectAreaMinAngle = c.scaleStart;
        dial->perfectAreaMaxAngle = c.scaleEnd;
        Initialize(c.boostRange);
        // Called by hand to lay out the marker again on the same dial for each case. The scale and
        // the band have to be set before it, since no frame runs ahead of the checks.
        dial->Start();
        EXPECT_NEAR(TurnFrom(band->transform(), c.angle), 0.0f, 0.05f);
        EXPECT_NEAR(band->fillAmount, c.fill, 1e-5f);
    }
}

TEST_F(UI_TachometerTest, BandSetInTheFrameTheDialIsMadeIsTheOneShown) {
    // The race builds the HUD, then sets the band from the player's statistics.
    dial->perfectAreaMinAngle = 0.0f;
    dial->perfectAreaMaxAngle = 150.0f;
    Initialize(1000.0f);  // 1500..2500
    // Start isn't called directly here, so the frame itself has to lay out the marker, using the
    // band set after the dial woke: 1000/3000 of 150 degrees is 50.
    world.RunFrames(1);
    EXPECT_NEAR(band->fillAmount, 50.0f / 360.0f, 1e-5f);
}

TEST_F(UI_TachometerTest, NeedleFollowsTheProgressAndLightsUpInTheBand) {
    Initialize(400.0f);
    EXPECT_NEAR(NeedleOff(135.0f), 0.0f, 0.05f);  // shown once at 0 when it woke
    struct Case {
        float rotationSpeed, angle;
        bool lit;
    };
    // Angles follow 135 - 0.09 * speed, so 2100 gives 135 - 189 = -54. Both edges of the band,
    // 2100 and 2500, count as inside it.
    for (const Case& c : {Case{1500, 0, false}, Case{2100, -54, true}, Case{2500, -90, true},
                          Case{2600, -99, false}, Case{3000, -135, false}}) {
        SCOPED_TRACE(c.rotationSpeed);
        Show(c.rotationSpeed);
        EXPECT_NEAR(NeedleOff(c.angle), 0.0f, 0.05f);
        EXPECT_EQ(needleImage->sprite, c.lit ? dial->activeSprite : dial->inactiveSprite);
    }
}

TEST_F(UI_TachometerTest, PinnedNeedleIgnoresTheTachometerUntilReset) {
    // The pinned angles depend on the band, so it has to be set before the needle is pinned.
    Initialize(400.0f);
    dial->SetOnPerfectMax();
    EXPECT_TRUE(dial->forced);
    EXPECT_NEAR(NeedleOff(-90.0f), 0.0f, 0.05f);
    // Unpinned, 600 would turn the needle to 135 - 54 = 81; it stays at the band's top, -90.
    Show(600.0f);
    EXPECT_NEAR(NeedleOff(-90.0f), 0.0f, 0.05f);
    // The pin can move straight from the band's top to its bottom without a reset in between.
    dial->SetOnPerfectMin();
    EXPECT_NEAR(NeedleOff(-54.0f), 0.0f, 0.05f);
    // Lifts the pin, after which the next value sent moves the needle again.
    dial->ResetTachometer();
    Show(600.0f);
    EXPECT_NEAR(NeedleOff(81.0f), 0.0f, 0.05f);
}

}  // namespace
