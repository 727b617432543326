/*
 * Checks the tween engine by stepping a world at 60 frames per second and comparing values with
 * hand-worked times. A tween is built through chained setters, waits out its delay, updates over
 * one or more loops, then completes and is dropped unless it is told to stay. The tests also cover
 * the other ways out: kill, kill with completion, and destruction of the target. Callbacks capture
 * locals by reference, so the step calls must happen while those locals are alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// An empty component, used as a tween target that is neither a game object nor a transform.
class Holder : public Behaviour {};

}  // namespace

TEST(TweenTest, ValueTweenEndsExactlyOnItsEndAndCompletesOnce) {
    engine::testing::World world;
    std::vector<float> values;
    int completed = 0;
    Tween t = Tween::Value(0.1f, 0.7f, 1.0f, [&](float v) { values.push_back(v); })
                  .SetEase(Ease::InOutCubic)
                  .OnComplete([&] { ++completed; });
    EXPECT_TRUE(t.IsPlaying());
    // One frame short of the duration, which pins completion to frame 60 and not earlier.
    world.RunFrames(59);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(values.back(), 0.7f);
    world.RunFrames(1);  // one second at 60 frames per second
    EXPECT_EQ(completed, 1);
    // One update per frame, with none at creation. The first value therefore belongs to 1/60 s and
    // is already above the start of 0.1.
    ASSERT_EQ(values.size(), 60u);
    // Compared exactly, since interpolating in floats could stop a rounding error away from 0.7.
    EXPECT_EQ(values.back(), 0.7f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values.front(), 0.1f);
    EXPECT_FALSE(t.IsActive());
    world.RunFrames(30);
    EXPECT_EQ(values.size(), 60u) << "a finished tween never updates again";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST(TweenTest, DelayHoldsTheStartValueUntilItPasses) {
    engine::testing::World world;
    auto& go = GameObject::Create("sign");
    int started = 0;
    Tween::Scale(go.transform(), Vector3(3, 3, 3), 0.5f).SetDelay(0.25f).OnStart([&] {
        ++started;
    });
    world.RunSeconds(0.2);
    EXPECT_EQ(go.transform().localScale(), Vector3::one());
    EXPECT_EQ(started, 0);
    // The start is read when the delay ends, not when the tween is made.
    go.transform().SetLocalScale(Vector3(2, 2, 2));
    // The remaining 0.05 s of delay passes, then half of the 0.5 s run. From a start of 2 the
    // scale is 2.5; had the start been read at creation, it would be 2.0.
    world.RunSeconds(0.05 + 0.25);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(go.transform().localScale().x, 2.5f, 1e-3f);
    world.RunSeconds(0.25);
    EXPECT_EQ(go.transform().localScale(), Vector3(3, 3, 3));
}

TEST(TweenTest, RealTimeTweenRunsAtTimeScaleZeroAndGameTimeTweenWaits) {
    engine::testing::World world;
    Time::SetTimeScale(0.0f);
    // -1 lies outside the range of both tweens, so it shows whether a setter has run at all.
    float realValue = -1, gameValue = -1;
    bool realDone = false;
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { realValue = v; })
        .SetIgnoreTimeScale(true)
        .SetDelay(0.1f)
        .OnComplete([&] { realDone = true; });
    Tween game = Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { gameValue = v; });
    // The 0.1 s delay plus the 0.5 s duration. Finishing by now also shows that the delay runs on
    // real time when the time scale is ignored.
    world.RunSeconds(0.6);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(realValue, 1.0f);
    EXPECT_TRUE(game.IsPlaying());
    // Accepts -1 as well as 0, so it does not matter whether a waiting tween writes its start
    // value.
    EXPECT_LE(gameValue, 0.0f) << "game time does not pass at time scale 0";
    Time::SetTimeScale(2.0f);
    // At scale 2, 0.25 real seconds are 0.5 game seconds, the tween's whole duration.
    world.RunSeconds(0.25);
    EXPECT_EQ(gameValue, 1.0f);
}

TEST(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    engine::testing::World world;
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& aHolder = a.AddComponent<Holder>();
    float aValue = 0, bValue = 0;
    int completions = 0;
    Tween::Scale(a.transform(), Vector3(2, 2, 2), 1.0f).OnComplete([&] { ++completions; });
    // A value tween has no object of its own, so without `SetTarget` a kill by object could not
    // find it.
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { aValue = v; })
        .SetTarget(aHolder)
        .OnComplete([&] { ++completions; });
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { bValue = v; })
        .SetTarget(b)
        .OnComplete([&] { ++completions; });
    Tween::MoveLocal(b.transform(), Vector3(0, 5, 0), 1.0f).OnComplete([&] { ++completions; });
    world.RunSeconds(0.5);
    EXPECT_TRUE(Tween::IsTweening(a));

    // The object stands for its components: its transform and the holder's tween go too.
    EXPECT_EQ(Tween::Kill(a), 2);
    const Vector3 aScale = a.transform().localScale();
    const float aKilledAt = aValue;
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    // Takes the total to 1.1 s, past the 1 s duration, so a's tweens would have finished by now
    // had they survived.
    world.RunSeconds(0.6);
    EXPECT_EQ(a.transform().localScale(), aScale);
    EXPECT_EQ(aValue, aKilledAt);
    EXPECT_EQ(bValue, 1.0f);
    EXPECT_EQ(b.transform().localPosition(), Vector3(0, 5, 0));
    // Both completions come from b, whose value tween and move tween were left running.
    EXPECT_EQ(completions, 2) << "killed tweens do not complete";
}

TEST(TweenTest, KillWithCompleteJumpsToTheEnd) {
    engine::testing::World world;
    auto& go = GameObject::Create("panel");
    int completed = 0;
    Tween t = Tween::MoveLocal(go.transform(), Vector3(4, 0, 0), 1.0f)
                  .SetLoops(3, LoopType::Yoyo)
                  .OnComplete([&] { ++completed; });
    // Half of the first leg, which puts x at 2. The pause that follows must hold it there for
    // another 0.5 s.
    world.RunSeconds(0.5);
    t.Pause();
    world.RunSeconds(0.5);
    EXPECT_NEAR(go.transform().localPosition().x, 2.0f, 1e-3f) << "paused tweens hold";
    t.Play();
    // After resuming, one frame adds 4 / 60 to x. It continues from where it stood, not from where
    // it would have been without the pause.
    world.RunFrames(1);
    EXPECT_GT(go.transform().localPosition().x, 2.0f);
    // Completing skips the rest of all three legs: out to 4, back to 0, out to 4. With an even
    // number of legs the end would be the start position instead.
    EXPECT_EQ(Tween::Kill(go, true), 1);
    // Three yoyo legs end at the far end.
    EXPECT_EQ(go.transform().localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, DestroyedTargetEndsItsTweensWithoutCallingThem) {
    engine::testing::World world;
    auto& go = GameObject::Create("popup");
    auto& holder = go.AddComponent<Holder>();
    int updates = 0, completions = 0;
    Tween value = Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++updates; })
                      .SetTarget(holder)
                      .OnComplete([&] { ++completions; });
    Tween scale = Tween::Scale(go.transform(), Vector3::zero(), 1.0f).OnUpdate([&] { ++updates; });
    world.RunSeconds(0.25);
    Object::Destroy(go);
    world.RunFrames(1);  // the object goes at the end of this frame
    // Read after the destroying frame, because the object still exists during that frame and its
    // tweens may update once more.
    const int updatesAtDestroy = updates;
    world.RunSeconds(1.0);
    EXPECT_EQ(updates, updatesAtDestroy);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(scale.IsActive());
    // The tweens must leave the engine's list too; otherwise every destroyed popup would leave
    // some behind.
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST(TweenTest, YoyoLoopsComeBack) {
    engine::testing::World world;
    std::vector<float> values;
    int completed = 0;
    Tween::Value(0.0f, 1.0f, 0.25f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // Two legs of 0.25 s. Each is 15 whole frames, so a frame falls on the turn and the maximum
    // can be compared exactly with 1.
    world.RunSeconds(0.5);
    EXPECT_EQ(completed, 1);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 1.0f);
    EXPECT_EQ(values.back(), 0.0f);

    // Forever: still bouncing after many legs, at the start after an even number of them.
    float bounce = -1;
    Tween forever = Tween::Value(0.0f, 1.0f, 0.3f, [&](float v) { bounce = v; })
                        .SetLoops(-1, LoopType::Yoyo);
    world.RunFrames(9);  // 0.15 s: half way out
    EXPECT_NEAR(bounce, 0.5f, 1e-3f);
    // One leg is 18 frames. 9 + 18 = 27 frames put the tween 9 frames into the second leg, on the
    // way back at 0.5.
    world.RunFrames(18);
    EXPECT_NEAR(bounce, 0.5f, 1e-3f) << "half way back";
    // 27 + 45 = 72 frames, which is 4 legs of 18. An even number of legs ends at the start value.
    world.RunFrames(9 + 36);  // four legs in all
    EXPECT_NEAR(bounce, 0.0f, 1e-3f);
    EXPECT_TRUE(forever.IsPlaying());
}

TEST(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    engine::testing::World world;
    std::vector<float> values;
    int completed = 0;
    // `SetLoops` without a loop type restarts each loop from 10 instead of turning back.
    Tween::Value(10.0f, 20.0f, 0.5f, [&](float v) { values.push_back(v); })
        .SetLoops(3)
        .OnComplete([&] { ++completed; });
    world.RunSeconds(1.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(values.back(), 20.0f);
    // The walk starts at the second value while `i` starts at 0, so `values[i++]` is always the
    // value just before `v`. The lambda is mutable because it advances its own `i`.
    const auto drops = std::count_if(values.begin() + 1, values.end(),
                                     [&, i = size_t{0}](float v) mutable { return v < values[i++]; });
    EXPECT_EQ(drops, 2) << "two jumps back to the start between three loops";
}

TEST(TweenTest, CallbacksMayChainTweensAndKeptTweensReplay) {
    engine::testing::World world;
    auto& sign = GameObject::Create("sign");
    // Show, then hide from the completion callback, as a countdown sign does.
    Tween::Scale(sign.transform(), Vector3::one(), 0.25f)
        .From(Vector3::zero())
        .SetEase(Ease::InSine)
        .OnComplete([&] {
            // Started from inside another tween's completion, so the engine has to accept new
            // tweens while it is still updating.
            Tween::Scale(sign.transform(), Vector3::zero(), 0.5f)
                .SetDelay(0.25f)
                .OnComplete([&] { sign.SetActive(false); });
        });
    world.RunSeconds(0.25);
    EXPECT_EQ(sign.transform().localScale(), Vector3::one());
    // Exactly the length of the delay of the hide tween, so the sign must still be at full size.
    world.RunSeconds(0.25);
    EXPECT_EQ(sign.transform().localScale(), Vector3::one()) << "hide waits for its delay";
    world.RunSeconds(0.6);
    EXPECT_EQ(sign.transform().localScale(), Vector3::zero());
    EXPECT_FALSE(sign.activeSelf());

    // Built once, replayed on demand.
    float alpha = 0;
    int completions = 0;
    // With auto-kill off, the finished tween stays active but is not playing, and that is what
    // allows `Restart` later.
    Tween pressed = Tween::Value(0.5f, 1.0f, 0.15f, [&](float a) { alpha = a; })
                        .SetAutoKill(false)
                        .OnComplete([&] { ++completions; });
    world.RunSeconds(0.2);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_TRUE(pressed.IsActive());
    EXPECT_FALSE(pressed.IsPlaying());
    pressed.Restart();
    world.RunFrames(1);
    // One frame of nine has passed since the restart, so alpha is about 0.5 + 0.5 / 9 = 0.56 and
    // not yet at its end.
    EXPECT_LT(alpha, 1.0f);
    world.RunSeconds(0.2);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(completions, 2);
    // A kept tween does not go away on completion, so its owner has to kill it.
    pressed.Kill();
    EXPECT_FALSE(pressed.IsActive());
}
