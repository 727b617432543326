/*
 * Starts coroutines on a test component and checks when each one resumes, by the entries they add
 * to its log or by a tick counter. A coroutine runs up to its first wait inside StartCoroutine
 * itself, and after that only while the world runs frames. Its life is tied to the game object
 * being active, not to the component being enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    int ticks = 0;

    Coroutine WaitGame(float s) {
        co_await WaitForSeconds(s);
        log.push_back("game");
    }
    Coroutine WaitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    // Never ends by itself, so the tick count shows exactly how often it was resumed before
    // something stopped it.
    Coroutine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Coroutine Child() {
        log.push_back("child-start");
        co_await NextFrame{};
        log.push_back("child-end");
    }
    // The child is awaited directly, without StartCoroutine, so the parent stays suspended until
    // the child has finished.
    Coroutine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    // Takes a pointer because the condition is read again after the start. The flag must outlive
    // the coroutine.
    Coroutine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
    Coroutine Fixed() {
        co_await WaitForFixedUpdate{};
        log.push_back(Time::inFixedTimeStep() ? "fixed-in-step" : "fixed-outside");
    }
};

struct CoroutineTest : ::testing::Test {
    // Must stay above runner: members are built in order, and creating a game object needs the
    // world's runtime.
    engine::testing::World world;
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
};

TEST_F(CoroutineTest, RunsToFirstWaitAtOnceThenResumesAfterUpdate) {
    runner.StartCoroutine(runner.Ticker());
    // The first tick comes from StartCoroutine, before any frame. Three frames then bring it to 4.
    EXPECT_EQ(runner.ticks, 1);
    world.RunFrames(3);
    EXPECT_EQ(runner.ticks, 4);
}

TEST_F(CoroutineTest, GameSecondsWaitOutAPauseButRealSecondsDoNot) {
    // At scale 0 no game time passes, so only the real-time wait can finish in these two seconds.
    Time::SetTimeScale(0.0f);
    runner.StartCoroutine(runner.WaitGame(0.5f));
    runner.StartCoroutine(runner.WaitReal(0.5f));
    world.RunSeconds(2.0);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.0f);
    world.RunSeconds(0.6);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(CoroutineTest, WaitForSecondsTakesTheGivenGameTime) {
    runner.StartCoroutine(runner.WaitGame(1.0f));
    // Checks both sides of the limit: still waiting at 0.95 s, done by 1.05 s.
    world.RunSeconds(0.95);
    EXPECT_TRUE(runner.log.empty());
    world.RunSeconds(0.1);
    EXPECT_EQ(runner.log.size(), 1u);
}

TEST_F(CoroutineTest, AwaitedCoroutineRunsInsideItsParent) {
    runner.StartCoroutine(runner.Parent());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent-start", "child-start"}));
    // One frame is enough for both entries, as the parent goes on in the same frame in which its
    // child ends.
    world.RunFrames(1);
    EXPECT_EQ(runner.log,
              (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(CoroutineTest, StopsWhenObjectDeactivatedOrDestroyedButNotWhenOnlyDisabled) {
    runner.StartCoroutine(runner.Ticker());
    runner.SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(runner.ticks, 3) << "a disabled component keeps its coroutines";
    runner.gameObject().SetActive(false);
    world.RunFrames(2);
    EXPECT_EQ(runner.ticks, 3);
    runner.gameObject().SetActive(true);
    runner.SetEnabled(true);
    // Deactivating ended the first ticker for good, so a new one is needed to see what destruction
    // does.
    runner.StartCoroutine(runner.Ticker());
    Object::Destroy(runner.gameObject());
    world.RunFrames(3);
    EXPECT_EQ(world.runtime().runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, StopCoroutineStopsOnlyThatOne) {
    auto h = runner.StartCoroutine(runner.Ticker());
    runner.StartCoroutine(runner.WaitGame(0.1f));
    runner.StopCoroutine(h);
    world.RunSeconds(0.5);
    EXPECT_EQ(runner.ticks, 1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"game"}));
}

TEST_F(CoroutineTest, WaitUntilAndFixedUpdate) {
    bool flag = false;
    runner.StartCoroutine(runner.Until(&flag));
    runner.StartCoroutine(runner.Fixed());
    world.RunFrames(5);
    // Five frames include a fixed step, so Fixed is done, while Until has been waiting on its flag
    // all along.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"fixed-in-step"}));
    flag = true;
    world.RunFrames(1);
    EXPECT_EQ(runner.log.back(), "until");
}

TEST_F(CoroutineTest, StartOnInactiveObjectIsRefusedWithAnError) {
    runner.gameObject().SetActive(false);
    auto h = runner.StartCoroutine(runner.Ticker());
    // A refused start gives an empty handle and runs none of the body, so not even the first tick
    // happens.
    EXPECT_FALSE(h);
    EXPECT_EQ(runner.ticks, 0);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1);
}

}  // namespace
