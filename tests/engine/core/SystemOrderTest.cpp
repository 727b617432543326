/*
 * Checks that the runtime keeps its systems in one fixed order whichever is asked for first, and
 * that a press therefore reaches the UI without a frame of delay. The first test asks for the
 * systems in a different order per round, and after each request compares the runtime's list with
 * the ranks in kSystemOrder. The second feeds a scripted pointer press to a small canvas holding
 * one button, once for each of the two creation orders. Each round and case builds its own World,
 * because a system that already exists would hide the effect of the order under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Ping.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/AnimatorSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
namespace et = engine::testing;

namespace {

using Request = std::function<void(Runtime&)>;

// Asking for each of the engine's systems, in the order of kSystemOrder.
std::vector<Request> EverySystem() {
    return {
        [](Runtime& rt) { rt.GetSystem<InputSystem>(); },
        [](Runtime& rt) { rt.GetSystem<EventSystem>(); },
        [](Runtime& rt) { rt.GetSystem<HttpClient>(); },
        [](Runtime& rt) { rt.GetSystem<Ping>(); },
        [](Runtime& rt) { rt.GetSystem<PhysicsWorld>(); },
        [](Runtime& rt) { rt.GetSystem<TweenSystem>(); },
        [](Runtime& rt) { rt.GetSystem<AnimatorSystem>(); },
        [](Runtime& rt) { rt.GetSystem<AudioSystem>(); },
        [](Runtime& rt) { rt.GetSystem<RenderSystem>(); },
    };
}

// The expected list is taken from kSystemOrder itself, so reordering the systems there needs no
// change here.
std::vector<SystemKind> Declared() {
    std::vector<SystemKind> kinds(std::begin(kSystemOrder), std::end(kSystemOrder));
    std::erase(kinds, SystemKind::Data);  // no engine system is plain data
    return kinds;
}

TEST(SystemOrderTest, SystemsRunInTheDeclaredOrderWhateverOrderTheyAreAskedFor) {
    // Stops the test when a kind was added to kSystemOrder but not to EverySystem; the later
    // comparisons would otherwise fail in each round with a less direct message.
    ASSERT_EQ(EverySystem().size(), Declared().size()) << "a system kind without its request";
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        std::vector<int> order(EverySystem().size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        // Round 0 asks in the declared order, round 1 in the exact reverse, and rounds 2 to 11 in
        // shuffled orders.
        if (round == 1) std::reverse(order.begin(), order.end());
        if (round > 1) std::shuffle(order.begin(), order.end(), random);
        SCOPED_TRACE("round " + std::to_string(round));

        et::World world;
        const std::vector<Request> requests = EverySystem();
        for (size_t i = 0; i < order.size(); ++i) {
            requests[static_cast<size_t>(order[i])](world.runtime());
            // Part of the way through, the ones asked for so far are already in order.
            std::vector<SystemKind> made = world.runtime().SystemKinds();
            EXPECT_TRUE(std::is_sorted(made.begin(), made.end(), [](SystemKind a, SystemKind b) {
                return SystemRank(a) < SystemRank(b);
            }));
        }
        // Being sorted would still allow a missing or doubled system; equality with the full list
        // rules out both.
        EXPECT_EQ(world.runtime().SystemKinds(), Declared());
        world.RunFrames(2);
    }
}

// The UI reads the frame's input state, so a press reaches the UI in the frame it arrives in,
// also when the UI's events were asked for before the input.
TEST(SystemOrderTest, APressReachesTheUiInItsOwnFrameWhicheverSystemCameFirst) {
    for (bool uiFirst : {true, false}) {
        SCOPED_TRACE(uiFirst ? "UI events asked for first" : "input asked for first");
        et::World world;
        // In the other case the event system is first asked for after the input system, two lines
        // down.
        if (uiFirst) EventSystem::current();
        ScriptedInput& input = world.runtime().GetSystem<InputSystem>().scripted();
        EventSystem& events = EventSystem::current();

        auto& canvas = RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<Canvas>();
        canvas.gameObject().AddComponent<CanvasScaler>();
        auto& target = RectTransform::Create("Target", &canvas.transform());
        target.SetSizeDelta({400, 400});
        target.gameObject().AddComponent<Image>();
        target.gameObject().AddComponent<Button>();
        world.RunFrames(1);

        const std::optional<Vector2> middle = et::ScreenCenter("Canvas/Target");
        ASSERT_TRUE(middle);
        input.PointerMove(*middle);
        input.PointerDown(*middle);
        // A single frame, on purpose: if the UI ran before the input, it would still see the
        // pointer as unpressed here.
        world.RunFrames(1);
        const PointerEventData* pointer = events.GetPointer(PointerEventData::kMousePointerId);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(pointer->pressed);
        EXPECT_EQ(pointer->pointerPress.get(), &target.gameObject());
    }
}

}  // namespace
