// Helpers for tests that talk to the network on loopback.
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/testing/World.h"

namespace testnet {

// The world's clock is fixed, but sockets and servers run in real time: runs frames (with a
// short real pause between them) until pred holds or `wallSeconds` of real time pass.
inline bool RunFramesUntil(engine::testing::World& world, const std::function<bool()>& pred,
                           double wallSeconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(wallSeconds));
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        world.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A real HTTP server on 127.0.0.1 for the length of a test, on a free port the system picks.
// Handlers run on the server's threads; Stop (also in the destructor) waits for them.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }

    // Binds and starts serving; routes may be added before. Returns false when binding fails.
    bool Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            listenEnded_ = true;
        });
        // stop() does nothing until the accept loop runs, so a quick Stop could hang the join.
        while (!server_.is_running() && !listenEnded_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !listenEnded_;
    }

    void Stop() {
        release_ = true;
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string Url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }

    // For slow handlers: sleeps up to `limit`, returning early once the test is ending.
    void HoldFor(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!release_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> release_{false};
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;
};

}  // namespace testnet
