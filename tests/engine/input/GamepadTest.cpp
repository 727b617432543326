/*
 * Tests how pad and keyboard input becomes button and action queries, and how the key and pad
 * bindings are changed, stored and read back. The PadFixture tests plug in a virtual pad and go
 * through SDL, while the InputActions tests use scripted input or work directly on ActionBindings.
 * Input that is pressed, released, plugged or unplugged shows in the queries after the next
 * RunFrames, so each step is followed by a frame before it is checked. The down and up queries
 * hold for one frame, which is why many checks run exactly one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/PlayerPrefs.h"
#include "engine/input/ActionBindings.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/VirtualPad.h"
#include "engine/testing/World.h"

using namespace engine;
namespace et = engine::testing;

namespace {

// Looks the system up in the current runtime on each call, so a World must be alive, and a test
// that builds a second World gets that world's system.
InputSystem& Sys() {
    return Runtime::current().GetSystem<InputSystem>();
}

// The pad is declared after the world and so is destroyed before it. A failed assertion in SetUp
// makes the test framework skip the test body, so the tests can rely on exactly one connected pad.
struct PadFixture : ::testing::Test {
    et::World world;
    et::VirtualPad pad;
    void SetUp() override {
        ASSERT_TRUE(pad.Plug()) << SDL_GetError();
        world.RunFrames(1);
        ASSERT_EQ(Sys().padCount(), 1);
    }
};

TEST_F(PadFixture, ButtonsSticksAndTriggersArriveAsPadButtons) {
    for (PadButton b : {PadButton::A, PadButton::B, PadButton::Start, PadButton::DPadLeft,
                        PadButton::LeftStickLeft, PadButton::LeftStickRight, PadButton::LeftStickUp,
                        PadButton::RightTrigger, PadButton::LeftTrigger}) {
        SCOPED_TRACE(std::string(PadButtonName(b)));
        pad.Press(b);
        world.RunFrames(1);
        // The three frames of a press are checked in turn: down and held, then held without down,
        // then up and no longer held.
        EXPECT_TRUE(Input::GetPadButtonDown(b));
        EXPECT_TRUE(Input::GetPadButton(b));
        EXPECT_EQ(Sys().padButtonPressed(), b);
        world.RunFrames(1);
        EXPECT_TRUE(Input::GetPadButton(b));
        EXPECT_FALSE(Input::GetPadButtonDown(b));
        pad.Release(b);
        world.RunFrames(1);
        EXPECT_TRUE(Input::GetPadButtonUp(b));
        EXPECT_FALSE(Input::GetPadButton(b));
    }
    // A resting pad holds nothing: the triggers at rest and the centred sticks are not pulls.
    for (size_t i = 1; i < kPadButtonCount; ++i) EXPECT_FALSE(Input::GetPadButton(static_cast<PadButton>(i))) << i;
}

TEST_F(PadFixture, StickNearTheThresholdDoesNotFlicker) {
    // Pressing and releasing have separate thresholds: -0.6 lies beyond the press point, -0.45
    // between the two, and -0.2 inside the release point. With one shared threshold between 0.45
    // and 0.6, the second step would already let go.
    pad.LeftStick(-0.6f, 0);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::LeftStickLeft));
    pad.LeftStick(-0.45f, 0);  // back under the press point, above the release point
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetPadButton(PadButton::LeftStickLeft));
    pad.LeftStick(-0.2f, 0);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::LeftStickLeft));
}

// The trigger is bound to Throttle, so losing the pad must end the action with a normal release;
// otherwise it would stay held with nothing left to let it go. The lost flag is set for the frame
// of the loss and gone in the next.
TEST_F(PadFixture, UnplugReleasesItsButtonsAndReportsTheLostPadOnce) {
    pad.Press(PadButton::RightTrigger);
    world.RunFrames(1);
    ASSERT_TRUE(Input::GetAction(InputAction::Throttle));
    pad.Unplug();
    world.RunFrames(1);
    EXPECT_TRUE(Input::padLost());
    EXPECT_FALSE(Input::GetAction(InputAction::Throttle));
    EXPECT_TRUE(Input::GetActionUp(InputAction::Throttle));
    EXPECT_EQ(Sys().padCount(), 0);
    world.RunFrames(1);
    EXPECT_FALSE(Input::padLost());

    // Plugged in again, it works as before.
    ASSERT_TRUE(pad.Plug());
    world.RunFrames(1);
    EXPECT_EQ(Sys().padCount(), 1);
    pad.Press(PadButton::A);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetActionDown(InputAction::Confirm));
}

// Same unplugging as above but without a press before it: the pad count drops to 0, yet no loss is
// reported.
TEST_F(PadFixture, UnplugOfAPadNeverUsedIsNoLoss) {
    pad.Unplug();
    world.RunFrames(1);
    EXPECT_FALSE(Input::padLost());
    EXPECT_EQ(Sys().padCount(), 0);
}

TEST(InputActions, KeysAndPadsTogether) {
    et::World world;
    ScriptedInput& s = et::Script();
    // Throttle has two keys and two pad buttons: it is up only when the last one lets go.
    s.PressKey(KeyCode::Space);
    // The last argument delays the event by that many frames; 7 is just the id of the scripted
    // pad, and the release must name the same one.
    s.PressPadButton(7, PadButton::RightTrigger, 1);
    s.ReleaseKey(KeyCode::Space, 2);
    s.ReleasePadButton(7, PadButton::RightTrigger, 3);
    std::string seen;
    for (int i = 0; i < 5; ++i) {
        world.RunFrames(1);
        const InputAction t = InputAction::Throttle;
        // Up and down are tested before held, because a frame in which the action goes down also
        // counts as held and would otherwise be written as 'h'.
        seen += Input::GetActionUp(t) ? 'u' : Input::GetActionDown(t) ? 'd' : Input::GetAction(t) ? 'h' : '.';
    }
    // Frame 1 is Space going down, and frame 2 the trigger, which counts as a new press though the
    // action is already held. In frame 3 Space is let go while the trigger still holds, in frame 4
    // the trigger goes too, and frame 5 is idle.
    EXPECT_EQ(seen, "ddhu.");
}

// With riding taken away (a replay being watched) the riding actions read nothing, keys and
// pads alike, while an action of the menus too (Back) still answers; given back, they ride.
TEST(InputActions, ActionsOfAContextTakenAwayReadNothing) {
    et::World world;
    ScriptedInput& s = et::Script();
    Sys().SetLiveContexts(kMenuContext);
    s.PressKey(KeyCode::LeftArrow);
    s.PressKey(KeyCode::P);
    s.PressKey(KeyCode::Escape);
    s.PressPadButton(7, PadButton::RightTrigger);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::P));  // the keys themselves still read
    for (InputAction a : {InputAction::SteerLeft, InputAction::Pause, InputAction::Throttle}) {
        EXPECT_FALSE(Input::GetActionDown(a)) << static_cast<int>(a);
        EXPECT_FALSE(Input::GetAction(a)) << static_cast<int>(a);
    }
    EXPECT_TRUE(Input::GetActionDown(InputAction::Back));
    // The left arrow belongs to both SteerLeft and MenuLeft; the same press is silent for the
    // first and answers for the second.
    EXPECT_TRUE(Input::GetActionDown(InputAction::MenuLeft));
    s.ReleaseKey(KeyCode::LeftArrow);
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetActionUp(InputAction::SteerLeft));
    // P and the trigger were never released, so their actions read as held once riding is back,
    // without a new press.
    Sys().SetLiveContexts(kRidingContext | kMenuContext);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetAction(InputAction::Throttle));
    EXPECT_TRUE(Input::GetAction(InputAction::Pause));
}

TEST(InputActions, DefaultsShareNoKeyWithinAContext) {
    et::World world;
    // The holder queries leave out the action they are asked about: each default is held by its
    // own action, and the result must still be empty.
    const ActionBindings& b = Sys().bindings();
    for (const InputActionDef& d : InputActionDefaults()) {
        for (KeyCode k : d.keys) EXPECT_FALSE(b.KeyHolder(d.action, k)) << d.name << " " << KeyName(k);
        for (PadButton p : d.pads) EXPECT_FALSE(b.PadHolder(d.action, p)) << d.name << " " << PadButtonName(p);
    }
}

TEST(InputActions, RebindRefusesAKeyOfTheSameContextAndTakesOthers) {
    et::World world;
    // BindKey and BindPad return the action that already holds the input and change nothing, or
    // return nothing once the new binding is made. A true result therefore means a refusal.
    ActionBindings& b = Sys().bindings();
    // The left arrow steers: another riding action cannot have it...
    EXPECT_EQ(b.BindKey(InputAction::Throttle, KeyCode::LeftArrow), InputAction::SteerLeft);
    EXPECT_EQ(b.Keys(InputAction::Throttle), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::Space}));
    // ...Back is in both contexts, so it clashes with menu actions too.
    EXPECT_EQ(b.BindKey(InputAction::Back, KeyCode::Return), InputAction::Confirm);
    // The clash also works the other way round: Pause is a riding action, but pad button B belongs
    // to Back, which is live in both contexts.
    EXPECT_EQ(b.BindPad(InputAction::Pause, PadButton::B), InputAction::Back);
    // A free key replaces every key the action had.
    EXPECT_FALSE(b.BindKey(InputAction::SteerLeft, KeyCode::A));
    EXPECT_EQ(b.Keys(InputAction::SteerLeft), std::vector<KeyCode>{KeyCode::A});
    // The left arrow is free for riding now; menus keep it.
    EXPECT_FALSE(b.BindKey(InputAction::Throttle, KeyCode::LeftArrow));
    EXPECT_EQ(b.Keys(InputAction::MenuLeft), std::vector<KeyCode>{KeyCode::LeftArrow});
    b.RestoreDefaults();
    EXPECT_EQ(b.Keys(InputAction::SteerLeft), std::vector<KeyCode>{KeyCode::LeftArrow});
    EXPECT_EQ(b.Keys(InputAction::Throttle), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::Space}));
}

TEST(InputActions, ARemappedKeySteersAndTheOldOneDoesNothing) {
    et::World world;
    ASSERT_FALSE(Sys().bindings().BindKey(InputAction::SteerLeft, KeyCode::A));
    et::PressKey(KeyCode::LeftArrow);
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetAction(InputAction::SteerLeft));
    et::PressKey(KeyCode::A);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetActionDown(InputAction::SteerLeft));
}

// A file that cannot be opened gives an empty string, which the caller's check for stored content
// turns into a failure.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(InputActions, BindingsAreKeptAcrossARestart) {
    std::string stored;
    {
        et::World world;
        ASSERT_FALSE(Sys().bindings().BindKey(InputAction::SteerRight, KeyCode::D));
        ASSERT_FALSE(Sys().bindings().BindPad(InputAction::Throttle, PadButton::X));
        // Read while the first world is still alive and without running a frame, so a binding must
        // be on disk as soon as it is changed, not at shutdown.
        stored = ReadFile(world.dataDir() / PlayerPrefs::kFileName);
    }
    ASSERT_FALSE(stored.empty());
    et::World world;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // this world's bindings are first asked for.
    std::ofstream(world.dataDir() / PlayerPrefs::kFileName) << stored;
    const ActionBindings& b = Sys().bindings();
    EXPECT_EQ(b.Keys(InputAction::SteerRight), std::vector<KeyCode>{KeyCode::D});
    EXPECT_EQ(b.Pads(InputAction::Throttle), std::vector<PadButton>{PadButton::X});
    EXPECT_EQ(b.Keys(InputAction::SteerLeft), std::vector<KeyCode>{KeyCode::LeftArrow});
}

TEST(InputActions, DamagedStoredBindingsKeepTheDefaults) {
    et::World world;
    // A line reads action=keys;pads, as numbers. Fields are judged one by one: in SteerLeft=abc;3
    // the key is dropped and keeps its default, while pad 3 is taken as X. Damage makes the result
    // false even though the readable part was applied.
    ActionBindings b;
    // Unknown action, bad numbers, a key out of range: the rest is read.
    EXPECT_FALSE(b.Deserialize("Nonsense=1;2\nSteerLeft=abc;3\nSteerRight=4;\nPause=9999;\n"));
    EXPECT_EQ(b.Keys(InputAction::SteerRight), std::vector<KeyCode>{KeyCode::D});
    EXPECT_EQ(b.Keys(InputAction::Pause), std::vector<KeyCode>{KeyCode::P});
    EXPECT_EQ(b.Pads(InputAction::Pause), std::vector<PadButton>{PadButton::Start});
    EXPECT_EQ(b.Keys(InputAction::SteerLeft), std::vector<KeyCode>{KeyCode::LeftArrow});
    EXPECT_EQ(b.Pads(InputAction::SteerLeft), std::vector<PadButton>{PadButton::X});
    // Two riding actions on one key: the whole set is refused.
    ActionBindings c;
    EXPECT_FALSE(c.Deserialize(c.Serialize() + "Throttle=" +
                               std::to_string(static_cast<int>(KeyCode::LeftArrow)) + ";\n"));
    EXPECT_EQ(c.Keys(InputAction::Throttle), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::Space}));
    // Written out after the refused set, the bindings read back without complaint, which also
    // shows that c was left whole.
    ActionBindings d;
    EXPECT_TRUE(d.Deserialize(c.Serialize()));
}

}  // namespace
