/*
 * Drives the timer against a loopback HTTP server whose clock text and status the test chooses, so
 * retries, pauses and odd time formats can be played through. The fixture points the game's server
 * URL at that endpoint, a frame of the world makes the timer ask for the time, and once an answer
 * is read the timer hands elapsed seconds to its registered listeners. Tests wait on updateTimers
 * or lastKnowServerTime before they measure, because the answer comes over a real socket and takes
 * an unknown number of frames.
 */
#include "game/services/GlobalTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpClient.h"
#include "game/core/GameSettings.h"
#include "game/net/HttpNetworkManager.h"
#include "tests/engine/net/NetTestSupport.h"

namespace {

using testnet::RunFramesUntil;

// The server-time endpoint with a clock the test sets, or a failure status.
class TimeServer {
public:
    TimeServer() {
        server_.server().Post(
            "/UserRequests.php", [this](const httplib::Request& req, httplib::Response& res) {
                // The handler runs on a server thread while the test changes the clock and reads
                // the count, so the shared state is touched only under the lock.
                std::lock_guard<std::mutex> lock(mutex_);
                // Counted before the checks, so refused requests count too and hits() shows how
                // often the timer asked, whatever the answer was.
                ++hits_;
                if (req.get_param_value("t") != "19" || status_ != 200) {
                    res.status = req.get_param_value("t") != "19" ? 404 : status_;
                    res.set_content("{\"result\":-1}", "application/json");
                    return;
                }
                res.set_content("{\"server_time\":\"" + time_ + "\"}", "application/json");
            });
        EXPECT_TRUE(server_.Start());
    }
    // Also puts the status back to 200, so after SetStatus(500) this one call makes the server
    // answer again.
    void SetTime(std::string t) {
        std::lock_guard<std::mutex> lock(mutex_);
        time_ = std::move(t);
        status_ = 200;
    }
    void SetStatus(int status) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = status;
    }
    int hits() {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_;
    }
    std::string BaseUrl() const { return server_.Url("/"); }

private:
    testnet::LoopbackServer server_;
    std::mutex mutex_;
    std::string time_ = "2026-12-23T04:30:00Z";
    int status_ = 200;
    int hits_ = 0;
};

// Keeps the calls apart instead of only summing them, because a test must tell one large step from
// many small ones with the same total.
class RecordingTimer : public ITimeElapsed {
public:
    std::vector<double> calls;
    void TimeElapsed(double seconds) override { calls.push_back(seconds); }
    double total() const { return std::accumulate(calls.begin(), calls.end(), 0.0); }
};

class GlobalTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::ResetForTests();
        // Has to be in place before the first frame, when the timer sends its request.
        GameSettings::Override(GameSettings::ServerUrlKey, server.BaseUrl());
    }
    void TearDown() override { GameSettings::ResetForTests(); }

    // Returns while the first answer may still be on its way. Wait for updateTimers before relying
    // on elapsed time.
    GlobalTimer& StartTimer() {
        GlobalTimer& timer = *GlobalTimer::instance();
        world.RunFrames(1);  // Start sends the first request
        return timer;
    }

    // The server outlives the world: curl's kept-alive connections close with the world,
    // so stopping the server does not wait for them.
    TimeServer server;
    engine::testing::World world;
};

TEST_F(GlobalTimerTest, RetriesAfterOneToFiveSecondsWithoutHandingOutTime) {
    server.SetStatus(500);
    RecordingTimer recorder;
    GlobalTimer& timer = *GlobalTimer::instance();
    ASSERT_TRUE(timer.RegisterTimer(&recorder));

    // Game time at which each request reached the server; the queue tries each twice.
    // While a request is on the wire the game clock stands still, so the gaps are the
    // timer's delays plus the two frames each cycle needs, not the network's speed.
    auto& http = engine::Runtime::current().GetSystem<engine::HttpClient>();
    std::vector<double> sentAt;
    int seen = 0;
    // A limit in wall time, since game time may stand still in the loop. If requests stop coming,
    // the size check below fails instead of the test hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (sentAt.size() < 8 && std::chrono::steady_clock::now() < end) {
        if (http.pendingCount() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            http.Poll();
        } else {
            world.RunFrames(1);
        }
        // Hits 0, 2, 4 and so on are first tries and get noted; the odd ones are the queue's
        // repeats. Eight entries therefore take fifteen hits. The inner loop catches up if more
        // than one hit came in since the last look.
        for (const int hits = server.hits(); seen < hits; ++seen)
            if (seen % 2 == 0) sentAt.push_back(engine::Time::time());
    }
    ASSERT_EQ(sentAt.size(), 8u);

    // Eight send times give seven gaps. The delay grows by one second per failure and stops at
    // five. The margin of 0.1 leaves room for the two extra frames, about 0.033 s at 60 frames a
    // second.
    const std::vector<double> expected = {1, 2, 3, 4, 5, 5, 5};
    for (size_t i = 0; i < expected.size(); ++i) {
        const double gap = sentAt[i + 1] - sentAt[i];
        EXPECT_GE(gap, expected[i]) << "retry " << i;
        EXPECT_LT(gap, expected[i] + 0.1) << "retry " << i;
    }
    EXPECT_TRUE(recorder.calls.empty()) << "no time while the server cannot be reached";
    EXPECT_FALSE(timer.updateTimers);
    EXPECT_EQ(timer.currentSecondsRequestDelay, GlobalTimer::maxSecondsRequestDelay);

    // The first good answer resets the delay and starts the counting.
    server.SetTime("2026-12-23T04:30:00Z");
    // A delay of up to five seconds may still be running, so the limit is set well above it.
    ASSERT_TRUE(RunFramesUntil(
        world, [&] { return timer.updateTimers; }, 10.0));
    EXPECT_EQ(timer.currentSecondsRequestDelay, GlobalTimer::minSecondsRequestDelay);
    EXPECT_EQ(timer.lastKnowServerTime, "2026-12-23T04:30:00Z");
}

TEST_F(GlobalTimerTest, TimersGetUnscaledFrameTime) {
    GlobalTimer& timer = StartTimer();
    ASSERT_TRUE(RunFramesUntil(world, [&] { return timer.updateTimers; }));
    RecordingTimer recorder;
    ASSERT_TRUE(timer.RegisterTimer(&recorder));
    EXPECT_FALSE(timer.RegisterTimer(&recorder)) << "registered once";

    // At scale zero the scaled frame time is zero as well, so the 1/60 s steps below can only come
    // from unscaled time.
    engine::Time::SetTimeScale(0);  // a paused race
    world.RunFrames(60);
    ASSERT_EQ(recorder.calls.size(), 60u);
    for (double s : recorder.calls) EXPECT_NEAR(s, 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(recorder.total(), 1.0, 1e-4);

    EXPECT_TRUE(timer.UnregisterTimer(&recorder));
    EXPECT_FALSE(timer.UnregisterTimer(&recorder));
    world.RunFrames(10);
    EXPECT_EQ(recorder.calls.size(), 60u);
}

TEST_F(GlobalTimerTest, TimeInTheBackgroundArrivesInOneCallFromTheServerClock) {
    server.SetTime("2026-12-23T04:30:00Z");
    GlobalTimer& timer = StartTimer();
    RecordingTimer recorder;
    timer.RegisterTimer(&recorder);
    ASSERT_TRUE(RunFramesUntil(world, [&] { return timer.updateTimers; }));

    // The foreground notice platforms send at start-up is ignored.
    const int hitsBefore = server.hits();
    world.runtime().SendApplicationPause(false);
    // Half a second of frames gives an unwanted request time to show up in the hit count.
    world.RunFrames(30);
    EXPECT_EQ(server.hits(), hitsBefore);
    EXPECT_FALSE(timer.isStartAppPauseMethod);

    world.RunSeconds(2.0);
    const double counted = recorder.total();
    // The two sums must agree, because the step handed out on return is the server's time span
    // less what was already counted in game.
    EXPECT_NEAR(counted, timer.secondsElapsedInGame, 1e-9);
    EXPECT_GT(counted, 2.0);

    engine::Application::NotifyPause(true);
    world.RunSeconds(3.0);  // frames in the background hand out nothing
    EXPECT_NEAR(recorder.total(), counted, 1e-9);

    // An hour later by the server's clock; the device clock does not matter.
    server.SetTime("2026-12-23T05:30:05Z");
    const size_t callsBefore = recorder.calls.size();
    engine::Application::NotifyPause(false);
    ASSERT_TRUE(
        RunFramesUntil(world, [&] { return timer.lastKnowServerTime == "2026-12-23T05:30:05Z"; }));
    ASSERT_GT(recorder.calls.size(), callsBefore);
    // From 04:30:00 to 05:30:05 is 3605 s. If 2.5 s were handed out before the pause, this call
    // carries 3602.5 s, and the total is 3605 with no second counted twice.
    EXPECT_NEAR(recorder.calls[callsBefore], 3605.0 - counted, 1e-6)
        << "the whole time away in one call";
    EXPECT_NEAR(recorder.total(), 3605.0, 1e-6);
    // The new server time is the base from here on. A sum kept from before would be taken off
    // again at the next return.
    EXPECT_EQ(timer.secondsElapsedInGame, 0.0);
    EXPECT_TRUE(timer.updateTimers);
}

TEST_F(GlobalTimerTest, ServerTimeInTheDevicesCultureIsRead) {
    // Set before the timer starts, so that the first answer is already read the Polish way, day
    // first with dots. 23 cannot be a month, so a month-first reading would not work.
    engine::Application::SetSystemLocale("pl", "PL");
    server.SetTime("23.12.2026 04:30:00");
    GlobalTimer& timer = StartTimer();
    RecordingTimer recorder;
    timer.RegisterTimer(&recorder);
    ASSERT_TRUE(RunFramesUntil(world, [&] { return timer.updateTimers; }));
    server.SetTime("2026-12-23T04:40:00Z");  // ISO is read in every culture
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    // The first stamp has no letter T and the ISO one has, so this waits for the second answer.
    ASSERT_TRUE(RunFramesUntil(
        world, [&] { return timer.lastKnowServerTime.find('T') != std::string::npos; }));
    // Frames counted before the pause and the step on return together make up the ten minutes
    // between the stamps.
    EXPECT_NEAR(recorder.total(), 600.0, 1e-6);
}

TEST_F(GlobalTimerTest, UnreadableServerTimeIsALoggedFailureAndRetried) {
    // The status stays 200, so it is the text alone that makes this request fail.
    server.SetTime("next tuesday");
    GlobalTimer& timer = StartTimer();
    RecordingTimer recorder;
    timer.RegisterTimer(&recorder);
    ASSERT_TRUE(RunFramesUntil(
        world, [&] { return server.hits() >= 2; }, 5.0));
    EXPECT_TRUE(
        world.log().ContainsSubstring("GlobalTimer: server time 'next tuesday' could not be read"));
    EXPECT_FALSE(timer.updateTimers);
    EXPECT_TRUE(timer.lastKnowServerTime.empty());
    EXPECT_TRUE(recorder.calls.empty());

    server.SetTime("2026-12-23T04:30:00Z");
    ASSERT_TRUE(RunFramesUntil(
        world, [&] { return timer.updateTimers; }, 10.0));
    EXPECT_EQ(timer.lastKnowServerTime, "2026-12-23T04:30:00Z");
}

TEST_F(GlobalTimerTest, TimerMayUnregisterItselfWhileCalled) {
    GlobalTimer& timer = StartTimer();
    ASSERT_TRUE(RunFramesUntil(world, [&] { return timer.updateTimers; }));
    // Two of these stand next to each other ahead of a lasting timer. If the list were walked by
    // index and shrunk during the walk, frame one would skip the second and frame two the third,
    // leaving the third with two calls instead of three.
    class OneShot : public ITimeElapsed {
    public:
        int calls = 0;
        void TimeElapsed(double) override {
            ++calls;
            GlobalTimer::instance()->UnregisterTimer(this);
        }
    } first, second;
    RecordingTimer third;
    timer.RegisterTimer(&first);
    timer.RegisterTimer(&second);
    timer.RegisterTimer(&third);
    world.RunFrames(3);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls.size(), 3u) << "the timer after a removed one still gets every frame";
    EXPECT_EQ(timer.timers.size(), 1u);
}

}  // namespace
