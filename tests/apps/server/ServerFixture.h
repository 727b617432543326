// The game server as the program runs it, BoundedHttpServer with GameServer's routes, on
// 127.0.0.1 for the length of a test, keeping the request log entries.
#pragma once
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "content/server/BoundedHttpServer.h"
#include "content/server/GameServer.h"

namespace servertest {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// Short times so that time-outs show within a test; fewer workers than the crowds tests use.
inline HttpServerLimits TestLimits() {
    HttpServerLimits l;
    l.http.maxBodyBytes = 1024;
    l.threads = 2;
    l.maxConnections = 256;
    l.requestTimeoutSeconds = 1.5;
    l.idleTimeoutSeconds = 3;
    l.keepAliveRequests = 1000;
    return l;
}

// A running server and the entries it logged.
class ServerFixture {
public:
    explicit ServerFixture(HttpServerLimits limits = TestLimits(), double clockOffsetSeconds = 0)
        : game_(clockOffsetSeconds), server_(limits, [this](const RequestLogEntry& e) {
              std::lock_guard lock(mutex_);
              entries_.push_back(e);
          }) {
        game_.Install(server_);
        port_ = server_.Bind("127.0.0.1", 0);
        if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~ServerFixture() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    BoundedHttpServer& server() { return server_; }
    std::vector<RequestLogEntry> entries() {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    // Waits until `n` entries are logged (a refusal is logged as the connection closes).
    std::vector<RequestLogEntry> WaitForEntries(size_t n, double seconds = 3) {
        const auto end = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                             std::chrono::duration<double>(seconds));
        while (entries().size() < n && Steady::now() < end) std::this_thread::sleep_for(2ms);
        return entries();
    }
    bool WaitForOpenConnections(size_t n, double seconds = 3) {
        const auto end = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                             std::chrono::duration<double>(seconds));
        while (server_.openConnections() != n && Steady::now() < end) std::this_thread::sleep_for(2ms);
        return server_.openConnections() == n;
    }

private:
    GameServer game_;
    std::mutex mutex_;
    std::vector<RequestLogEntry> entries_;
    BoundedHttpServer server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace servertest
