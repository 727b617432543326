/*
 * Drives the input system from scripted events and reads it back through Input, as game code does.
 * A test queues presses, touches or text for a frame counted from the next one to run, calls
 * RunFrames, then checks what that frame showed. Down, up and typed text last one frame, so they
 * must be read before the next one runs. When a key or finger changes twice in one frame, the
 * second change waits a frame so that both can be seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"

using namespace engine;
namespace et = engine::testing;

namespace {

// What Update saw of one key, frame by frame: 'd' down, 'u' up, 'h' held, '.' nothing.
struct KeyProbe : Behaviour {
    KeyCode key = KeyCode::Space;
    std::string seen;
    int fixedDowns = 0;
    void FixedUpdate() override { fixedDowns += Input::GetKeyDown(key) ? 1 : 0; }
    void Update() override {
        char c = '.';
        // Later lines win: in the frame of a press the key is both held and down, and 'd' replaces
        // 'h'. An up while the key is still held gives '?', which no script expects, so that
        // contradiction fails the test.
        if (Input::GetKey(key)) c = 'h';
        if (Input::GetKeyDown(key)) c = 'd';
        if (Input::GetKeyUp(key)) c = Input::GetKey(key) ? '?' : 'u';
        seen += c;
    }
};

struct KeyScript {
    const char* name;
    std::vector<std::pair<int, bool>> events;  // (frame, down)
    const char* expected;                      // five frames
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const KeyScript& c, std::ostream* os) {
    *os << c.name;
}

class KeyFrames : public ::testing::TestWithParam<KeyScript> {};

TEST_P(KeyFrames, DownAndUpLastOneFrame) {
    et::World world;
    auto& probe = GameObject::Create("probe").AddComponent<KeyProbe>();
    for (auto [frame, down] : GetParam().events) {
        if (down)
            et::Script().PressKey(KeyCode::Space, frame);
        else
            et::Script().ReleaseKey(KeyCode::Space, frame);
    }
    world.RunFrames(5);
    EXPECT_EQ(probe.seen, GetParam().expected);
}

// In the last case the release shows in frame 1 and the press of the same frame moves to frame 2,
// giving d, u, d, then h for frames 3 and 4. A press and release both in frame 0 spread over two
// frames in the same way.
INSTANTIATE_TEST_SUITE_P(
    Input, KeyFrames,
    ::testing::Values(
        KeyScript{"PressHoldRelease", {{0, true}, {2, false}}, "dhu.."},
        KeyScript{"PressedAndReleasedInOneFrameIsNotLost", {{0, true}, {0, false}}, "du..."},
        KeyScript{"RepeatedPressIsOnePress", {{0, true}, {1, true}, {3, false}}, "dhhu."},
        KeyScript{"ReleaseWithoutPressIsNothing", {{1, false}}, "....."},
        KeyScript{
            "RetapInTheReleaseFrameWaitsAFrame", {{0, true}, {1, false}, {1, true}}, "dudhh"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputTest, KeyDownIsSeenByEveryFixedStepOfItsFrameOnly) {
    // 1/25 s frames run two 0.02 s steps each.
    et::WorldOptions options;
    options.frameSeconds = 0.04;
    et::World world(options);
    auto& probe = GameObject::Create("probe").AddComponent<KeyProbe>();
    world.RunFrames(1);
    et::PressKey(KeyCode::Space);
    world.RunFrames(3);
    // The three frames run about six steps, and just the two in the frame of the press count.
    EXPECT_EQ(probe.fixedDowns, 2);
}

TEST(InputTest, TouchPhasesFollowTheFinger) {
    et::World world;
    auto& s = et::Script();
    // The last argument is a delay in frames: the finger lands in frame 0, rests in frame 1, moves
    // by (30, 40) in frame 2 and lifts in frame 3. A lifted finger is still listed in the frame it
    // ends, so all four frames have one touch.
    s.TouchBegin(3, {100, 200});
    s.TouchMove(3, {130, 240}, 2);
    s.TouchEnd(3, {130, 240}, 3);
    std::vector<TouchPhase> phases;
    std::vector<Vector2> deltas;
    for (int i = 0; i < 4; ++i) {
        world.RunFrames(1);
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << i;
        phases.push_back(Input::GetTouch(0).phase);
        deltas.push_back(Input::GetTouch(0).deltaPosition);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    }
    world.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                               TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(deltas[2], Vector2(30, 40));
    EXPECT_EQ(deltas[1], Vector2(0, 0));
}

TEST(InputTest, FingerLiftedInTheFrameItLandedStillBegins) {
    et::World world;
    et::Script().TouchBegin(0, {10, 10});
    et::Script().TouchEnd(0, {10, 10});
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, MultiTouchOffCountsOnlyTheFirstFinger) {
    et::World world;
    Input::SetMultiTouchEnabled(false);
    auto& s = et::Script();
    s.TouchBegin(0, {10, 10});
    s.TouchBegin(1, {500, 500}, 1);
    world.RunFrames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // The first lifts while the second stays down: the second still does not count.
    s.TouchEnd(0, {10, 10});
    s.TouchMove(1, {520, 500}, 1);
    world.RunFrames(3);
    EXPECT_EQ(Input::touchCount(), 0);

    // Once it lifts, a new finger counts again.
    s.TouchEnd(1, {520, 500});
    s.TouchBegin(2, {50, 50}, 1);
    world.RunFrames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST(InputTest, SwitchingMultiTouchOffCancelsAllButTheOldestFinger) {
    et::World world;
    auto& s = et::Script();
    s.TouchBegin(0, {10, 10});
    s.TouchBegin(1, {500, 500});
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    Input::SetMultiTouchEnabled(false);
    world.RunFrames(1);
    // The cancelled finger is still listed for one frame, so code that tracks it learns of its
    // end; the next frame drops it.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST(InputTest, MouseButtonsAndReleaseAllOnFocusLoss) {
    et::World world;
    auto& s = et::Script();
    s.PointerDown({40, 60}, 1);
    s.PressKey(KeyCode::LeftArrow);
    s.TouchBegin(0, {5, 5});
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 60));
    EXPECT_TRUE(Input::anyKey());

    // Keys and buttons end in an ordinary up, but a touch ends as Canceled, so that losing focus
    // is not taken for a finished tap.
    s.ReleaseAll();
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::anyKey());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputTest, StateBelongsToOneRuntime) {
    {
        // This world ends with the key still down and multi-touch off, so any such state that
        // outlived it would show in the next one.
        et::World world;
        et::PressKey(KeyCode::A);
        Input::SetMultiTouchEnabled(false);
        world.RunFrames(1);
        ASSERT_TRUE(Input::GetKey(KeyCode::A));
    }
    et::World world;
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST(InputTest, CompositionLastsUntilChangedCommittedOrFocusLost) {
    et::World world;
    InputSystem& in = world.runtime().GetSystem<InputSystem>();
    auto& s = et::Script();
    // The text is three bytes but two characters, so cursor 2 stands at its end when counted in
    // characters.
    s.Compose("\xC5\xBC" "o", 2, 1);
    world.RunFrames(1);
    EXPECT_EQ(in.compositionString(), "\xC5\xBC" "o");
    EXPECT_EQ(in.compositionCursor(), 2);
    EXPECT_EQ(in.compositionSelection(), 1);
    EXPECT_EQ(Input::inputString(), "") << "composing types nothing";
    world.RunFrames(2);
    EXPECT_EQ(in.compositionString(), "\xC5\xBC" "o") << "kept across frames";

    // Typed text commits: the composition and its cursor are cleared in the same frame the text
    // arrives.
    s.TypeText("\xC5\xBC" "o");
    world.RunFrames(1);
    EXPECT_EQ(Input::inputString(), "\xC5\xBC" "o");
    EXPECT_EQ(in.compositionString(), "");
    EXPECT_EQ(in.compositionCursor(), 0);

    s.Compose("a", 1);
    s.Compose("ab", 2);
    world.RunFrames(1);
    EXPECT_EQ(in.compositionString(), "ab") << "the latest wins";
    s.Compose("", 5);
    world.RunFrames(1);
    EXPECT_EQ(in.compositionString(), "");
    EXPECT_EQ(in.compositionCursor(), 0);

    s.Compose("q", 1);
    // The delay gives the composition one frame to take effect before the release drops it in the
    // second.
    s.ReleaseAll(1);
    world.RunFrames(2);
    EXPECT_EQ(in.compositionString(), "");
}

}  // namespace
