/*
 * Checks that TimeController scales and pauses engine time, and that Timer counts that scaled
 * time. The physics step is scaled along with time, which keeps the number of steps per real
 * second the same. A scale set during a pause is remembered and applied on unpausing. The tests
 * read the static engine clock, so each one builds its own World first, and RunSeconds counts real
 * seconds.
 */
#include "game/race/TimeController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/core/GameObservers.h"
#include "game/race/Timer.h"

namespace {

// Counts physics steps, so the tests can tell a changed step length from a changed step rate.
class CountSteps : public engine::Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(TimeControllerTest, ScaleSetsTimeAndPhysicsStepAndKeepsStepsPerRealSecond) {
    engine::testing::World world;
    auto& go = engine::GameObject::Create("counter");
    auto* counter = &go.AddComponent<CountSteps>();
    TimeController::SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.04f);
    // One frame passes at the new scale before counting begins, which keeps the change itself out
    // of the measurement.
    world.RunFrames(1);
    counter->steps = 0;
    const float start = engine::Time::time();
    world.RunSeconds(1.0);
    // One real second is 2 s of game time, and 2 / 0.04 = 50 steps, as many as at scale 1.
    EXPECT_NEAR(counter->steps, 50, 1);
    EXPECT_NEAR(engine::Time::time() - start, 2.0f, 0.05f);
}

TEST(TimeControllerTest, PauseStopsGameTimeAndPhysics) {
    engine::testing::World world;
    auto& go = engine::GameObject::Create("counter");
    auto* counter = &go.AddComponent<CountSteps>();
    world.RunFrames(2);
    TimeController::PauseTime();
    EXPECT_TRUE(TimeController::IsTimePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // The first paused frame may still use up game time left over from before the pause.
    world.RunFrames(1);
    const int before = counter->steps;
    const float start = engine::Time::time();
    world.RunSeconds(1.0);
    EXPECT_EQ(counter->steps, before);
    EXPECT_FLOAT_EQ(engine::Time::time(), start);
}

TEST(TimeControllerTest, ScaleSetDuringPauseWaitsForUnpause) {
    engine::testing::World world;
    TimeController::SetTimeScale(1.5f);
    TimeController::PauseTime();
    TimeController::SetTimeScale(3.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(TimeController::IsTimePaused());
    TimeController::UnpauseTime();
    EXPECT_FALSE(TimeController::IsTimePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3.0f);
    // The physics step catches up with the waiting scale as well: 0.02 * 3 = 0.06.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.06f);
}

TEST(TimeControllerTest, EveryRuntimeStartsUnpausedAtScaleOne) {
    {
        // This world ends with the block while paused at scale 4, so anything carried over would
        // show up in the next one.
        engine::testing::World world;
        TimeController::SetTimeScale(4.0f);
        TimeController::PauseTime();
    }
    engine::testing::World world;
    EXPECT_FALSE(TimeController::IsTimePaused());
    EXPECT_FLOAT_EQ(TimeController::state().currentTimeScale, 1.0f);
}

TEST(TimerTest, CountsScaledTimeOnlyWhileRunningAndReportsIt) {
    engine::testing::World world;
    auto& go = engine::GameObject::Create("clock");
    auto* timer = &go.AddComponent<Timer>();
    float reported = -1.0f;
    int reports = 0;
    auto onTime = [&](float t) {
        reported = t;
        ++reports;
    };
    GameObservers::UIEvents::RaceTimeChanged() += onTime;
    world.RunSeconds(0.5);
    // A new timer stands still and reports nothing until Run is called.
    EXPECT_FLOAT_EQ(timer->Time(), 0.0f);
    EXPECT_EQ(reports, 0);

    timer->Run();
    world.RunSeconds(1.0);
    EXPECT_NEAR(timer->Time(), 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(reported, timer->Time());
    EXPECT_GT(reports, 50);

    TimeController::SetTimeScale(2.0f);
    const float before = timer->Time();
    world.RunSeconds(1.0);
    // The timer follows game time, so one real second at scale 2 adds two.
    EXPECT_NEAR(timer->Time() - before, 2.0f, 0.04f);

    TimeController::PauseTime();
    const float paused = timer->Time();
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(timer->Time(), paused);

    // Stopping before unpausing leaves no moment in which the clock could run on, so the paused
    // reading must still hold afterwards.
    timer->Stop();
    TimeController::UnpauseTime();
    world.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(timer->Time(), paused);
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->Time(), 0.0f);
}

}  // namespace
