// A game controller (SDL's virtual joystick through the game controller interface) drives the
// practice race: the trigger revs before the start, the stick and the d-pad steer, Start
// pauses and resumes, and a pad pulled out mid-race pauses it. Remapped keys steer the race.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "content/scenes/PracticeRace.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/VirtualPad.h"
#include "engine/testing/World.h"
#include "game/bike/BikeController.h"
#include "game/bike/Tachometer.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/modes/TestingModeGameController.h"
#include "game/race/StadiumGameController.h"
#include "game/race/TimeController.h"

namespace {

using engine::PadButton;
namespace et = engine::testing;

// Runs a practice race in which the tests press a virtual pad or keys, let frames pass, and read
// the bike's heading, its steering flags and the pause state. SetUp loads the stadium scene and
// finds the race objects before a test body starts; the pointers it keeps reach into that scene
// and own nothing. Headings are compared through Turn, and Paused combines the menu's state with
// the clock's.
struct PadRace : ::testing::Test {
    et::World world;
    et::VirtualPad pad;
    TestingModeGameController* mode = nullptr;
    BikeController* player = nullptr;
    StadiumGameController* controller = nullptr;

    void SetUp() override {
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
        // A failed ASSERT here leaves SetUp early, and GoogleTest then skips the test body, so the
        // bodies use mode and player without checking them.
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("Stadium_001"));
        mode = engine::FindObjectOfType<TestingModeGameController>();
        controller = engine::FindObjectOfType<StadiumGameController>();
        ASSERT_NE(mode, nullptr);
        player = mode->Bike(mode->playerSlot);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(pad.Plug()) << SDL_GetError();
    }
    float Heading() const { return player->transform().eulerAngles().y; }
    // A menu that is closing does not count as paused, even while time still stands; the checks
    // for resuming therefore ask TimeController directly.
    bool Paused() const {
        const UI_PauseBehaviour* menu = engine::FindObjectOfType<UI_PauseBehaviour>();
        return menu && !menu->IsClosing() && TimeController::IsTimePaused();
    }
    // Two frames with the button down and two with it up, so the press and the release fall into
    // separate frames.
    void Tap(PadButton b) {
        pad.Press(b);
        world.RunFrames(2);
        pad.Release(b);
        world.RunFrames(2);
    }
};

// Signed shortest turn from b to a, within -180 to 180 degrees. Going from 358 to 2, a - b is -356
// and the remainder is 4, where the plain difference would look like almost a full turn back.
float Turn(float a, float b) {
    return std::remainder(a - b, 360.0f);
}

TEST_F(PadRace, TriggerRevsStickAndDPadSteerStartPausesAndResumes) {
    Tachometer* tachometer = controller->tachometer.get();
    ASSERT_NE(tachometer, nullptr);
    world.RunFrames(10);
    EXPECT_EQ(tachometer->rotationSpeed, 0.0f);
    pad.Press(PadButton::RightTrigger);
    world.RunSeconds(0.5);
    EXPECT_GT(tachometer->rotationSpeed, 0.0f);
    pad.Release(PadButton::RightTrigger);
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 10.0));
    world.RunSeconds(0.5);

    struct Case {
        PadButton button;
        float sign;  // a left turn lowers the yaw
    };
    for (const Case c : {Case{PadButton::LeftStickLeft, -1.0f}, Case{PadButton::DPadRight, 1.0f}}) {
        SCOPED_TRACE(std::string(engine::PadButtonName(c.button)));
        const float before = Heading();
        pad.Press(c.button);
        world.RunSeconds(0.3);
        // The sign makes a turn the right way positive: a left turn from 3 to 350 gives Turn =
        // -13, times -1 is 13, above 5.
        EXPECT_GT(c.sign * Turn(Heading(), before), 5.0f);
        pad.Release(c.button);
        world.RunFrames(3);
        // Neither direction may still be held, or the next case would start with the bike turning.
        EXPECT_FALSE(player->leftSteer || player->rightSteer);
    }

    Tap(PadButton::Start);
    ASSERT_TRUE(Paused());
    const float heading = Heading();
    pad.Press(PadButton::LeftStickLeft);  // behind the menu the world stands still
    world.RunSeconds(0.3);
    pad.Release(PadButton::LeftStickLeft);
    EXPECT_NEAR(Turn(Heading(), heading), 0.0f, 0.01f);
    Tap(PadButton::Start);
    EXPECT_TRUE(world.RunUntil([&] { return !TimeController::IsTimePaused(); }, 2.0));

    Tap(PadButton::B);  // the back button pauses as Escape does
    EXPECT_TRUE(Paused());
}

TEST_F(PadRace, PullingOutThePadInUsePausesTheRace) {
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 10.0));
    // The stick is still held when the pad is unplugged and the test sends no release, so the
    // steering has to be cleared by the unplugging itself.
    pad.Press(PadButton::LeftStickLeft);
    world.RunSeconds(0.2);
    ASSERT_TRUE(player->leftSteer);
    pad.Unplug();
    world.RunFrames(2);
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(player->leftSteer);  // its stick let go with it
    // Plugged back in, Start resumes.
    ASSERT_TRUE(pad.Plug());
    world.RunFrames(1);
    Tap(PadButton::Start);
    EXPECT_TRUE(world.RunUntil([&] { return !TimeController::IsTimePaused(); }, 2.0));
}

TEST_F(PadRace, ARemappedKeySteersTheBikeAndTheOldKeyDoesNothing) {
    engine::ActionBindings& b = engine::Runtime::current().GetSystem<engine::InputSystem>().bindings();
    // A false result is no refusal here: the checks below expect A to steer and the left arrow to
    // do nothing.
    ASSERT_FALSE(b.BindKey(engine::InputAction::SteerLeft, engine::KeyCode::A));
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 10.0));
    world.RunSeconds(0.3);
    float before = Heading();
    et::PressKey(engine::KeyCode::LeftArrow);
    world.RunSeconds(0.3);
    EXPECT_FALSE(player->leftSteer);
    EXPECT_NEAR(Turn(Heading(), before), 0.0f, 0.01f);
    et::ReleaseKey(engine::KeyCode::LeftArrow);
    et::PressKey(engine::KeyCode::A);
    before = Heading();
    world.RunSeconds(0.3);
    EXPECT_TRUE(player->leftSteer);
    EXPECT_LT(Turn(Heading(), before), -5.0f);
}

}  // namespace
