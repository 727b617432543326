/*
 * Checks the animator state machine by stepping a world and reading state names, normalized times
 * and animated properties. A controller holds parameters and layers; a layer holds states with
 * curves, events and transitions; and an animator plays that controller on its own object and
 * children. Parameters set by a test take effect on a later frame, so the tests step at least one
 * frame before looking for a transition. Normalized time is time in the state divided by its
 * length, and it keeps counting past 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
namespace et = engine::testing;
using PT = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;
using Target = AnimatedProperty::Target;

namespace {

// A message box: hidden until "Show", fading in over 0.5 s, leaving for "Gone" once fully
// shown and Speed > 0.5; a second layer shakes it while the bool "Shake" is set.
std::shared_ptr<AnimatorController> MessageBox() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", PT::Trigger).AddParameter("Shake", PT::Bool).AddParameter("Speed", PT::Float);
    auto& base = c->AddLayer("Base Layer");
    base.AddState("Hidden", 1.0f).loop = true;
    // An empty path animates the animator's own object, while a name such as "Panel" below picks
    // the child with that name.
    base.state("Hidden")->Animate("", Target::CanvasGroupAlpha, AnimationCurve::Constant(0));
    // The reference is used again after "Gone" is added, so `AddState` must not move states that
    // already exist.
    auto& shown = base.AddState("Shown", 0.5f);
    shown.Animate("", Target::CanvasGroupAlpha, AnimationCurve::Linear(0, 0, 0.5f, 1))
        .Animate("Panel", Target::AnchoredPositionY, AnimationCurve::Linear(0, -100, 0.5f, 0));
    base.AddState("Gone", 1.0f);
    base.state("Hidden")->AddTransition("Shown").When("Show");
    shown.AddTransition("Hidden").When("Show");  // a trigger left set would bounce it back
    // Both parts must hold: Speed above 0.5, and an exit time of 1.0, which is one full length of
    // the state or 0.5 s.
    shown.AddTransition("Gone").When("Speed", Mode::Greater, 0.5f).ExitTime(1.0f);

    auto& shake = c->AddLayer("Shake");
    shake.AddState("Idle");
    shake.AddState("ShakeMessageBox", 0.2f).loop = true;
    // Can be taken from any state in the layer, so it needs no link from "Idle". The way back uses
    // the same bool, negated.
    shake.AddAnyStateTransition("ShakeMessageBox").When("Shake");
    shake.state("ShakeMessageBox")->AddTransition("Idle").When("Shake", Mode::IfNot);
    return c;
}

struct AnimatorFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse. The world must come first so that
    // it exists before the objects and outlives the references to them.
    et::World world;
    RectTransform& box = RectTransform::Create("Box");
    RectTransform& panel = RectTransform::Create("Panel", &box.transform());
    Animator& anim = box.gameObject().AddComponent<Animator>();

    AnimatorFixture() { anim.SetController(MessageBox()); }
    bool In(const char* state, int layer = 0) {
        return anim.GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
};

TEST_F(AnimatorFixture, TriggerMovesToTheStateAndIsUsedUp) {
    world.RunFrames(3);
    EXPECT_TRUE(In("Hidden"));
    // The fixture adds no canvas group itself, yet the pointer is used unchecked: animating the
    // alpha is expected to supply one.
    EXPECT_FLOAT_EQ(box.GetComponent<CanvasGroup>()->alpha, 0.0f);

    anim.SetTrigger("Show");
    anim.ResetTrigger("Show");
    world.RunFrames(2);
    EXPECT_TRUE(In("Hidden")) << "a reset trigger does nothing";

    anim.SetTrigger("Show");
    world.RunFrames(1);
    EXPECT_TRUE(In("Shown"));
    // The transition back to "Hidden" waits for the same trigger, so staying here for two more
    // frames shows that the trigger was cleared.
    world.RunFrames(2);
    EXPECT_TRUE(In("Shown")) << "the trigger was consumed by the first transition";

    // Two frames have already passed in the state, so this brings its time to 0.25 s, half of its
    // 0.5 s length. Alpha is then 0.5, and the panel is halfway from -100 to 0.
    world.RunSeconds(0.25 - 2.0 / 60.0);  // the entry frame itself adds no time in the state
    const AnimatorStateInfo info = anim.GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_NEAR(box.GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(panel.anchoredPosition().y, -50.0f, 0.1f);
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheEndAndFloatConditionGates) {
    anim.SetTrigger("Show");
    world.RunFrames(1);
    // 0.6 s in a state of 0.5 s gives a normalized time of 1.2. The exit time is met, so only the
    // Speed condition holds it back.
    world.RunSeconds(0.6);
    EXPECT_TRUE(In("Shown")) << "Speed is still 0";
    EXPECT_GT(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "holds past its end";
    EXPECT_FLOAT_EQ(box.GetComponent<CanvasGroup>()->alpha, 1.0f);

    // Rewinds the state. Without it the time would already be past the exit time, and raising
    // Speed would leave at once instead of waiting for the end.
    anim.Play("Shown");
    anim.SetFloat("Speed", 1.0f);
    world.RunSeconds(0.4);
    EXPECT_TRUE(In("Shown"));
    // 0.4 s was 0.8 of the length; 0.55 s is 1.1, past the exit time.
    world.RunSeconds(0.15);
    EXPECT_TRUE(In("Gone"));
}

TEST_F(AnimatorFixture, LayersRunSideBySide) {
    ASSERT_EQ(anim.layerCount(), 2);
    const int shake = anim.GetLayerIndex("Shake");
    ASSERT_EQ(shake, 1);
    anim.SetBool("Shake", true);
    world.RunFrames(1);
    EXPECT_TRUE(In("ShakeMessageBox", shake));
    EXPECT_TRUE(In("Hidden", 0));
    // 0.5 s in a looping state of 0.2 s is about 2.5 loops. Re-entering on every frame while the
    // bool is set would keep the time near 0.
    world.RunSeconds(0.5);
    EXPECT_TRUE(In("ShakeMessageBox", shake)) << "no re-entry while the bool holds";
    EXPECT_GT(anim.GetCurrentAnimatorStateInfo(shake).normalizedTime, 2.0f);
    anim.SetBool("Shake", false);
    world.RunFrames(1);
    EXPECT_TRUE(In("Idle", shake));
    // A layer index out of range gives an info with an empty name instead of failing.
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(5).name.empty());
}

TEST_F(AnimatorFixture, UnknownParametersAndStatesWarn) {
    anim.SetTrigger("Missing");
    anim.SetFloat("Shake", 1.0f);  // declared as a bool
    anim.Play("Nowhere");
    EXPECT_TRUE(world.log().ContainsSubstring("no trigger parameter 'Missing'"));
    EXPECT_TRUE(world.log().ContainsSubstring("no float parameter 'Shake'"));
    EXPECT_TRUE(world.log().ContainsSubstring("no state 'Nowhere'"));
    // Bad names only produce warnings; the current state is left as it was.
    EXPECT_TRUE(In("Hidden"));
}

TEST(AnimatorEvents, FireOncePerLoopAndOnceAtTheEndOfAHoldingState) {
    et::World world;
    auto c = std::make_shared<AnimatorController>();
    auto& layer = c->AddLayer("Base Layer");
    std::vector<std::string> fired;
    auto& spin = layer.AddState("Spin", 1.0f);
    spin.loop = true;
    // The two events report differently: a named one arrives through `animationEvent`, while the
    // one with an empty name runs its own callback and adds no empty string to the list.
    spin.AddEvent(0.0f, "LoopStart").AddEvent(0.5f, "", [&](Animator&) { fired.push_back("Half"); });
    layer.AddState("Once", 1.0f).AddEvent(1.0f, "ChangeAgreementCounter");

    auto& go = GameObject::Create("Panel");
    auto& anim = go.AddComponent<Animator>();
    // Subscribed before the controller is set, because setting it enters "Spin" and fires the
    // event at 0 straight away.
    anim.animationEvent += [&](const std::string& f) { fired.push_back(f); };
    anim.SetController(c);
    EXPECT_EQ(fired, std::vector<std::string>{"LoopStart"}) << "an event at 0 fires on entry";

    // Loop starts fall at 0, 1 and 2 s and half points at 0.5, 1.5 and 2.5 s, which makes six
    // events in turn.
    world.RunSeconds(2.75);
    EXPECT_EQ(fired, (std::vector<std::string>{"LoopStart", "Half", "LoopStart", "Half", "LoopStart", "Half"}));

    // One long step passes two half points and two loop starts.
    fired.clear();
    // Goes from 2.75 to 4.75 in one step, over starts at 3 and 4 and half points at 3.5 and 4.5.
    // Events have to be found by the span crossed, not by the time landed on.
    anim.Step(2.0f);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "Half"), 2);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "LoopStart"), 2);

    fired.clear();
    anim.Play("Once");
    // The state does not loop, so although 3 s is three times its length, the event at its end
    // fires once.
    world.RunSeconds(3.0);
    EXPECT_EQ(fired, std::vector<std::string>{"ChangeAgreementCounter"});
}

TEST(AnimatorTime, UnscaledModeAdvancesWhilePaused) {
    et::World world;
    auto c = std::make_shared<AnimatorController>();
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Pulse", 1.0f).loop = true;
    layer.state("Pulse")->Animate("", Target::UniformScale, AnimationCurve::Linear(0, 1, 1, 2));

    auto& game = GameObject::Create("Game").AddComponent<Animator>();
    auto& menu = GameObject::Create("Menu").AddComponent<Animator>();
    // Both animators use the same controller object, yet the times below differ, so playback state
    // must live in the animator.
    game.SetController(c);
    menu.SetController(c);
    menu.updateMode = Animator::UpdateMode::UnscaledTime;
    menu.speed = 2.0f;

    Time::SetTimeScale(0.0f);
    world.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(game.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // 0.25 s of real time at speed 2 is 0.5 s, half of the state. The scale curve runs from 1 to
    // 2, so it reads 1.5.
    EXPECT_NEAR(menu.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
    EXPECT_NEAR(menu.transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(game.transform().localScale().x, 1.0f);

    Time::SetTimeScale(1.0f);
    // Time runs again, but only the animator still enabled moves on; the disabled one keeps its
    // 0.5.
    menu.SetEnabled(false);
    world.RunSeconds(0.25);
    EXPECT_NEAR(game.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-3f);
    EXPECT_NEAR(menu.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f) << "disabled: held";
}

}  // namespace
