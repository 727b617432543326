/*
 * Tests a ping from Send to its callback: the request goes to a source, the frame polls that
 * source, and the callback gets an answer, a failure or a timeout. Some tests install a scripted
 * source that answers after a set number of polls, so frames alone decide the outcome. Others use
 * real ICMP on loopback, or the TCP fallback against a local server, and wait in wall time through
 * RunFramesUntil. A scripted source and its answers are in place before the first Send that
 * depends on them.
 */
#include "engine/platform/Ping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using testnet::RunFramesUntil;

namespace {

// Asks the current runtime each time, so each test talks to the Ping of its own World.
Ping& ping() { return Runtime::current().GetSystem<Ping>(); }

// Answers are scripted per address: a round trip after a number of polls, a failure, or
// silence. Records what Ping asked of it. It sends nothing; the addresses are documentation
// addresses that must never see traffic.
class ScriptedPingSource : public PingSource {
public:
    // The count is of polls that pass in silence: with 0 the answer comes on the first poll, with
    // 3 on the fourth.
    struct Script {
        int afterPolls = 0;
        std::optional<PingResult> answer;  // nothing: never answers
    };
    // Keyed by address, while flights are keyed by id: two pings to one address share a script but
    // count their polls separately.
    std::map<std::string, Script> scripts;
    std::vector<std::string> started;
    std::vector<PingId> cancelled;

    void Start(PingId id, const std::string& address) override {
        started.push_back(address);
        inFlight[id] = Flight{address, 0};
    }
    void Poll(std::vector<PingAnswer>& finished) override {
        for (auto it = inFlight.begin(); it != inFlight.end();) {
            // An address without a script gets an empty entry here, which holds no answer, so the
            // ping stays in flight until it is cancelled.
            const Script& s = scripts[it->second.address];
            // The poll is counted before the comparison. With afterPolls at 3, the counts 1, 2 and
            // 3 are not above it and the fourth poll answers.
            if (s.answer && ++it->second.polls > s.afterPolls) {
                finished.push_back(PingAnswer{it->first, *s.answer});
                // Erasing returns the next flight, so the loop must not advance again on this
                // branch.
                it = inFlight.erase(it);
            } else {
                ++it;
            }
        }
    }
    void Cancel(PingId id) override {
        cancelled.push_back(id);
        inFlight.erase(id);
    }

private:
    struct Flight {
        std::string address;
        int polls;
    };
    std::map<PingId, Flight> inFlight;
};

TEST(Ping, LoopbackAnswersWithARoundTrip) {
    engine::testing::World world;
    // Linux can be set to ignore ICMP echo, and then no answer would ever come. Where this file
    // does not exist the read fails and the test goes on.
    std::ifstream ignore("/proc/sys/net/ipv4/icmp_echo_ignore_all");
    int ignoreAll = 0;
    if (ignore >> ignoreAll && ignoreAll != 0) GTEST_SKIP() << "this system ignores ICMP echo";

    std::optional<PingResult> got;
    // The ping's own limit of 2 seconds is shorter than the 5 seconds waited below, so a timeout
    // arrives as a result with an error text instead of ending the wait.
    ping().Send("127.0.0.1", 2.0f, [&](const PingResult& r) { got = r; });
    EXPECT_FALSE(got) << "callbacks run from the poll, not from Send";
    ASSERT_TRUE(RunFramesUntil(world, [&] { return got.has_value(); }, 5.0));
    if (!got->success && got->error.find("not permitted") != std::string::npos) {
        EXPECT_TRUE(world.log().ContainsSubstring("ICMP sockets are not permitted"));
        GTEST_SKIP() << "ICMP sockets are forbidden here: " << got->error;
    }
    EXPECT_TRUE(got->success) << got->error;
    EXPECT_GT(got->roundTripMs, 0.0f);
    EXPECT_LT(got->roundTripMs, 2000.0f);
    EXPECT_TRUE(got->error.empty());
    EXPECT_EQ(ping().pendingCount(), 0u);
}

TEST(Ping, SeveralLoopbackPingsEachGetTheirOwnAnswer) {
    engine::testing::World world;
    // Each callback writes to its own index, and the vector is never resized after the first Send.
    // All the pings share one address, so the answers have to be told apart by something else.
    std::vector<std::optional<PingResult>> got(4);
    for (size_t i = 0; i < got.size(); ++i)
        ping().Send("127.0.0.1", 2.0f, [&got, i](const PingResult& r) { got[i] = r; });
    ASSERT_TRUE(RunFramesUntil(world, [&] {
        for (auto& g : got)
            if (!g) return false;
        return true;
    }));
    for (auto& g : got) {
        if (!g->success && g->error.find("not permitted") != std::string::npos)
            GTEST_SKIP() << "ICMP sockets are forbidden here: " << g->error;
        EXPECT_TRUE(g->success) << g->error;
    }
}

TEST(Ping, UnparsableAddressFailsWithoutTraffic) {
    engine::testing::World world;
    auto source = std::make_unique<ScriptedPingSource>();
    // SetSource takes over the pointer but the object stays where it is, so this reference can
    // still be used to look at the records.
    ScriptedPingSource& src = *source;
    ping().SetSource(std::move(source));

    // Near misses as well as plain names: a number above 255, three parts, IPv6, a trailing space
    // and a hex part. Host names are refused too, as the pinged address is not looked up.
    for (const char* address : {"", "localhost", "256.1.1.1", "1.2.3", "::1", "127.0.0.1 ",
                                "0x7f.0.0.1", "example.com"}) {
        SCOPED_TRACE(address);
        int calls = 0;
        PingResult got;
        ping().Send(address, 1.0f, [&](const PingResult& r) {
            got = r;
            ++calls;
        });
        // Even a refusal known at once is reported from a later frame, so a caller never sees its
        // callback run inside Send.
        EXPECT_EQ(calls, 0);
        world.RunFrames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(got.success);
        EXPECT_EQ(got.roundTripMs, 0.0f);
        EXPECT_NE(got.error.find("not an IPv4 address"), std::string::npos) << got.error;
    }
    EXPECT_TRUE(src.started.empty());
}

TEST(Ping, InjectedSourceDecidesTheAnswer) {
    engine::testing::World world;
    auto source = std::make_unique<ScriptedPingSource>();
    ScriptedPingSource& src = *source;
    // The first address needs four polls: one in the single frame below, when the second address
    // already fails, and three in the frames after it.
    src.scripts["192.0.2.1"] = {3, PingResult{true, 42.5f, ""}};
    src.scripts["192.0.2.2"] = {0, PingResult{false, 0, "unreachable"}};
    ping().SetSource(std::move(source));

    std::optional<PingResult> up, down;
    ping().Send("192.0.2.1", 5.0f, [&](const PingResult& r) { up = r; });
    ping().Send("192.0.2.2", 5.0f, [&](const PingResult& r) { down = r; });
    world.RunFrames(1);
    ASSERT_TRUE(down);
    EXPECT_FALSE(down->success);
    EXPECT_EQ(down->error, "unreachable");
    EXPECT_FALSE(up);
    world.RunFrames(3);
    ASSERT_TRUE(up);
    EXPECT_TRUE(up->success);
    EXPECT_FLOAT_EQ(up->roundTripMs, 42.5f);
    EXPECT_EQ(src.started, (std::vector<std::string>{"192.0.2.1", "192.0.2.2"}));
    EXPECT_TRUE(src.cancelled.empty());
}

TEST(Ping, SilentTargetTimesOutAndIsForgottenBySource) {
    engine::testing::World world;
    auto source = std::make_unique<ScriptedPingSource>();
    ScriptedPingSource& src = *source;
    ping().SetSource(std::move(source));

    std::optional<PingResult> got;
    // The world's clock is fixed, so the limit is measured in real time. The lower bound of 0.19
    // leaves 10 milliseconds of slack under the 0.2 asked for.
    const auto start = std::chrono::steady_clock::now();
    const PingId id = ping().Send("192.0.2.3", 0.2f, [&](const PingResult& r) { got = r; });
    ASSERT_TRUE(RunFramesUntil(world, [&] { return got.has_value(); }, 3.0));
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(got->success);
    EXPECT_EQ(got->error, "timed out");
    EXPECT_GE(elapsed, 0.19);
    EXPECT_LT(elapsed, 2.0);
    // On a timeout the source is told to drop the ping, which keeps it from holding the id
    // forever.
    EXPECT_EQ(src.cancelled, std::vector<PingId>{id});
    EXPECT_FALSE(ping().IsPending(id));
}

TEST(Ping, CancelledOrShutDownPingsNeverCallBack) {
    // Declared outside the world's scope because the last callback refers to it and must be shown
    // not to run while the runtime is being torn down.
    bool called = false;
    {
        engine::testing::World world;
        auto source = std::make_unique<ScriptedPingSource>();
        ScriptedPingSource& src = *source;
        // Uncancelled, this would answer on the third poll, well within the five frames run below.
        src.scripts["192.0.2.4"] = {2, PingResult{true, 1.0f, ""}};
        ping().SetSource(std::move(source));

        const PingId a = ping().Send("192.0.2.4", 5.0f, [&](const PingResult&) { called = true; });
        EXPECT_TRUE(ping().Cancel(a));
        // The second cancel finds nothing pending, and the source has been told just once.
        EXPECT_FALSE(ping().Cancel(a));
        EXPECT_EQ(src.cancelled, std::vector<PingId>{a});
        world.RunFrames(5);
        EXPECT_FALSE(called);

        // Pending when the runtime ends.
        ping().Send("192.0.2.4", 5.0f, [&](const PingResult&) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST(Ping, CallbackMaySendTheNextPing) {
    engine::testing::World world;
    auto source = std::make_unique<ScriptedPingSource>();
    source->scripts["192.0.2.5"] = {0, PingResult{true, 3.0f, ""}};
    ping().SetSource(std::move(source));

    int answers = 0;
    // A std::function so that the callback can pass itself on. It sends while an answer is being
    // delivered, so Ping has to accept new requests at that moment. Answers 1 and 2 each send
    // another ping, and the third ends the chain.
    std::function<void(const PingResult&)> again = [&](const PingResult& r) {
        EXPECT_TRUE(r.success);
        if (++answers < 3) ping().Send("192.0.2.5", 1.0f, again);
    };
    ping().Send("192.0.2.5", 1.0f, again);
    world.RunFrames(10);
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(ping().pendingCount(), 0u);
}

}  // namespace

// Where the system opens no ICMP socket, a ping is a TCP connect to the fallback endpoint:
// a listening server is a round trip, the same port with nothing listening a failure.
TEST(Ping, WithoutIcmpAConnectToTheFallbackTellsReachability) {
    engine::testing::World world;
    testnet::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ping().SetFallback({"127.0.0.1", static_cast<uint16_t>(server.port())});
    ping().SetSource(MakeIcmpPingSource(/*useIcmp=*/false));

    auto pingOnce = [&] {
        std::optional<PingResult> got;
        // The pinged address is not the one reached: without ICMP it is never contacted.
        ping().Send("192.0.2.9", 2.0f, [&](const PingResult& r) { got = r; });
        EXPECT_FALSE(got) << "a connect never completes inside Send";
        EXPECT_TRUE(RunFramesUntil(world, [&] { return got.has_value(); }, 5.0));
        // If the wait ran out there is no result to unwrap, so a failed one with its own text is
        // returned.
        return got.value_or(PingResult{false, 0, "no answer"});
    };

    const PingResult up = pingOnce();
    EXPECT_TRUE(up.success) << up.error;
    EXPECT_GT(up.roundTripMs, 0.0f);
    EXPECT_TRUE(world.log().ContainsSubstring("checking reachability by a TCP connect to 127.0.0.1:"));

    // Stop waits for the server thread to end, so nothing listens on the port when the second ping
    // connects to it.
    server.Stop();
    const PingResult down = pingOnce();
    EXPECT_FALSE(down.success);
    EXPECT_EQ(down.roundTripMs, 0.0f);
    EXPECT_NE(down.error.find("refused"), std::string::npos) << down.error;
    EXPECT_EQ(ping().pendingCount(), 0u);
}

TEST(Ping, WithoutIcmpOrFallbackEveryPingFailsWithTheReason) {
    engine::testing::World world;
    ping().SetSource(MakeIcmpPingSource(/*useIcmp=*/false));
    std::optional<PingResult> got;
    ping().Send("127.0.0.1", 1.0f, [&](const PingResult& r) { got = r; });
    world.RunFrames(2);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->success);
    EXPECT_EQ(got->error, "ICMP is not used");
}

// A host name is resolved off the frame, then connected to.
TEST(Ping, FallbackResolvesHostNames) {
    engine::testing::World world;
    testnet::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ping().SetSource(MakeIcmpPingSource(/*useIcmp=*/false));
    // Set after the source here and before it in the reachability test above: either order has to
    // work, as long as it comes before Send.
    ping().SetFallback({"localhost", static_cast<uint16_t>(server.port())});
    std::optional<PingResult> got;
    ping().Send("192.0.2.9", 3.0f, [&](const PingResult& r) { got = r; });
    world.RunFrames(1);
    ASSERT_TRUE(RunFramesUntil(world, [&] { return got.has_value(); }, 5.0));
    EXPECT_TRUE(got->success) << got->error;
}

// A missing port comes from the scheme, 80 for http and 443 for https, and the brackets around an
// IPv6 host are removed. Text without a usable host gives an empty endpoint, even when a port is
// there, as in the last case.
TEST(Ping, FallbackEndpointFromTheServerAddress) {
    const struct {
        const char* url;
        TcpEndpoint want;
    } cases[] = {
        {"http://127.0.0.1:8080/", {"127.0.0.1", 8080}},
        {"http://game.example.com/api/", {"game.example.com", 80}},
        {"https://game.example.com", {"game.example.com", 443}},
        {"http://[::1]:9000/", {"::1", 9000}},
        {"", {}},
        {"not a url", {}},
        {"http://:80/", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(TcpEndpoint::FromUrl(c.url), c.want);
    }
}
