/*
 * Turns a ping request into one callback, driven by a per-frame poll that does not wait on sockets
 * or name lookups. Ping keeps the callback and deadline under an id and passes the id to a
 * PingSource, which reports back by that id alone. The built-in source matches echo replies to
 * requests by sequence number, and hands the ping to a set of TCP connect probes when it has no
 * ICMP socket. Failures found while starting are stored and come out of the next poll like
 * answers, so callers see a single path for results. Nothing here takes a lock, so all calls must
 * come from one thread.
 */
#include "engine/platform/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>
#include <signal.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Linux's raw-socket filter (linux/icmp.h clashes with netinet/ip_icmp.h).
constexpr int kIcmpFilterOption = 1;
struct IcmpFilter {
    // A set bit blocks the ICMP type of that number; a clear bit lets it through.
    uint32_t data;
};

// Internet checksum: adds the data as big-endian 16-bit words, folds the carries back in and
// inverts. Bytes 08 00 00 01 give 0x0800 + 0x0001 = 0x0801, inverted 0xf7fe. The checksum field
// inside the data must be zero at this point. The result is in network order, ready to be copied
// into the packet.
uint16_t Checksum(const uint8_t* data, size_t n) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (n & 1) sum += static_cast<uint32_t>(data[n - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

// Echo request: 8-byte header, then a token that tells our answers from anyone else's.
constexpr size_t kHeaderBytes = 8;
// Eight bytes of token and two of sequence number; the other six stay zero.
constexpr size_t kPayloadBytes = 16;

// Reachability by TCP connect, for systems that open no ICMP socket to the process. Each
// probe resolves the endpoint (numeric hosts at once, names through getaddrinfo_a in the
// background), then connects to its addresses in order without blocking; the first connect
// that completes is the round trip, and a probe whose every address refuses or fails is a
// failure with the last reason.
class TcpConnectProbes {
public:
    TcpConnectProbes() = default;
    TcpConnectProbes(const TcpConnectProbes&) = delete;
    TcpConnectProbes& operator=(const TcpConnectProbes&) = delete;
    // The probes go first: dropping one may add its unfinished resolve to cancelledResolves_,
    // which the second loop then empties.
    ~TcpConnectProbes() {
        for (auto& [id, p] : probes_) Drop(p);
        for (auto& r : cancelledResolves_) Abandon(std::move(r));
    }

    // Reports nothing directly. A probe that fails here is left with no socket and no resolve,
    // which Poll recognises as finished. The id must not belong to a probe still running, since
    // its entry would be reused without being dropped.
    void Start(PingId id, const TcpEndpoint& endpoint) {
        Probe& p = probes_[id];
        // Taken before any resolving, so for a host name the round trip includes the lookup.
        p.startedAt = Clock::now();
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        // With AI_NUMERICHOST a name is turned down with EAI_NONAME instead of being looked up, so
        // this call does not wait on the network.
        hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
        const std::string service = std::to_string(endpoint.port);
        addrinfo* numeric = nullptr;
        const int err = ::getaddrinfo(endpoint.host.c_str(), service.c_str(), &hints, &numeric);
        if (err == 0) {
            p.addresses = numeric;
            p.next = numeric;
            ConnectNext(p);
            return;
        }
        // Only EAI_NONAME means "perhaps a name"; other errors would not be cured by a lookup, so
        // they end the probe.
        if (err != EAI_NONAME) {
            p.error = std::string("cannot resolve '") + endpoint.host + "': " + ::gai_strerror(err);
            return;
        }
        // A host name: resolving may wait on the network, so it runs in the background.
        auto r = std::make_unique<Resolve>();
        r->host = endpoint.host;
        r->service = service;
        r->hints.ai_family = AF_UNSPEC;
        r->hints.ai_socktype = SOCK_STREAM;
        r->hints.ai_flags = AI_NUMERICSERV;
        // The request points into the strings and hints of the same Resolve. It therefore lives on
        // the heap and only its unique_ptr is moved; moving the object itself could leave these
        // pointers dangling.
        r->request.ar_name = r->host.c_str();
        r->request.ar_service = r->service.c_str();
        r->request.ar_request = &r->hints;
        gaicb* list[1] = {&r->request};
        sigevent none{};
        // No signal or thread announces the end of the lookup; Poll asks gai_error instead.
        none.sigev_notify = SIGEV_NONE;
        const int started = ::getaddrinfo_a(GAI_NOWAIT, list, 1, &none);
        if (started != 0) {
            p.error = std::string("cannot resolve '") + endpoint.host + "': " + ::gai_strerror(started);
            return;
        }
        p.resolve = std::move(r);
    }

    // Three passes: free cancelled lookups that have ended, advance each probe, then report and
    // remove the finished ones.
    void Poll(std::vector<PingAnswer>& finished) {
        std::erase_if(cancelledResolves_, [](const std::unique_ptr<Resolve>& r) {
            if (::gai_error(&r->request) == EAI_INPROGRESS) return false;
            if (r->request.ar_result) ::freeaddrinfo(r->request.ar_result);
            return true;
        });
        for (auto& [id, p] : probes_) {
            if (p.resolve) {
                const int err = ::gai_error(&p.resolve->request);
                if (err == EAI_INPROGRESS) continue;
                if (err == 0) {
                    // The address list now belongs to the probe, and Drop frees it. Deleting the
                    // Resolve below leaves the list alone.
                    p.addresses = p.resolve->request.ar_result;
                    p.next = p.addresses;
                    ConnectNext(p);
                } else {
                    p.error = "cannot resolve '" + p.resolve->host + "': " + ::gai_strerror(err);
                }
                p.resolve.reset();
            }
            // Also reached by a connect started a few lines above, so a fast one can finish in the
            // same poll.
            if (p.fd >= 0) Check(p);
        }
        for (auto it = probes_.begin(); it != probes_.end();) {
            Probe& p = it->second;
            // No socket and no resolve means that nothing is left to wait for: every address
            // failed, or the lookup did.
            if (p.connected || (p.fd < 0 && !p.resolve)) {
                PingAnswer a;
                a.id = it->first;
                if (p.connected) {
                    // The clock is read when the poll notices the connect, not when it completed:
                    // one that takes 3 ms but is first seen by a poll at 16 ms counts as 16 ms.
                    const double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - p.startedAt).count();
                    a.result.success = true;
                    // The floor keeps a success above zero, as PingResult promises.
                    a.result.roundTripMs = std::max(0.001f, static_cast<float>(ms));
                } else {
                    a.result.error = p.error.empty() ? "no address to connect to" : p.error;
                }
                finished.push_back(std::move(a));
                Drop(p);
                it = probes_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Cancel(PingId id) {
        auto it = probes_.find(id);
        if (it == probes_.end()) return;
        Drop(it->second);
        probes_.erase(it);
    }

private:
    // One background lookup. It must stay at its address until the resolver is done, because the
    // resolver reads its strings and writes its request.
    struct Resolve {
        std::string host, service;
        addrinfo hints{};
        gaicb request{};
    };
    // A probe is in one of three states: resolving (resolve set), connecting (fd >= 0) or finished
    // (neither).
    struct Probe {
        Clock::time_point startedAt;
        std::unique_ptr<Resolve> resolve;  // while the name is being resolved
        addrinfo* addresses = nullptr;     // all of them, freed with the probe
        addrinfo* next = nullptr;          // the next one to try
        int fd = -1;                       // the connect in flight
        bool connected = false;
        std::string error;                 // the last failure
    };

    // Starts connects until one is in flight or done; leaves fd < 0 when none is left.
    void ConnectNext(Probe& p) {
        // With two addresses, where the first is refused at once and the second is in progress,
        // the loop runs twice and leaves fd set and next null. If the second fails later, Check
        // calls here again and finds nothing to try.
        while (p.next && p.fd < 0 && !p.connected) {
            const addrinfo* a = p.next;
            p.next = p.next->ai_next;
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    a->ai_protocol);
            if (fd < 0) {
                p.error = std::string("cannot open a TCP socket: ") + std::strerror(errno);
                continue;
            }
            if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
                ::close(fd);
                p.connected = true;
            } else if (errno == EINPROGRESS) {
                p.fd = fd;
            } else {
                p.error = std::string("connect failed: ") + std::strerror(errno);
                ::close(fd);
            }
        }
    }

    // Looks, without waiting, whether the connect in flight has finished.
    void Check(Probe& p) {
        // A pending connect turns writable both when it succeeds and when it fails; SO_ERROR tells
        // which.
        pollfd pfd{p.fd, POLLOUT, 0};
        if (::poll(&pfd, 1, 0) <= 0) return;
        int soError = 0;
        socklen_t len = sizeof soError;
        if (::getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) soError = errno;
        ::close(p.fd);
        // Must be cleared before ConnectNext, whose loop runs only while no socket is held.
        p.fd = -1;
        if (soError == 0 && !(pfd.revents & (POLLERR | POLLHUP))) {
            p.connected = true;
            return;
        }
        // When poll flags an error but the socket gives no code, the connect is reported as
        // refused.
        p.error = std::string("connect failed: ") + std::strerror(soError ? soError : ECONNREFUSED);
        ConnectNext(p);
    }

    // Releases everything the probe holds and resets it, but leaves the map entry for the caller
    // to erase.
    void Drop(Probe& p) {
        if (p.fd >= 0) ::close(p.fd);
        p.fd = -1;
        // Frees the whole list, including the part next points into, so both pointers are cleared.
        if (p.addresses) ::freeaddrinfo(p.addresses);
        p.addresses = p.next = nullptr;
        if (p.resolve) {
            // A resolve the resolver has already begun cannot be stopped; it is kept until
            // it ends, since it still writes into its request.
            if (::gai_cancel(&p.resolve->request) == EAI_NOTCANCELED)
                cancelledResolves_.push_back(std::move(p.resolve));
            else if (p.resolve->request.ar_result)
                ::freeaddrinfo(p.resolve->request.ar_result);
            p.resolve.reset();
        }
    }

    // At shutdown a resolve still running is left to the resolver rather than waited for:
    // its memory must outlive the resolver's last write.
    static void Abandon(std::unique_ptr<Resolve> r) {
        if (::gai_error(&r->request) == EAI_INPROGRESS) {
            (void)r.release();
            return;
        }
        if (r->request.ar_result) ::freeaddrinfo(r->request.ar_result);
    }

    std::unordered_map<PingId, Probe> probes_;
    std::vector<std::unique_ptr<Resolve>> cancelledResolves_;
};

// Sends echoes over one shared socket and matches the replies by sequence number. A ping waits in
// one of three places until it is polled or cancelled: outstanding_ for echoes, tcp_ for connects,
// failures_ for requests that never got out.
class IcmpPingSource final : public PingSource {
public:
    explicit IcmpPingSource(bool useIcmp) : useIcmp_(useIcmp) {}
    ~IcmpPingSource() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void Start(PingId id, const std::string& address) override {
        in_addr addr{};
        if (inet_pton(AF_INET, address.c_str(), &addr) != 1) {
            Fail(id, "not an IPv4 address: '" + address + "'");
            return;
        }
        // Once opening has failed it is not tried again, so later pings come straight to this
        // branch.
        if (!Open()) {
            if (fallback_.empty()) {
                Fail(id, openError_);
            } else {
                if (!announcedFallback_)
                    Debug::LogFormat("Ping: {}; checking reachability by a TCP connect to {}:{}",
                                     openError_, fallback_.host, fallback_.port);
                announcedFallback_ = true;
                tcp_.Start(id, fallback_);
            }
            return;
        }
        // Counts in 16 bits, so 65535 is followed by 0.
        const uint16_t seq = nextSeq_++;
        uint8_t packet[kHeaderBytes + kPayloadBytes] = {};
        packet[0] = ICMP_ECHO;
        packet[1] = 0;
        const uint16_t ident = htons(ident_);  // the kernel replaces it on datagram sockets
        const uint16_t seqN = htons(seq);
        std::memcpy(packet + 4, &ident, 2);
        std::memcpy(packet + 6, &seqN, 2);
        // Copied in host byte order: the reply returns the same bytes, and only this process
        // compares them.
        std::memcpy(packet + kHeaderBytes, &token_, sizeof token_);
        std::memcpy(packet + kHeaderBytes + sizeof token_, &seq, sizeof seq);
        // The packet started as zeros, so the checksum field is still zero here, as the sum
        // requires.
        const uint16_t sum = Checksum(packet, sizeof packet);
        std::memcpy(packet + 2, &sum, 2);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr = addr;
        const auto sent = ::sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to),
                                   sizeof to);
        if (sent != static_cast<ssize_t>(sizeof packet)) {
            Fail(id, std::string("send failed: ") + (sent < 0 ? std::strerror(errno) : "short write"));
            return;
        }
        // Recorded only after a complete send. A reply that is already back waits in the socket
        // until Poll reads it.
        outstanding_[seq] = Outstanding{id, Clock::now(), addr.s_addr};
    }

    void Poll(std::vector<PingAnswer>& finished) override {
        for (auto& f : failures_) finished.push_back(std::move(f));
        failures_.clear();
        tcp_.Poll(finished);
        if (fd_ < 0) return;
        // Reads at most 256 packets per poll, so a flood cannot hold up the frame; the rest wait
        // for the next one.
        for (int guard = 0; guard < 256; ++guard) {
            uint8_t buf[1024];
            sockaddr_in from{};
            socklen_t fromLen = sizeof from;
            const auto n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from),
                                      &fromLen);
            if (n < 0) {
                if (errno == EINTR) continue;
                break;  // EAGAIN: drained; other errors are consumed by the read and retried later
            }
            const auto now = Clock::now();
            const uint8_t* icmp = buf;
            size_t len = static_cast<size_t>(n);
            if (raw_) {  // raw sockets deliver the IP header too
                if (len < sizeof(iphdr)) continue;
                // The low four bits give the IP header length in 32-bit words: 0x45 means 5 * 4 =
                // 20 bytes. Options make it longer, so the ICMP part has no fixed offset.
                const size_t ipLen = static_cast<size_t>(buf[0] & 0x0f) * 4;
                if (ipLen < sizeof(iphdr) || len < ipLen) continue;
                icmp += ipLen;
                len -= ipLen;
            }
            if (len < kHeaderBytes + kPayloadBytes || icmp[0] != ICMP_ECHOREPLY || icmp[1] != 0)
                continue;
            uint16_t identN, seqN;
            std::memcpy(&identN, icmp + 4, 2);
            std::memcpy(&seqN, icmp + 6, 2);
            // Checked only on raw sockets: on datagram sockets the kernel has put its own
            // identifier in place of ident_.
            if (raw_ && ntohs(identN) != ident_) continue;
            uint64_t token;
            std::memcpy(&token, icmp + kHeaderBytes, sizeof token);
            if (token != token_) continue;
            auto it = outstanding_.find(ntohs(seqN));
            // The answer must come from the address that was pinged. Duplicates and late replies
            // to cancelled pings find no entry, since the first answer or the cancel erased it.
            if (it == outstanding_.end() || it->second.address != from.sin_addr.s_addr) continue;
            const double ms =
                std::chrono::duration<double, std::milli>(now - it->second.sentAt).count();
            PingAnswer a;
            a.id = it->second.id;
            a.result.success = true;
            a.result.roundTripMs = std::max(0.001f, static_cast<float>(ms));
            finished.push_back(std::move(a));
            outstanding_.erase(it);
        }
    }

    // The caller does not know where the ping waits, so all three places are cleared; a place
    // without the id is left as it was.
    void Cancel(PingId id) override {
        // A scan, because the map is keyed by sequence number rather than by id.
        for (auto it = outstanding_.begin(); it != outstanding_.end(); ++it)
            if (it->second.id == id) {
                outstanding_.erase(it);
                break;
            }
        std::erase_if(failures_, [id](const PingAnswer& a) { return a.id == id; });
        tcp_.Cancel(id);
    }

    void SetFallback(const TcpEndpoint& endpoint) override { fallback_ = endpoint; }

private:
    struct Outstanding {
        PingId id;
        Clock::time_point sentAt;
        in_addr_t address;
    };

    // Opens the socket on first use and remembers the outcome, so a refusal is logged once and
    // openError_ serves every later ping.
    bool Open() {
        if (fd_ >= 0) return true;
        if (triedOpen_) return false;
        triedOpen_ = true;

        std::random_device rd;
        token_ = (static_cast<uint64_t>(rd()) << 32) ^ rd();
        ident_ = static_cast<uint16_t>(rd());
        nextSeq_ = static_cast<uint16_t>(rd());
        if (!useIcmp_) {
            openError_ = "ICMP is not used";
            return false;
        }

        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ >= 0) return true;
        // Saved now, because the raw socket attempt overwrites errno and the messages below
        // explain the datagram refusal.
        const int dgramErr = errno;
        // Refused by ping_group_range; a process allowed raw sockets can still ping.
        fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ >= 0) {
            raw_ = true;
            // ICMP_ECHOREPLY is type 0, so the mask is ~1 = 0xfffffffe: only echo replies pass.
            // Poll checks the type as well.
            IcmpFilter filter{~(1u << ICMP_ECHOREPLY)};
            ::setsockopt(fd_, SOL_RAW, kIcmpFilterOption, &filter, sizeof filter);
            Debug::LogFormat("Ping: datagram ICMP sockets are not permitted ({}); using a raw socket",
                             std::strerror(dgramErr));
            return true;
        }
        if (dgramErr == EACCES || dgramErr == EPERM)
            openError_ = std::string("ICMP sockets are not permitted (") + std::strerror(dgramErr) +
                         "; see net.ipv4.ping_group_range)";
        else
            openError_ = std::string("cannot open an ICMP socket: ") + std::strerror(dgramErr);
        if (fallback_.empty())
            Debug::LogWarningFormat("Ping: {}; pings will fail", openError_);
        else
            Debug::LogWarningFormat("Ping: {}; pings become TCP connects", openError_);
        return false;
    }

    void Fail(PingId id, std::string error) {
        PingAnswer a;
        a.id = id;
        a.result.error = std::move(error);
        failures_.push_back(std::move(a));
    }

    const bool useIcmp_;
    TcpEndpoint fallback_;
    TcpConnectProbes tcp_;
    bool announcedFallback_ = false;
    int fd_ = -1;
    bool raw_ = false;
    bool triedOpen_ = false;
    std::string openError_;
    uint64_t token_ = 0;
    uint16_t ident_ = 0;
    uint16_t nextSeq_ = 0;
    // Keyed by sequence number in host byte order.
    std::unordered_map<uint16_t, Outstanding> outstanding_;
    std::vector<PingAnswer> failures_;
};

}  // namespace

std::unique_ptr<PingSource> MakeIcmpPingSource(bool useIcmp) {
    return std::make_unique<IcmpPingSource>(useIcmp);
}

// A failure at any step returns the default endpoint, which is empty().
TcpEndpoint TcpEndpoint::FromUrl(const std::string& url) {
    TcpEndpoint e;
    CURLU* u = curl_url();
    if (!u) return e;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        std::string h = host;
        // The URL form "[::1]" becomes "::1", since getaddrinfo takes IPv6 addresses without
        // brackets.
        if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
        const long n = std::strtol(port, nullptr, 10);
        if (!h.empty() && n > 0 && n <= 65535) {
            e.host = std::move(h);
            e.port = static_cast<uint16_t>(n);
        }
    }
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return e;
}

Ping::Ping() = default;
Ping::~Ping() = default;

bool Ping::IsValidAddress(const std::string& address) {
    in_addr addr{};
    return inet_pton(AF_INET, address.c_str(), &addr) == 1;
}

// Creates the ICMP source on first need and gives it the fallback that was stored while no source
// existed.
PingSource& Ping::source() {
    if (!source_) {
        source_ = MakeIcmpPingSource();
        source_->SetFallback(fallback_);
    }
    return *source_;
}

void Ping::SetFallback(const TcpEndpoint& endpoint) {
    if (endpoint == fallback_) return;
    fallback_ = endpoint;
    if (source_) source_->SetFallback(fallback_);
}

PingId Ping::Send(const std::string& address, float timeoutSeconds, PingCallback callback) {
    const PingId id = nextId_++;
    // Written so that a NaN time-out, which fails every comparison, also gets the default.
    const float seconds = timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds;
    Pending p;
    p.callback = std::move(callback);
    p.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(seconds));
    if (IsValidAddress(address)) {
        p.inSource = true;
        pending_.emplace(id, std::move(p));
        source().Start(id, address);
    } else {
        // The result is stored for Poll instead of being delivered here, so the caller has the id
        // before its callback runs.
        p.earlyResult.error = "not an IPv4 address: '" + address + "'";
        pending_.emplace(id, std::move(p));
    }
    return id;
}

bool Ping::Cancel(PingId id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return false;
    // A ping that failed early was never given to the source, so there is nothing to cancel there.
    if (it->second.inSource && source_) source_->Cancel(id);
    pending_.erase(it);
    return true;
}

void Ping::SetSource(std::unique_ptr<PingSource> source) {
    // Cancels the pending pings in the old source while it still exists; their ids would mean
    // nothing to the new one.
    OnShutdown();
    source_ = std::move(source);
    if (source_) source_->SetFallback(fallback_);
}

void Ping::OnShutdown() {
    if (source_)
        for (const auto& [id, p] : pending_)
            if (p.inSource) source_->Cancel(id);
    pending_.clear();
}

void Ping::Poll() {
    if (pending_.empty()) return;

    // Gather first, deliver after: a callback may send or cancel other pings.
    std::vector<PingAnswer> finished;
    for (const auto& [id, p] : pending_)
        if (!p.inSource) finished.push_back(PingAnswer{id, p.earlyResult});

    if (source_) source_->Poll(finished);

    const auto now = Clock::now();
    std::vector<PingId> expired;
    for (const auto& [id, p] : pending_)
        if (p.inSource && now >= p.deadline) expired.push_back(id);
    // Ids grow with each Send, so sorting delivers time-outs in sending order rather than in the
    // map's arbitrary order.
    std::sort(expired.begin(), expired.end());
    for (PingId id : expired) {
        // An answer collected in this poll wins over a deadline that has also passed.
        if (std::any_of(finished.begin(), finished.end(),
                        [id](const PingAnswer& a) { return a.id == id; }))
            continue;  // answered in this very poll
        // source_ is set here: a pending ping marked inSource went through source(), and SetSource
        // clears the pending pings before it swaps.
        source_->Cancel(id);
        finished.push_back(PingAnswer{id, PingResult{false, 0, "timed out"}});
    }

    for (const auto& a : finished) Deliver(a.id, a.result);
}

// Every result ends here, and the lookup ensures that a callback runs at most once, even if an
// earlier callback in the same poll cancelled this ping.
void Ping::Deliver(PingId id, const PingResult& result) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;  // cancelled, or an answer nobody waits for
    // The callback is moved out and the entry erased before the call: the callback may send or
    // cancel pings, which changes the map and could invalidate the iterator. Inside it, IsPending
    // is already false for this id.
    PingCallback cb = std::move(it->second.callback);
    pending_.erase(it);
    if (cb) cb(result);
}

}  // namespace engine
