/*
 * Sends ICMP echo requests and matches the replies to callbacks, in two layers. Ping owns the
 * callbacks and deadlines, keyed by ping id; the source owns the socket and maps sequence numbers
 * to those ids. Send records a ping and passes it to the source. Poll then gathers early failures,
 * the source's answers and time-outs, in that order, and Deliver runs one callback for each ping
 * still pending.
 */
#include "engine/platform/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/core/Debug.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Linux's raw-socket filter (linux/icmp.h clashes with netinet/ip_icmp.h).
constexpr int kIcmpFilterOption = 1;
// Each set bit blocks the ICMP type with that number.
struct IcmpFilter {
    uint32_t data;
};

// Internet checksum: the ones' complement of the sum of big-endian 16-bit words, with carries
// folded back in. Words 0800, 0000, 1234 and 0001 (hex) add up to 1A35, which gives E5CA. The
// result is in network order, ready to be copied into the packet.
uint16_t Checksum(const uint8_t* data, size_t n) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (n & 1) sum += static_cast<uint32_t>(data[n - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

// Echo request: 8-byte header, then a token that tells our answers from anyone else's.
constexpr size_t kHeaderBytes = 8;
// Eight bytes of token and two of sequence number; the other six stay zero.
constexpr size_t kPayloadBytes = 16;

class IcmpPingSource final : public PingSource {
public:
    ~IcmpPingSource() override {
        if (fd_ >= 0) ::close(fd_);
    }

    // Errors are queued by Fail and handed out by Poll, so nothing is reported from inside this
    // call.
    void Start(PingId id, const std::string& address) override {
        in_addr addr{};
        if (inet_pton(AF_INET, address.c_str(), &addr) != 1) {
            Fail(id, "not an IPv4 address: '" + address + "'");
            return;
        }
        if (!Open()) {
            Fail(id, openError_);
            return;
        }
        // Wraps from 65535 to 0, so a number comes back only after 65536 others.
        const uint16_t seq = nextSeq_++;
        uint8_t packet[kHeaderBytes + kPayloadBytes] = {};
        packet[0] = ICMP_ECHO;
        packet[1] = 0;
        const uint16_t ident = htons(ident_);  // the kernel replaces it on datagram sockets
        const uint16_t seqN = htons(seq);
        std::memcpy(packet + 4, &ident, 2);
        std::memcpy(packet + 6, &seqN, 2);
        std::memcpy(packet + kHeaderBytes, &token_, sizeof token_);
        std::memcpy(packet + kHeaderBytes + sizeof token_, &seq, sizeof seq);
        // Computed last, over the whole packet, while the checksum field is still zero.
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
        // Recording after the send loses nothing: a quick reply waits in the socket until Poll
        // reads it.
        outstanding_[seq] = Outstanding{id, Clock::now(), addr.s_addr};
    }

    void Poll(std::vector<PingAnswer>& finished) override {
        // Handed over before the socket check, because a failed open leaves failures here and no
        // socket.
        for (auto& f : failures_) finished.push_back(std::move(f));
        failures_.clear();
        if (fd_ < 0) return;
        // Bounds the work in one call, so a flood of packets cannot hold up the frame. What is
        // left stays in the socket for the next call.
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
                // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes, so a 44-byte
                // packet leaves 24 for ICMP. Lengths under 20 or beyond the data are skipped.
                const size_t ipLen = static_cast<size_t>(buf[0] & 0x0f) * 4;
                if (ipLen < sizeof(iphdr) || len < ipLen) continue;
                icmp += ipLen;
                len -= ipLen;
            }
            // The length test also keeps the copies below inside the received data.
            if (len < kHeaderBytes + kPayloadBytes || icmp[0] != ICMP_ECHOREPLY || icmp[1] != 0)
                continue;
            uint16_t identN, seqN;
            std::memcpy(&identN, icmp + 4, 2);
            std::memcpy(&seqN, icmp + 6, 2);
            // A raw socket sees replies meant for other processes as well. On a datagram socket
            // the kernel has changed the identifier, so comparing it would reject our own replies.
            if (raw_ && ntohs(identN) != ident_) continue;
            uint64_t token;
            std::memcpy(&token, icmp + kHeaderBytes, sizeof token);
            if (token != token_) continue;
            auto it = outstanding_.find(ntohs(seqN));
            // A duplicate reply finds no entry, since the first one erased it. A reply from
            // another address leaves the entry waiting.
            if (it == outstanding_.end() || it->second.address != from.sin_addr.s_addr) continue;
            const double ms =
                std::chrono::duration<double, std::milli>(now - it->second.sentAt).count();
            PingAnswer a;
            a.id = it->second.id;
            a.result.success = true;
            // The lower limit keeps a success above zero even when the clock shows no difference.
            a.result.roundTripMs = std::max(0.001f, static_cast<float>(ms));
            finished.push_back(std::move(a));
            outstanding_.erase(it);
        }
    }

    void Cancel(PingId id) override {
        // The map is keyed by sequence number, so finding a ping id takes a scan.
        for (auto it = outstanding_.begin(); it != outstanding_.end(); ++it)
            if (it->second.id == id) {
                outstanding_.erase(it);
                break;
            }
        // A ping whose send failed is waiting here instead, and must not be reported either.
        std::erase_if(failures_, [id](const PingAnswer& a) { return a.id == id; });
    }

private:
    struct Outstanding {
        PingId id;
        Clock::time_point sentAt;
        in_addr_t address;
    };

    bool Open() {
        if (fd_ >= 0) return true;
        // The socket is tried once. After a failure, later pings get the same openError_ without
        // another attempt.
        if (triedOpen_) return false;
        triedOpen_ = true;

        std::random_device rd;
        // Random values keep two running processes from taking each other's replies as their own.
        token_ = (static_cast<uint64_t>(rd()) << 32) ^ rd();
        ident_ = static_cast<uint16_t>(rd());
        nextSeq_ = static_cast<uint16_t>(rd());

        // Non-blocking mode is what ends the read loop in Poll when the socket is empty.
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ >= 0) return true;
        // Saved now because the next socket call may overwrite errno; the messages below give the
        // first refusal.
        const int dgramErr = errno;
        // Refused by ping_group_range; a process allowed raw sockets can still ping.
        fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ >= 0) {
            raw_ = true;
            // ICMP_ECHOREPLY is 0, so the mask is 0xFFFFFFFE and only echo replies pass.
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
        Debug::LogWarningFormat("Ping: {}; pings will fail", openError_);
        return false;
    }

    void Fail(PingId id, std::string error) {
        PingAnswer a;
        a.id = id;
        a.result.error = std::move(error);
        failures_.push_back(std::move(a));
    }

    int fd_ = -1;
    bool raw_ = false;
    bool triedOpen_ = false;
    std::string openError_;
    uint64_t token_ = 0;
    uint16_t ident_ = 0;
    uint16_t nextSeq_ = 0;
    std::unordered_map<uint16_t, Outstanding> outstanding_;
    std::vector<PingAnswer> failures_;
};

}  // namespace

std::unique_ptr<PingSource> MakeIcmpPingSource() { return std::make_unique<IcmpPingSource>(); }

Ping::Ping() = default;
Ping::~Ping() = default;

// inet_pton wants all four decimal parts, so "127.1" and host names are rejected.
bool Ping::IsValidAddress(const std::string& address) {
    in_addr addr{};
    return inet_pton(AF_INET, address.c_str(), &addr) == 1;
}

PingSource& Ping::source() {
    // Created on the first valid Send, so a source set before then means the ICMP one is never
    // made.
    if (!source_) source_ = MakeIcmpPingSource();
    return *source_;
}

PingId Ping::Send(const std::string& address, float timeoutSeconds, PingCallback callback) {
    const PingId id = nextId_++;
    const float seconds = timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds;
    Pending p;
    p.callback = std::move(callback);
    // Going through double keeps fractions: 2.5 s becomes 2500 ms worth of clock ticks.
    p.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(seconds));
    if (IsValidAddress(address)) {
        p.inSource = true;
        // The entry goes in before Start, so an answer has something to match.
        pending_.emplace(id, std::move(p));
        source().Start(id, address);
    } else {
        p.earlyResult.error = "not an IPv4 address: '" + address + "'";
        pending_.emplace(id, std::move(p));
    }
    return id;
}

bool Ping::Cancel(PingId id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return false;
    if (it->second.inSource && source_) source_->Cancel(id);
    pending_.erase(it);
    return true;
}

void Ping::SetSource(std::unique_ptr<PingSource> source) {
    // Pings left in the table would wait on a source that has never heard of them. Ids keep
    // counting up, so an old id cannot match a new ping.
    OnShutdown();
    source_ = std::move(source);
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
    // Early failures are left out, as they are already in finished.
    for (const auto& [id, p] : pending_)
        if (p.inSource && now >= p.deadline) expired.push_back(id);
    // The map has no order; sorting makes time-outs arrive in the order the pings were sent.
    std::sort(expired.begin(), expired.end());
    for (PingId id : expired) {
        // An answer read in this poll wins even if the deadline has passed.
        if (std::any_of(finished.begin(), finished.end(),
                        [id](const PingAnswer& a) { return a.id == id; }))
            continue;  // answered in this very poll
        // source_ cannot be null here: inSource is set only when Send goes on to use a source, and
        // SetSource empties the table before replacing it.
        source_->Cancel(id);
        finished.push_back(PingAnswer{id, PingResult{false, 0, "timed out"}});
    }

    // source_ is not used from here on, so a callback may even replace it.
    for (const auto& a : finished) Deliver(a.id, a.result);
}

void Ping::Deliver(PingId id, const PingResult& result) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;  // cancelled, or an answer nobody waits for
    // The callback is moved out and the entry erased before the call, because the callback may
    // send or cancel pings and so change the map. A second answer for the same id finds nothing.
    PingCallback cb = std::move(it->second.callback);
    pending_.erase(it);
    if (cb) cb(result);
}

}  // namespace engine
