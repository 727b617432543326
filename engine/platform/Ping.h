// ICMP echo ("ping") with a round-trip time, as a runtime system polled every frame.
//
//     Runtime::current().GetSystem<Ping>().Send("203.0.113.7", 4.0f,
//         [](const PingResult& r) { ... r.success, r.roundTripMs ... });
//
// The real source sends over an unprivileged datagram ICMP socket, so the game never needs
// root. Where the system forbids those (net.ipv4.ping_group_range) and the process may open
// a raw ICMP socket instead, that is used. Where neither opens (an ordinary user on many
// Linux machines), a ping becomes a non-blocking TCP connect to the fallback endpoint
// (SetFallback; the game gives its server's host and port): a completed connect is a round
// trip, a refused or unreachable one a failure. Without a fallback every ping fails with a
// logged reason. Ping addresses are IPv4 in dotted form; a fallback host may be a name,
// resolved in the background (getaddrinfo_a), never on the frame.
//
// Sources are replaceable (SetSource): tests and offline tools script the answers so the
// connectivity watch can run without traffic. Time-outs count wall-clock time, like the
// network they stand for, and are applied by Ping whatever the source.
//
// Callbacks run from Poll (OnInput) on the main thread, never from inside Send. At shutdown
// pending pings are dropped without their callbacks.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"

namespace engine {

struct PingResult {
    bool success = false;
    float roundTripMs = 0;  // > 0 on success
    std::string error;      // why it failed; empty on success
};

using PingId = uint64_t;  // 0 is never a ping
using PingCallback = std::function<void(const PingResult&)>;

// A TCP endpoint: host (name, dotted IPv4 or IPv6 without brackets) and port.
struct TcpEndpoint {
    std::string host;
    uint16_t port = 0;
    bool empty() const { return host.empty() || port == 0; }
    // Host and port of an http(s) address ("http://example.com/" -> example.com:80);
    // empty when the address has no host.
    static TcpEndpoint FromUrl(const std::string& url);
    bool operator==(const TcpEndpoint&) const = default;
};

struct PingAnswer {
    PingId id = 0;
    PingResult result;
};

// Where echo requests go and answers come from.
class PingSource {
public:
    virtual ~PingSource() = default;
    // Sends one echo request to `address`, a valid dotted IPv4 address. Failures to send are
    // reported through Poll like answers.
    virtual void Start(PingId id, const std::string& address) = 0;
    // Appends what finished since the last call. Answers for unknown ids are ignored.
    virtual void Poll(std::vector<PingAnswer>& finished) = 0;
    // Forgets a ping (cancelled or timed out); a late answer for it must not be reported.
    virtual void Cancel(PingId id) = 0;
    // Where to connect when ICMP cannot be used; sources without such a fallback ignore it.
    virtual void SetFallback(const TcpEndpoint& /*endpoint*/) {}
};

// ICMP echo over a non-blocking socket; one socket for all pings, opened on first use.
// With `useIcmp` false no ICMP socket is tried and every ping takes the TCP fallback, as on
// a system that forbids ICMP to the process.
std::unique_ptr<PingSource> MakeIcmpPingSource(bool useIcmp = true);

class Ping : public System {
public:
    static constexpr SystemKind kind = SystemKind::Ping;
    static constexpr float kDefaultTimeoutSeconds = 4.0f;  // used when a caller passes <= 0

    Ping();
    ~Ping() override;
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // Starts a ping; the result arrives through the callback from a later Poll. An address
    // that is not dotted IPv4 fails (on the next Poll) without any traffic.
    PingId Send(const std::string& address, float timeoutSeconds, PingCallback callback);
    // Stops a pending ping; its callback never runs. False when it is not pending.
    bool Cancel(PingId id);
    bool IsPending(PingId id) const { return pending_.count(id) != 0; }
    size_t pendingCount() const { return pending_.size(); }

    // Replaces the source; nullptr restores ICMP. Pending pings are dropped without callbacks.
    // The fallback endpoint is kept and given to the new source.
    void SetSource(std::unique_ptr<PingSource> source);
    // The TCP endpoint a ping connects to when no ICMP socket can be opened; empty: none.
    // Pings already sent keep the endpoint they started with.
    void SetFallback(const TcpEndpoint& endpoint);
    const TcpEndpoint& fallback() const { return fallback_; }

    // Collects answers and time-outs and runs their callbacks; returns at once.
    void Poll();

    void OnInput() override { Poll(); }
    void OnShutdown() override;

    // True when `address` is an IPv4 address in dotted form ("127.0.0.1").
    static bool IsValidAddress(const std::string& address);

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        PingCallback callback;
        Clock::time_point deadline;
        bool inSource = false;      // false when it failed before reaching the source
        PingResult earlyResult;     // that failure
    };

    void Deliver(PingId id, const PingResult& result);
    PingSource& source();

    std::unique_ptr<PingSource> source_;
    TcpEndpoint fallback_;
    std::unordered_map<PingId, Pending> pending_;
    PingId nextId_ = 1;
};

}  // namespace engine
