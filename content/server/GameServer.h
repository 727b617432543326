// The game server's answers. The game posts to "<script>.php?t=<type>"; of those operations
// only the server time is served ({"server_time":"2026-12-23T04:30:00Z"}, UTC); every other
// known operation answers {"result":-1}, which the game reads as a server-side error.
// Unknown paths and types answer 404, other methods on known paths 405. GET "/health"
// answers {"status":"ok"} for load balancers.
//
// Every answer depends on the request and the clock alone, so any number of servers can
// stand behind one address. Answer() is plain request-in, reply-out so tests need no
// sockets; Install() puts it on a cpp-httplib server (BoundedHttpServer in the program).
#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace httplib {
class Server;
}

struct GameServerRequest {
    std::string method;  // "POST"
    std::string path;    // "/UserRequests.php"
    std::string query;   // "t=19", without the '?'
};

struct GameServerReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::string allow;  // the methods a 405 names
};

class GameServer {
public:
    using Clock = std::chrono::system_clock;
    using ClockSource = std::function<Clock::time_point()>;

    // A century either way: the reported date keeps a four-digit year, and the clock's
    // arithmetic (nanoseconds in 64 bits, about 292 years) never overflows.
    static constexpr double kMaxClockOffsetSeconds = 100 * 365.25 * 86400;

    // clockOffsetSeconds shifts the reported time (tests, trying out time-locked features);
    // kept within kMaxClockOffsetSeconds, not-a-number as 0.
    explicit GameServer(double clockOffsetSeconds = 0, ClockSource now = &Clock::now);

    GameServerReply Answer(const GameServerRequest& request) const;

    static constexpr const char* kHealthPath = "/health";

    // Routes every request of `server` to Answer.
    void Install(httplib::Server& server) const;

    // The operation's name for a known script path and type ("GetServerTime"), or nullptr.
    static const char* OperationName(const std::string& path, const std::string& type);
    // The first value of `key` in a query string ("t=19&x=1" -> "19"); empty when absent.
    static std::string QueryValue(const std::string& query, const std::string& key);
    // "2026-12-23T04:30:00Z": UTC, whole seconds (rounded down).
    static std::string FormatUtc(Clock::time_point t);

    Clock::time_point Now() const;

private:
    double clockOffsetSeconds_;
    ClockSource now_;
};
