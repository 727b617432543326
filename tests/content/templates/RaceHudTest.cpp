// The race HUD pieces on a phone-sized screen: where they sit, that they are wired to each
// other as the race expects, and that fingers on them steer the bike and rev the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <string_view>
#include <vector>
#include <stdexcept>
#include <string>

#include "content/art/ArtSprites.h"
#include "content/art/Art.h"
#include "content/templates/GameRoomHud.h"
#include "content/templates/RaceHud.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeController.h"
#include "game/race/CountDownTimer.h"
#include "game/bike/Shifter.h"
#include "game/bike/Tachometer.h"
#include "game/race/UI_Input.h"
#include "game/core/LanguageController.h"
#include "game/race/UI_Tachometer.h"
#include "tests/support/ColourBlindView.h"

namespace et = engine::testing;

namespace {

// The three pieces under one HUD canvas on a 1280 x 720 landscape screen.
class RaceHudTest : public ::testing::Test {
protected:
    // Constructed before SetUp runs, so there is a runtime for the HUD objects to be created in.
    et::World world;
    // The object belongs to the world; this pointer only refers to it.
    engine::RectTransform* hud = nullptr;

    void SetUp() override {
        // The resolution comes before the canvas, so the scaler works from this width: 1280 / 1920
        // is a scale of 2/3, and 225 canvas units become 150 pixels.
        engine::Screen::SetResolution(1280, 720);
        hud = &engine::RectTransform::Create("RaceHud");
        hud->gameObject().AddComponent<engine::Canvas>();
        hud->gameObject().AddComponent<engine::CanvasScaler>();  // 1920 x 1080, width-matched
        engine::Instantiate(content::RaceHud::TachometerPiece(), &hud->transform());
        engine::Instantiate(content::RaceHud::Countdown(), &hud->transform());
        engine::Instantiate(content::RaceHud::SteeringButtons(), &hud->transform());
        // The layout and the pieces' start-up get one frame before a test reads positions or
        // references.
        world.RunFrames(1);
    }

    // Paths are relative to the HUD root. A wrong path records a failure and yields a fresh empty
    // object, so the caller still holds a valid reference.
    static engine::GameObject& At(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find("RaceHud/" + path);
        if (!go) ADD_FAILURE() << "no " << path;
        return go ? *go : engine::GameObject::Create("missing");
    }
    // A reference cannot be null, so a missing component throws; GoogleTest reports the exception
    // as a failure of that test and goes on with the next.
    template <class T>
    static T& Get(const std::string& path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    static engine::Rect ScreenRect(const std::string& path) {
        return Get<engine::RectTransform>(path).GetWorldRect();
    }
    // There is no ground in this world, so gravity is off to keep the bike from falling.
    static BikeController& MakeBike() {
        engine::GameObject& go = engine::GameObject::Create("Bike");
        go.AddComponent<engine::Rigidbody>().useGravity = false;
        return go.AddComponent<BikeController>();
    }
};

float Turn(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 100 and 100 to 200 pass as separate.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_F(RaceHudTest, ThumbControlsSitInTheBottomCornersAtAReadableSize) {
    struct Piece {
        const char* path;
        float minPixels;  // smallest side on this screen (about 1.4 cm and more on a phone)
        bool rightHalf;
    };
    const Piece pieces[] = {{"SteeringButtons/Left", 150, false},
                            {"SteeringButtons/Right", 150, false},
                            {"TachometerPiece/Shifter", 150, true},
                            {"TachometerPiece/Dial", 250, true}};
    // Kept in the order of pieces, so 0 is Left, 1 is Right, 2 is the shifter and 3 is the dial.
    std::array<engine::Rect, 4> rects;
    for (size_t i = 0; i < std::size(pieces); ++i) {
        const Piece& p = pieces[i];
        SCOPED_TRACE(p.path);
        const engine::Rect r = rects[i] = ScreenRect(p.path);
        EXPECT_GE(r.xMin(), 0.0f);
        EXPECT_LE(r.xMax(), 1280.0f);
        EXPECT_GE(r.yMin(), 0.0f);
        // The y axis runs upwards from the bottom edge, so a top at or below 360 keeps the piece
        // in the lower half.
        EXPECT_LE(r.yMax(), 720.0f * 0.5f);  // low on the screen, under the thumbs
        EXPECT_GE(std::min(r.width, r.height), p.minPixels);
        EXPECT_EQ(r.center().x > 640.0f, p.rightHalf);
        // Comparing with the earlier pieces only covers each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, rects[j])) << pieces[j].path;
    }
    EXPECT_LT(rects[0].xMin(), 60.0f);  // Left hugs the left edge
    EXPECT_LT(rects[0].xMax(), rects[1].xMin());
    EXPECT_GT(rects[2].xMax(), 1220.0f);  // the throttle hugs the bottom-right corner
    EXPECT_LT(rects[2].yMin(), 60.0f);
    // The countdown signs are centred across the screen, above the controls.
    const auto& sign = Get<engine::RectTransform>("Countdown/Sign3");
    const engine::Rect full = sign.rect();
    EXPECT_NEAR(sign.transform().position().x, 640.0f, 1.0f);
    EXPECT_GT(sign.transform().position().y, 360.0f);
    // The sign's own rect is in canvas units and must be scaled to get pixels: at 2/3, a width of
    // 270 units is just the 180 pixels asked for.
    EXPECT_GE(full.width * hud->gameObject().GetComponent<engine::Canvas>()->scaleFactor(), 180.0f);
}

// Checks the links between the pieces first, then runs a whole countdown, and last removes the
// tachometer as the race does. The removal comes at the end because the countdown reads the
// needle.
TEST_F(RaceHudTest, CountdownFindsTheTachometerAndTheRaceRemovesOnlyItsPiece) {
    auto& countdown = Get<CountDownTimer>("Countdown");
    auto& tachometer = Get<Tachometer>("TachometerPiece/Tachometer");
    EXPECT_EQ(Get<Shifter>("TachometerPiece/Shifter").tachometer.get(), &tachometer);
    EXPECT_EQ(Get<UI_Tachometer>("TachometerPiece/Dial").targetTachometer.get(), &tachometer);
    ASSERT_EQ(countdown.CountDownImages.size(), 3u);
    // The images must be in the order in which they are shown, from 3 down to 1.
    const char* signs[] = {"countdown_3", "countdown_2", "countdown_1"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(countdown.CountDownImages[i]->image->sprite->name, signs[i]);
    EXPECT_NE(countdown.AcceleratedGO->image->sprite, countdown.RegularGO->image->sprite);
    for (const auto* source :
         {&countdown.countdown_3_2, &countdown.countdown_1, &countdown.countdown_GO})
        ASSERT_TRUE(*source && (*source)->clip);
    EXPECT_EQ(countdown.countdown_GO->clip->name(), "countdown_go");

    // A needle held in the band at "GO" shows the gold sign.
    tachometer.rotationSpeed = 2300.0f;
    // Both rates of fall are set to zero, so the needle stays at 2300 until the countdown ends.
    // Otherwise it would sink with no finger on the throttle and could leave the band before "GO".
    tachometer.rotationSpeedDecrease = tachometer.onPerfectRotationSpeedRotationDecrease = 0.0f;
    bool started = false;
    countdown.Initialize([&] { started = true; });
    EXPECT_EQ(countdown.tachometer.get(), &tachometer);
    ASSERT_TRUE(world.RunUntil([&] { return started; }, 5.0));
    EXPECT_TRUE(countdown.AcceleratedGO->image->enabled());
    EXPECT_FALSE(countdown.RegularGO->image->enabled());

    // At the start the race removes the tachometer's parent: the piece, not the HUD.
    engine::Object::Destroy(tachometer.transform().parent()->gameObject());
    // Destruction is completed by the frame, so the objects are looked up only after it.
    world.RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("RaceHud/TachometerPiece"), nullptr);
    EXPECT_NE(engine::GameObject::Find("RaceHud/SteeringButtons/Left"), nullptr);
    EXPECT_NE(engine::GameObject::Find("RaceHud/Countdown/AcceleratedGO"), nullptr);
}

// The tap plays out over two frames, finger down and then up, so the steering flag is checked
// after each. The buttons reach the bike only once it is registered as their receiver.
TEST_F(RaceHudTest, TapOnTheLeftArrowSteersTheBikeUntilReleased) {
    BikeController& bike = MakeBike();
    Get<UI_Input>("SteeringButtons").RegisterInputReceiver(bike);
    ASSERT_TRUE(et::Tap("RaceHud/SteeringButtons/Left"));
    world.RunFrames(1);  // down
    EXPECT_TRUE(bike.leftSteer);
    EXPECT_FALSE(bike.rightSteer);
    world.RunFrames(1);  // up
    EXPECT_FALSE(bike.leftSteer);
}

// The first number given to TouchBegin and TouchEnd identifies the finger, which lets two presses
// overlap and end separately.
TEST_F(RaceHudTest, OneFingerSteersWhileAnotherHoldsTheThrottle) {
    BikeController& bike = MakeBike();
    Get<UI_Input>("SteeringButtons").RegisterInputReceiver(bike);
    auto& shifter = Get<Shifter>("TachometerPiece/Shifter");
    auto& tachometer = Get<Tachometer>("TachometerPiece/Tachometer");
    auto& needle = Get<engine::RectTransform>("TachometerPiece/Dial/Needle");
    // A copy taken before any touch, as the needle's own rotation changes during the test.
    const engine::Quaternion atRest = needle.transform().localRotation();

    ASSERT_TRUE(et::TouchBegin(0, "RaceHud/SteeringButtons/Right"));
    world.RunFrames(2);
    ASSERT_TRUE(et::TouchBegin(1, "RaceHud/TachometerPiece/Shifter"));
    // Holding for half a second gives the revs time to climb and the dial time to turn its needle.
    world.RunSeconds(0.5);
    EXPECT_TRUE(bike.rightSteer);
    EXPECT_TRUE(shifter.isPressed);
    EXPECT_GT(tachometer.rotationSpeed, 50.0f);
    EXPECT_GT(engine::Quaternion::Angle(needle.transform().localRotation(), atRest), 1.0f);
    EXPECT_EQ(Get<engine::Image>("TachometerPiece/Shifter").activeSprite()->name,
              "button_throttle_pressed");

    // The throttle finger lifts first, to show that ending one touch does not release the button
    // under the other.
    et::TouchEnd(1);
    world.RunFrames(2);
    EXPECT_FALSE(shifter.isPressed);
    EXPECT_TRUE(bike.rightSteer);  // the other finger still holds it
    et::TouchEnd(0);
    world.RunFrames(2);
    EXPECT_FALSE(bike.rightSteer);
}

}  // namespace

// WarmArt paints what the pieces draw while the scene loads; a sprite missing from its list
// would be painted on the frame the race shows it instead.
TEST_F(RaceHudTest, EverySpriteThePiecesDrawIsInTheWarmedList) {
    const std::vector<std::string_view>& warmed = content::RaceHud::SpriteNames();
    // An image without a sprite has nothing to warm and is passed over.
    auto check = [&](const std::shared_ptr<engine::Sprite>& s, const std::string& where) {
        if (!s) return;
        EXPECT_NE(std::find(warmed.begin(), warmed.end(), s->name), warmed.end())
            << s->name << " on " << where;
    };
    int seen = 0;
    // The argument true takes in inactive objects too, so pieces hidden at the start are also
    // checked.
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>(true)) {
        check(image->sprite, image->gameObject().name);
        seen += image->sprite ? 1 : 0;
    }
    // The pressed look is kept in the button's state and not in its image until a finger is down,
    // so it needs a check of its own.
    for (engine::Selectable* button : engine::FindObjectsOfType<engine::Selectable>(true))
        check(button->spriteState.pressedSprite, button->gameObject().name);
    for (UI_Tachometer* dial : engine::FindObjectsOfType<UI_Tachometer>(true)) {
        check(dial->activeSprite, "dial");
        check(dial->inactiveSprite, "dial");
    }
    // Guards against an empty search: with no images found, the checks above would all pass
    // without testing anything.
    EXPECT_GE(seen, 10);
}

// Warmed art waits in the cache: a finish panel's medal holds no pixels once warmed and reads
// back the same picture when drawn.
TEST_F(RaceHudTest, WarmedSpritesHoldNoPixelsAndReadBackTheSamePicture) {
    const std::vector<uint32_t> painted = content::Art::Sprite("medal_1")->texture()->pixels();
    ASSERT_FALSE(painted.empty());
    content::GameRoomHud::WarmArt();
    content::RaceHud::WarmArt();
    for (std::string_view name : {"medal_1", "countdown_go_perfect"}) {
        const std::shared_ptr<engine::Texture2D> texture = content::Art::Sprite(name)->texture();
        EXPECT_FALSE(texture->pixelsLoaded()) << name;
    }
    EXPECT_EQ(content::Art::Sprite("medal_1")->texture()->pixels(), painted);
}

// With every colour left out, the needle's shape and the word under the hub still say whether
// it is too low, in the band or too high; ticks stand at the band's two ends.
TEST_F(RaceHudTest, TheNeedlesPlaceAgainstTheBandIsToldByMoreThanColour) {
    auto& tachometer = Get<Tachometer>("TachometerPiece/Tachometer");  // band 2100..2500 of 3000
    auto& view = Get<UI_Tachometer>("TachometerPiece/Dial");
    const LanguageController& language = *LanguageController::instance();
    struct Case {
        const char* state;
        float rotationSpeed;
        UI_Tachometer::NeedleState expected;
    };
    const Case cases[] = {{"too low", 600.0f, UI_Tachometer::NeedleState::Low},
                          {"just under the band", 2099.0f, UI_Tachometer::NeedleState::Low},
                          {"in the band", 2300.0f, UI_Tachometer::NeedleState::Perfect},
                          {"on its upper edge", 2500.0f, UI_Tachometer::NeedleState::Perfect},
                          {"too high", 2900.0f, UI_Tachometer::NeedleState::High}};
    std::vector<std::vector<std::string>> views;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        tachometer.rotationSpeed = c.rotationSpeed;
        view.UpdateView(0.5f);  // the needle held at one place: only its state changes
        const std::string word = language.GetStringWithSpaces(
            UI_Tachometer::kStateTextIds[static_cast<size_t>(c.expected)]);
        EXPECT_FALSE(word.empty());
        EXPECT_EQ(Get<engine::Text>("TachometerPiece/Dial/NeedleState").text, word);
        views.push_back(colourblind::View(At("TachometerPiece/Dial")));
    }
    for (size_t i = 0; i < views.size(); ++i)
        for (size_t j = i + 1; j < views.size(); ++j)
            if (cases[i].expected != cases[j].expected) {
                EXPECT_NE(views[i], views[j]) << cases[i].state << " / " << cases[j].state << "\n"
                                              << colourblind::Difference(views[i], views[j]);
            }
    // The lit needle is another shape, not the same one in green.
    EXPECT_NE(colourblind::Outline(view.activeSprite), colourblind::Outline(view.inactiveSprite));

    for (auto [edge, rotationSpeed] : {std::pair{"BandLowEdge", 2100.0f}, std::pair{"BandHighEdge", 2500.0f}}) {
        SCOPED_TRACE(edge);
        const float turned = Get<engine::RectTransform>(std::string("TachometerPiece/Dial/") + edge)
                                 .transform()
                                 .localEulerAngles()
                                 .z;
        EXPECT_NEAR(Turn(turned), Turn(content::Tacho::NeedleAngle(rotationSpeed / 3000.0f)), 0.5f);
    }
}
