/*
 * Tests HttpClient with real requests over loopback to a server started by the test. Get and Post
 * return before the answer is there, and callbacks run while the world runs frames, so a test must
 * run frames to get a result. That result is Ok, an HttpError with the server's status and body,
 * or a NetworkError when no usable answer came. A cancelled request, or one still pending when the
 * runtime ends, gets no callback. Handlers that hold their answer give the tests time to look at a
 * request in flight.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using namespace std::chrono_literals;
using testnet::LoopbackServer;
using testnet::RunFramesUntil;

namespace {

using WallClock = std::chrono::steady_clock;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        // Echo what arrived, so a test sees the bytes and headers curl really sent.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
            res.set_header("X-Got-Content-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Got-Length", std::to_string(req.body.size()));
        });
        s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        s.Post("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Speedway"),
                            "text/plain");
        });
        // Three seconds is well past the 0.3 s time-out tested below, and keeps a request pending
        // while it is cancelled or dropped.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.HoldFor(3000ms);
            res.set_content("late", "text/plain");
        });
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            server.HoldFor(400ms);
            res.set_content("done", "text/plain");
        });
        // Handlers are in place before the server starts; a failed start stops the test here.
        ASSERT_TRUE(server.Start());
    }

    // Looks the client up in the current runtime, so a World must be alive.
    HttpClient& http() { return Runtime::current().GetSystem<HttpClient>(); }

    // Sends a GET and runs frames until its callback ran.
    std::optional<HttpResult> GetAndWait(const std::string& url, float timeout = 2.0f) {
        // Stays empty if no callback came within the limit, so callers assert it before reading.
        // The limit of 5.0 is longer than the time-outs passed in, which lets the client's own
        // time-out fire first.
        std::optional<HttpResult> got;
        http().Get(url, {}, timeout, [&](const HttpResult& r) { got = r; });
        RunFramesUntil(world, [&] { return got.has_value(); }, 5.0);
        return got;
    }

    // The server outlives the world: the client's closing connections let it stop at once.
    LoopbackServer server;
    engine::testing::World world;
};

TEST_F(HttpClientTest, PostSendsTheBodyByteForByteAndDeliversTheAnswer) {
    // The game's empty requests go out as one zero byte; a strlen-based body would drop it.
    const std::string bodies[] = {std::string(1, '\0'), "{\"a\":1}", std::string("x\0y", 3)};
    // The explicit lengths keep the zero bytes; without the 3, the last string would end after x.
    for (const std::string& body : bodies) {
        std::optional<HttpResult> got;
        int calls = 0;
        http().Post(server.Url("/echo"), body, {{"Content-Type", "application/json"}}, 2.0f,
                    [&](const HttpResult& r) {
                        got = r;
                        ++calls;
                    });
        EXPECT_FALSE(got) << "callbacks run from the poll, not from Post";
        ASSERT_TRUE(RunFramesUntil(world, [&] { return got.has_value(); }));
        // Extra frames give a second, wrong callback the chance to show up in calls.
        world.RunFrames(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got->kind, HttpResultKind::Ok) << got->error;
        EXPECT_EQ(got->status, 200);
        EXPECT_EQ(got->body, body);
        EXPECT_TRUE(got->error.empty());
        EXPECT_EQ(http().pendingCount(), 0u);
    }
}

TEST_F(HttpClientTest, RequestHeadersReachTheServer) {
    std::optional<HttpResult> got;
    http().Post(server.Url("/headers"), "{}",
                {{"Content-Type", "application/json"}, {"X-Speedway", "1"}}, 2.0f,
                [&](const HttpResult& r) { got = r; });
    ASSERT_TRUE(RunFramesUntil(world, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->body, "application/json|1");
}

TEST_F(HttpClientTest, StatusDecidesBetweenOkAndHttpError) {
    struct Case {
        int status;
        HttpResultKind kind;
    };
    // The 2xx codes are Ok. A 302 is reported as it stands, and errors still carry the body the
    // server sent.
    const Case cases[] = {
        {200, HttpResultKind::Ok},        {201, HttpResultKind::Ok},
        {299, HttpResultKind::Ok},        {302, HttpResultKind::HttpError},
        {404, HttpResultKind::HttpError}, {500, HttpResultKind::HttpError},
        {503, HttpResultKind::HttpError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto got = GetAndWait(server.Url("/status/" + std::to_string(c.status)));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->kind, c.kind) << got->error;
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->error.empty(), c.kind == HttpResultKind::Ok);
        EXPECT_EQ(got->body, "status body");
    }
}

TEST_F(HttpClientTest, ClosedPortIsANetworkError) {
    // A bound socket that never listens: nobody else can take the port, and connects are refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    // The port stays 0 from the zeroed struct, which makes bind pick a free one; getsockname then
    // tells which.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const int port = ntohs(addr.sin_port);

    auto got = GetAndWait("http://127.0.0.1:" + std::to_string(port) + "/", 2.0f);
    ::close(fd);
    // The socket is closed before this check, since a failed ASSERT returns at once and would leak
    // it.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->kind, HttpResultKind::NetworkError);
    // Status 0 means that no HTTP answer arrived.
    EXPECT_EQ(got->status, 0);
    EXPECT_TRUE(got->body.empty());
    EXPECT_FALSE(got->error.empty());
}

TEST_F(HttpClientTest, BadUrlIsANetworkError) {
    // A port that is not a number and schemes other than http must still reach the callback, as
    // errors.
    for (const char* url : {"", "http://127.0.0.1:port/", "file:///etc/hostname", "ftp://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        auto got = GetAndWait(url);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->kind, HttpResultKind::NetworkError);
        // curl itself can read file URLs, so the empty body shows that no local file came back.
        EXPECT_TRUE(got->body.empty());
    }
}

TEST_F(HttpClientTest, SlowAnswerTimesOutAfterAboutTheTimeOut) {
    const auto start = WallClock::now();
    auto got = GetAndWait(server.Url("/slow"), 0.3f);
    const double elapsed = std::chrono::duration<double>(WallClock::now() - start).count();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->kind, HttpResultKind::NetworkError);
    EXPECT_FALSE(got->error.empty());
    // The lower bound leaves some slack under 0.3 s for timers; the upper one is below the
    // server's 3 s, so the client must have given up by itself.
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(elapsed, 2.0);
}

TEST_F(HttpClientTest, FramesKeepRunningWhileARequestIsInFlight) {
    std::optional<HttpResult> got;
    http().Get(server.Url("/hold"), {}, 5.0f, [&](const HttpResult& r) { got = r; });

    int frames = 0;
    double longestFrame = 0;
    const auto limit = WallClock::now() + 5s;
    while (!got && WallClock::now() < limit) {
        const auto t0 = WallClock::now();
        world.RunFrames(1);
        longestFrame = std::max(longestFrame, std::chrono::duration<double>(WallClock::now() - t0).count());
        ++frames;
        // With about 1 ms between frames, the 0.4 s hold leaves room for far more than the 20
        // frames asked for.
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->body, "done");
    // Waiting inside a frame would show as one frame of about the server's 0.4 s hold.
    EXPECT_GT(frames, 20);
    EXPECT_LT(longestFrame, 0.15);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    const HttpRequestId id = http().Get(server.Url("/slow"), {}, 5.0f, [&](const HttpResult&) { called = true; });
    world.RunFrames(2);
    EXPECT_TRUE(http().IsPending(id));
    EXPECT_TRUE(http().Cancel(id));
    // The first Cancel forgets the id, so a second one reports false.
    EXPECT_FALSE(http().Cancel(id));
    EXPECT_FALSE(http().IsPending(id));

    // A second request still works on the same client and finishes after the cancelled one.
    auto got = GetAndWait(server.Url("/status/200"));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok());
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequest) {
    // The game's request queue serves its next request from the previous one's callback.
    std::vector<std::string> order;
    // The second Post happens while the client is delivering the first result, so its record of
    // requests must bear being changed from inside a callback.
    http().Post(server.Url("/echo"), "first", {}, 2.0f, [&](const HttpResult& r) {
        order.push_back(r.body);
        http().Post(server.Url("/echo"), "second", {}, 2.0f,
                    [&](const HttpResult& r2) { order.push_back(r2.body); });
    });
    ASSERT_TRUE(RunFramesUntil(world, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

// Uses no fixture because the world must end inside the test, while the server and the flag are
// still there.
TEST(HttpClientShutdown, PendingRequestsAreDroppedWithoutCallbacks) {
    LoopbackServer server;
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.HoldFor(3000ms);
        res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    bool called = false;
    {
        // Leaving this block destroys the runtime while the server still holds back its answer.
        engine::testing::World world;
        Runtime::current().GetSystem<HttpClient>().Get(server.Url("/slow"), {}, 5.0f,
                                                       [&](const HttpResult&) { called = true; });
        world.RunFrames(3);
    }
    EXPECT_FALSE(called);
}

}  // namespace
