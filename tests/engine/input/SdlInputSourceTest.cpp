/*
 * Feeds hand-built SDL events to SdlInputSource and checks what Input reports after a frame.
 * Handle takes an event, but its effect is read after RunFrames has let the input system run, so
 * each event or group of events is followed by a frame. Positions go from SDL's top-left origin to
 * pixels counted from the bottom left, and finger ids are renumbered from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include <SDL.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlInputSource.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, with y growing downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Mouse positions are in window points, not pixels. The default device 0 stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The fixture keeps its own pointer to the source it hands to the input system, so a test can push
// events into it later.
struct SdlFixture : ::testing::Test {
    engine::testing::World world;
    std::shared_ptr<SdlInputSource> sdl = std::make_shared<SdlInputSource>();
    void SetUp() override {
        Screen::SetResolution(1000, 500);
        world.runtime().GetSystem<InputSystem>().AddSource(sdl);
    }
};

TEST(SdlInputSourceKeys, MapsLettersDigitsArrowsAndTheBackKey) {
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_a), KeyCode::A);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_z), KeyCode::Z);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_7), KeyCode::Alpha7);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_F12), KeyCode::F12);
    // SDL orders the keypad codes 1 to 9 and then 0, so both ends are checked; a plain offset from
    // 0 would map 9 wrongly.
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_KP_0), KeyCode::Keypad0);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_KP_9), KeyCode::Keypad9);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_LEFT), KeyCode::LeftArrow);
    // The Android back button shares a key code with Escape, so game code handles one key for
    // both.
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_AC_BACK), KeyCode::Escape);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(SdlInputSource::MapKey(SDLK_CAPSLOCK), KeyCode::None);
}

TEST_F(SdlFixture, KeyRepeatsAreNotNewPresses) {
    sdl->Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    sdl->Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK, true));
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    sdl->Handle(Key(SDL_KEYUP, SDLK_AC_BACK));
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlFixture, FingersBecomeScreenPixelsFromTheBottomLeftWithSmallIds) {
    sdl->Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
    sdl->Handle(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // x is 0.25 * 1000 = 250; y is flipped, (1 - 0.2) * 500 = 400.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(250, 400));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    // The first lifts; the next new finger takes the free id 0.
    sdl->Handle(Finger(SDL_FINGERUP, 9001, 0.25f, 0.2f));
    world.RunFrames(1);
    sdl->Handle(Finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f));
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches are listed by age, so index and id differ: the older finger keeps id 1 but moves to
    // index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(1000, 0));
}

TEST_F(SdlFixture, MouseIsScaledFromWindowPointsAndTouchMiceAreIgnored) {
    sdl->SetWindowSize(500, 250);  // a high-density screen: two pixels per point
    // SDL also makes mouse events out of touches; counting them would turn one tap into a touch
    // and a click.
    sdl->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID));
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::mousePresent());

    sdl->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Both axes double: x is 100 * 2 = 200, y is (250 - 50) * 2 = 400.
    EXPECT_EQ(Input::mousePosition(), Vector2(200, 400));
}

TEST_F(SdlFixture, TextAndFocusLoss) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xC5\x82\x61", sizeof(text.text.text));  // "ła"
    sdl->Handle(text);
    sdl->Handle(Key(SDL_KEYDOWN, SDLK_RIGHT));
    world.RunFrames(1);
    EXPECT_EQ(Input::inputString(), "\xC5\x82\x61");

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl->Handle(focus);
    world.RunFrames(1);
    // No key-up event was sent: losing focus releases the held key.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlFixture, TextEditingBecomesCompositionAndTextInputCommits) {
    InputSystem& in = world.runtime().GetSystem<InputSystem>();
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "\xE3\x81\xAB", sizeof e.edit.text);  // "に"
    // The start counts characters, not bytes: after one character of three bytes the cursor is at
    // 1.
    e.edit.start = 1;
    e.edit.length = 0;
    sdl->Handle(e);
    world.RunFrames(1);
    EXPECT_EQ(in.compositionString(), "\xE3\x81\xAB");
    EXPECT_EQ(in.compositionCursor(), 1);
    EXPECT_EQ(Input::inputString(), "");

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "\xE6\x97\xA5", sizeof t.text.text);  // "日"
    sdl->Handle(t);
    world.RunFrames(1);
    EXPECT_EQ(Input::inputString(), "\xE6\x97\xA5");
    EXPECT_EQ(in.compositionString(), "");
}

// Compositions longer than the 32-byte event buffer come as SDL_TEXTEDITING_EXT, whole.
TEST_F(SdlFixture, ExtendedTextEditingCarriesALongCompositionWhole) {
    InputSystem& in = world.runtime().GetSystem<InputSystem>();
    std::string longText;
    for (int i = 0; i < 20; ++i) longText += "\xE3\x81\xAB";  // 20 x "に", 60 bytes
    SDL_Event e{};
    e.type = SDL_TEXTEDITING_EXT;
    // The event borrows the string's buffer, so the string must outlive Handle, and Handle must
    // not free it.
    e.editExt.text = longText.data();
    e.editExt.start = 20;
    e.editExt.length = 0;
    sdl->Handle(e);
    world.RunFrames(1);
    EXPECT_EQ(in.compositionString(), longText);
    EXPECT_EQ(in.compositionCursor(), 20);
}

}  // namespace
