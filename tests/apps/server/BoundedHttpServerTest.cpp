// The game server as the program runs it (BoundedHttpServer with GameServer's routes) on
// 127.0.0.1, driven over raw sockets: malformed framing, bodies over the limit, slow and idle
// clients, keep-alive crowds, pipelines, and one log entry per request.
#include "content/server/BoundedHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "tests/apps/server/RawHttp.h"
#include "tests/apps/server/ServerFixture.h"

using namespace std::chrono_literals;
using rawhttp::Connection;
using servertest::ServerFixture;
using servertest::TestLimits;

namespace {

using Steady = std::chrono::steady_clock;

bool IsServerTime(const std::optional<rawhttp::Response>& r) {
    return r && r->status == 200 && nlohmann::json::parse(r->body, nullptr, false).contains("server_time");
}

TEST(BoundedHttpServer, MalformedFramingIsRefusedAndTheConnectionClosed) {
    ServerFixture fx;
    ASSERT_GT(fx.port(), 0);
    const std::string head = "POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    const Case cases[] = {
        {"invalid Content-Length", head + "Content-Length: abc\r\n\r\n" + std::string(1, '\0'), 400},
        {"duplicate Content-Length", head + "Content-Length: 1\r\nContent-Length: 5\r\n\r\nxxxxx", 400},
        {"bad chunk size", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", 400},
        {"chunk without its CRLF", head + "Transfer-Encoding: chunked\r\n\r\n1\r\nAB\r\n0\r\n\r\n", 400},
        {"length and chunks", head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"unknown coding", head + "Transfer-Encoding: gzip\r\n\r\n", 501},
        {"no Host", "GET /health HTTP/1.1\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connection conn(fx.port());
        ASSERT_TRUE(conn.Send(c.bytes));
        const auto r = conn.Read();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->header("connection"), "close");
        EXPECT_EQ(r->body, "{\"result\":-1}");
        EXPECT_TRUE(conn.ClosedByServer());
    }
    // The same request well framed, chunked or not, is answered.
    for (const std::string& good :
         {rawhttp::kServerTime,
          head + "Transfer-Encoding: chunked\r\n\r\n1\r\n" + std::string(1, '\0') + "\r\n0\r\n\r\n"}) {
        Connection conn(fx.port());
        ASSERT_TRUE(conn.Send(good));
        EXPECT_TRUE(IsServerTime(conn.Read()));
    }
    const auto entries = fx.WaitForEntries(std::size(cases) + 2);
    ASSERT_EQ(entries.size(), std::size(cases) + 2);
    EXPECT_EQ(entries[1].error, "more than one Content-Length");
    EXPECT_EQ(entries[1].target, "/UserRequests.php?t=19");
}

TEST(BoundedHttpServer, ABodyOverTheLimitIsRefusedFromItsAnnouncedLength) {
    ServerFixture fx;
    Connection conn(fx.port());
    // Only the head goes out: the answer must not wait for (or keep) any of the 4 GiB.
    ASSERT_TRUE(conn.Send("POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\n"
                          "Content-Length: 4294967296\r\n\r\n"));
    const auto r = conn.Read();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    // A client that sends its body anyway is cut off: the server stops reading.
    const std::string chunk(1 << 20, 'x');
    bool sendFailed = false;
    for (int i = 0; i < 256 && !sendFailed; ++i) sendFailed = !conn.Send(chunk);
    EXPECT_TRUE(sendFailed);
    EXPECT_TRUE(fx.WaitForOpenConnections(0));

    // Chunks adding up to more than the limit are refused as soon as they pass it.
    Connection chunked(fx.port());
    ASSERT_TRUE(chunked.Send("POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\n"
                             "Transfer-Encoding: chunked\r\n\r\n400\r\n" + std::string(1024, 'x') +
                             "\r\n1\r\n"));
    const auto c = chunked.Read();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->status, 413);
}

TEST(BoundedHttpServer, SlowClientsNeverHoldUpTheOthers) {
    ServerFixture fx;
    // Slowloris: many more half-sent requests than workers, each trickling a field at a time.
    std::vector<Connection> slow;
    for (int i = 0; i < 24; ++i) {
        slow.emplace_back(fx.port());
        ASSERT_TRUE(slow.back().Send("POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\n"));
    }
    const auto slowStart = Steady::now();
    std::atomic<bool> trickle{true};
    std::jthread dripper([&] {
        while (trickle) {
            for (Connection& c : slow) c.Send("X-Slow: 1\r\n");
            std::this_thread::sleep_for(50ms);
        }
    });
    struct StopTrickle {
        std::atomic<bool>& flag;
        ~StopTrickle() { flag = false; }
    } stopTrickle{trickle};
    // Every normal request is answered while the slow ones are still within their time.
    for (int i = 0; i < 10; ++i) {
        Connection quick(fx.port());
        ASSERT_TRUE(quick.Send(rawhttp::kServerTime));
        EXPECT_TRUE(IsServerTime(quick.Read(1.0))) << "request " << i;
    }
    EXPECT_LT(Steady::now() - slowStart, 1500ms) << "the normal requests waited for the slow ones";
    // The slow requests run out of time: 408, connection closed.
    for (Connection& c : slow) {
        const auto r = c.Read(3.0);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 408);
    }
    trickle = false;
    dripper.join();
    for (Connection& c : slow) EXPECT_TRUE(c.ClosedByServer());
}

TEST(BoundedHttpServer, KeepAliveCrowdsNeitherStarveWorkersNorLoseTheirConnections) {
    ServerFixture fx;
    // Far more idle kept-alive connections than workers.
    std::vector<Connection> idle;
    for (int i = 0; i < 32; ++i) {
        idle.emplace_back(fx.port());
        ASSERT_TRUE(idle.back().Send(rawhttp::kServerTime));
        ASSERT_TRUE(IsServerTime(idle.back().Read())) << i;
    }
    // A newcomer is answered at once, long before the idle ones time out.
    const auto before = Steady::now();
    Connection newcomer(fx.port());
    ASSERT_TRUE(newcomer.Send(rawhttp::kServerTime));
    EXPECT_TRUE(IsServerTime(newcomer.Read(1.0)));
    EXPECT_LT(Steady::now() - before, 1000ms);
    // And the idle ones are still open for their next request.
    for (Connection& c : idle) {
        ASSERT_TRUE(c.Send(rawhttp::kServerTime));
        EXPECT_TRUE(IsServerTime(c.Read()));
    }

    // Many clients, each sending requests back to back on its own connection (as ab -k does).
    constexpr int kClients = 16, kEach = 40;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&] {
            Connection c(fx.port());
            for (int k = 0; k < kEach; ++k) {
                if (!c.Send(rawhttp::kServerTime) || !IsServerTime(c.Read(3.0))) return;
                ++answered;
            }
        });
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(answered, kClients * kEach);
    // One connection each: nothing was closed under them and reopened. An entry is logged
    // after its answer is sent, so the last ones may still be on their way.
    const size_t logged = 2 * idle.size() + 1 + kClients * kEach;
    std::map<std::string, int> perConnection;
    for (const RequestLogEntry& e : fx.WaitForEntries(logged)) ++perConnection[e.remote];
    int crowd = 0;
    for (const auto& [remote, n] : perConnection) crowd += n == kEach;
    EXPECT_EQ(crowd, kClients);
}

TEST(BoundedHttpServer, ClientsThatDoNotReadTheirAnswersHoldNoWorker) {
    HttpServerLimits limits = TestLimits();
    limits.writeTimeoutSeconds = 3;
    limits.keepAliveRequests = 1000000;
    ServerFixture fx(limits);
    // As many clients as workers pipeline more requests than their answers have room for
    // (4 MB past the socket buffers), and never read.
    std::string pipeline;
    for (int i = 0; i < 40000; ++i) pipeline += rawhttp::kServerTime;
    std::vector<Connection> hogs;
    for (int i = 0; i < limits.threads; ++i) {
        hogs.emplace_back(fx.port(), 4096);
        ASSERT_GT(hogs.back().SendWithoutWaiting(pipeline), 0u);
    }
    // Their answers back up until the log stops growing.
    size_t logged = 0;
    for (int quiet = 0, i = 0; quiet < 4 && i < 200; ++i) {
        std::this_thread::sleep_for(50ms);
        const size_t now = fx.entries().size();
        quiet = now == logged ? quiet + 1 : 0;
        logged = now;
    }

    const auto before = Steady::now();
    Connection quick(fx.port());
    ASSERT_TRUE(quick.Send(rawhttp::kServerTime));
    EXPECT_TRUE(IsServerTime(quick.Read(5.0)));
    EXPECT_LT(Steady::now() - before, 1000ms) << "a worker waited on a client that does not read";

    // Past the write time-out each hog is dropped, and the log says why.
    auto dropped = [&] {
        int n = 0;
        for (const RequestLogEntry& e : fx.entries()) n += e.error == "client did not take the answer";
        return n;
    };
    const auto end = Steady::now() + 6s;
    while (dropped() < limits.threads && Steady::now() < end) std::this_thread::sleep_for(20ms);
    EXPECT_EQ(dropped(), limits.threads);
    for (Connection& h : hogs) EXPECT_TRUE(h.ClosedByServer());
}

TEST(BoundedHttpServer, KeptAliveConnectionsEndAfterTheirRequestCountOrIdleTime) {
    HttpServerLimits limits = TestLimits();
    limits.keepAliveRequests = 3;
    limits.idleTimeoutSeconds = 0.3;
    ServerFixture fx(limits);

    Connection counted(fx.port());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(counted.Send(rawhttp::kServerTime));
        const auto r = counted.Read();
        ASSERT_TRUE(IsServerTime(r));
        EXPECT_EQ(r->header("connection"), i == 3 ? "close" : "") << i;
    }
    EXPECT_TRUE(counted.ClosedByServer());

    Connection idle(fx.port());
    ASSERT_TRUE(idle.Send(rawhttp::kServerTime));
    ASSERT_TRUE(IsServerTime(idle.Read()));
    EXPECT_TRUE(idle.ClosedByServer(2.0));
    EXPECT_TRUE(fx.WaitForOpenConnections(0));
}

TEST(BoundedHttpServer, PipelinedAndContinuedRequestsAreAnsweredInOrder) {
    ServerFixture fx;
    Connection pipe(fx.port());
    ASSERT_TRUE(pipe.Send(rawhttp::kServerTime + "GET /health HTTP/1.1\r\nHost: game\r\n\r\n" +
                          rawhttp::Post("/nowhere", "{}")));
    EXPECT_TRUE(IsServerTime(pipe.Read()));
    const auto health = pipe.Read();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, "{\"status\":\"ok\"}");
    const auto missing = pipe.Read();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    // A client that asks before sending its body gets the go-ahead, then the answer.
    Connection polite(fx.port());
    ASSERT_TRUE(polite.Send("POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\n"
                            "Expect: 100-continue\r\nContent-Length: 1\r\n\r\n"));
    const auto go = polite.Read();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->status, 100);
    ASSERT_TRUE(polite.Send(std::string(1, '\0')));
    EXPECT_TRUE(IsServerTime(polite.Read()));
}

TEST(BoundedHttpServer, ConnectionsPastTheLimitAreTurnedAway) {
    HttpServerLimits limits = TestLimits();
    limits.maxConnections = 4;
    ServerFixture fx(limits);
    std::vector<Connection> held;
    for (int i = 0; i < 4; ++i) {
        held.emplace_back(fx.port());
        ASSERT_TRUE(held.back().Send(rawhttp::kServerTime));
        ASSERT_TRUE(IsServerTime(held.back().Read()));
    }
    Connection extra(fx.port());
    const auto r = extra.Read();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503);
    held.pop_back();  // one leaves; the next newcomer gets in
    ASSERT_TRUE(fx.WaitForOpenConnections(3));
    Connection next(fx.port());
    ASSERT_TRUE(next.Send(rawhttp::kServerTime));
    EXPECT_TRUE(IsServerTime(next.Read()));
}

TEST(BoundedHttpServer, HealthAndRequestLogLines) {
    ServerFixture fx;
    Connection c(fx.port());
    ASSERT_TRUE(c.Send("GET /health HTTP/1.1\r\nHost: game\r\nX-Forwarded-For: 203.0.113.7\r\n\r\n"
                       "HEAD /health HTTP/1.1\r\nHost: game\r\n\r\n" +
                       rawhttp::Post("/health", "{}")));
    const auto get = c.Read(), head = c.Read(3.0, true), post = c.Read();
    ASSERT_TRUE(get && head && post);
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(nlohmann::json::parse(get->body), nlohmann::json({{"status", "ok"}}));
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->body, "");
    EXPECT_EQ(post->status, 405);
    EXPECT_EQ(post->header("allow"), "GET, HEAD");

    const auto entries = fx.WaitForEntries(3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].forwardedFor, "203.0.113.7");
    EXPECT_EQ(entries[0].method, "GET");
    EXPECT_EQ(entries[2].status, 405);
    EXPECT_EQ(entries[0].remote.rfind("127.0.0.1:", 0), 0u);

    // A line is one JSON object whatever the request carried.
    RequestLogEntry odd = entries[0];
    odd.target = "/a\"b\\c";
    odd.forwardedFor = "\xff\xfe";
    odd.error = "line\nbreak";
    const std::string line =
        FormatRequestLog(odd, std::chrono::system_clock::from_time_t(1798000200) + 5ms);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["time"], "2026-12-23T04:30:00.005Z");
    EXPECT_EQ(json["target"], "/a\"b\\c");
    EXPECT_EQ(json["status"], 200);
    EXPECT_EQ(json["error"], "line\nbreak");
}

}  // namespace
