#include "content/server/BoundedHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// A refused request's connection is closed gracefully: our side shut, whatever the client
// still sends read and dropped for a moment, so that it sees the answer rather than a reset.
constexpr auto kLinger = std::chrono::milliseconds(1000);
constexpr size_t kLingerBytes = 4 * 1024 * 1024;
constexpr size_t kReadChunk = 16 * 1024;

Steady::duration Seconds(double s) {
    return std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(s));
}

const char* StatusText(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 417: return "Expectation Failed";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Error";
    }
}

// The answer to a refused request: the game's error body, and the connection closes.
std::string RefusalText(int status) {
    const std::string body = "{\"result\":-1}";
    return "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The status code of an answer the library wrote ("HTTP/1.1 200 OK..."), 0 when unreadable.
int StatusOf(const std::string& answer) {
    if (answer.size() < 12 || answer.compare(0, 5, "HTTP/") != 0) return 0;
    const size_t sp = answer.find(' ');
    if (sp == std::string::npos || sp + 4 > answer.size()) return 0;
    int status = 0;
    for (size_t i = sp + 1; i < sp + 4; ++i) {
        if (answer[i] < '0' || answer[i] > '9') return 0;
        status = status * 10 + (answer[i] - '0');
    }
    return status;
}

void Address(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int rc = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len)
                        : getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ip.clear();
    port = 0;
    if (rc != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    ip = text;
}

// Sends what it can without waiting; for the small refusals written from the polling thread.
void SendNow(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

enum class Sent { All, Blocked, Failed };

// Sends from `pos` on without waiting, as far as the socket takes it.
Sent SendSome(int fd, const std::string& bytes, size_t& pos) {
    while (pos < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + pos, bytes.size() - pos, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            pos += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Sent::Blocked : Sent::Failed;
    }
    return Sent::All;
}

// One request, whole and checked, as the library's request handling reads it; its answer
// is kept and written by the caller in one piece.
class RequestStream final : public httplib::Stream {
public:
    RequestStream(std::string request, int fd, const std::string& remoteIp, int remotePort)
        : in_(std::move(request)), fd_(fd), remoteIp_(remoteIp), remotePort_(remotePort) {}

    using httplib::Stream::write;
    bool is_readable() const override { return pos_ < in_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, in_.size() - pos_);
        std::memcpy(ptr, in_.data() + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remoteIp_;
        port = remotePort_;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(fd_, false, ip, port);
    }
    socket_t socket() const override { return fd_; }

    const std::string& answer() const { return out_; }

private:
    std::string in_;
    size_t pos_ = 0;
    std::string out_;
    int fd_;
    const std::string& remoteIp_;
    int remotePort_;
};

}  // namespace

std::string FormatRequestLog(const RequestLogEntry& e, std::chrono::system_clock::time_point at) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char stamp[40];
    const size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(stamp + n, sizeof stamp - n, ".%03dZ", static_cast<int>(ms % 1000));

    nlohmann::ordered_json j;
    j["time"] = stamp;
    j["remote"] = e.remote;
    if (!e.forwardedFor.empty()) j["forwarded_for"] = e.forwardedFor;
    j["method"] = e.method;
    j["target"] = e.target;
    j["status"] = e.status;
    j["bytes_in"] = e.bytesIn;
    j["bytes_out"] = e.bytesOut;
    j["ms"] = std::round(e.seconds * 1e6) / 1e3;
    if (!e.error.empty()) j["error"] = e.error;
    // Whatever a client put in its request line or fields stays one line of valid JSON.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The polling thread owns every connection; a worker borrows one while it answers it and
// hands it back, so a connection is only ever touched by one thread at a time.
class BoundedHttpServer::Connections {
public:
    Connections(BoundedHttpServer& server, RequestLogger log)
        : server_(server), limits_(server.limits_), log_(std::move(log)) {}
    ~Connections() { Stop(); }

    void Start();
    void Stop();
    void Adopt(int fd);
    size_t open() const { return open_; }

private:
    // Idle: waiting for a request; Reading: one under way; Busy: a worker has it; Writing:
    // an answer the client is slow to take; Closing: our side shut, lingering.
    enum class Phase { Idle, Reading, Busy, Writing, Closing };

    struct Conn {
        int fd = -1;
        std::string ip;
        int port = 0;
        std::string in;  // received and not yet used
        HttpRequestReader reader;
        Phase phase = Phase::Idle;
        Steady::time_point deadline;
        Steady::time_point started;  // first byte of the current request
        size_t lingered = 0;
        int served = 0;
        bool continueSent = false;
        std::string out;  // the answer being written, while Writing
        size_t outSent = 0;
        bool keepAfterWrite = false;
        RequestLogEntry entry;  // logged once the answer is written (or given up)
        std::string remote() const { return ip + ":" + std::to_string(port); }
    };
    enum class Next { Keep, Close, Write };
    struct Returned {
        Conn* conn;
        Next next;
    };

    void Wake();
    void PollLoop();
    void WorkLoop();
    void Receive(Conn& c, Steady::time_point now);
    void Examine(Conn& c, Steady::time_point now);
    void Refuse(Conn& c, int status, const std::string& why, Steady::time_point now);
    void BeginClose(Conn& c, Steady::time_point now);
    void Close(Conn& c);
    void Sweep();
    Next Serve(Conn& c);
    void Written(Conn& c, Steady::time_point now);
    void SendMore(Conn& c, Steady::time_point now);
    void Log(RequestLogEntry entry) const {
        if (log_) log_(entry);
    }

    BoundedHttpServer& server_;
    const HttpServerLimits& limits_;
    RequestLogger log_;

    std::mutex mutex_;
    std::condition_variable workReady_;
    std::deque<Conn*> work_;
    std::vector<int> incoming_;
    std::vector<Returned> returned_;
    bool running_ = false;
    bool stopping_ = false;
    bool workersStop_ = false;
    std::atomic<bool> closingAll_{false};
    std::atomic<size_t> open_{0};
    int wake_[2] = {-1, -1};

    std::unordered_map<int, std::unique_ptr<Conn>> conns_;  // the polling thread's only
    std::thread poller_;
    std::vector<std::thread> workers_;
};

void BoundedHttpServer::Connections::Start() {
    std::lock_guard lock(mutex_);
    if (running_) return;
    if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    running_ = true;
    stopping_ = workersStop_ = false;
    closingAll_ = false;
    poller_ = std::thread([this] { PollLoop(); });
    for (int i = 0; i < std::max(1, limits_.threads); ++i) workers_.emplace_back([this] { WorkLoop(); });
}

void BoundedHttpServer::Connections::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (!running_) return;
        stopping_ = true;
    }
    closingAll_ = true;
    Wake();
    poller_.join();  // ends once no worker holds a connection
    {
        std::lock_guard lock(mutex_);
        workersStop_ = true;
    }
    workReady_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
    wake_[0] = wake_[1] = -1;
    running_ = false;
}

void BoundedHttpServer::Connections::Wake() {
    if (wake_[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_[1], &b, 1);
    }
}

void BoundedHttpServer::Connections::Adopt(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    {
        std::lock_guard lock(mutex_);
        if (!running_ || stopping_) {
            ::close(fd);
            return;
        }
        incoming_.push_back(fd);
    }
    Wake();
}

void BoundedHttpServer::Connections::PollLoop() {
    std::vector<pollfd> fds;
    std::vector<Conn*> polled;
    while (true) {
        std::vector<int> fresh;
        std::vector<Returned> back;
        bool stopping = false;
        {
            std::lock_guard lock(mutex_);
            fresh.swap(incoming_);
            back.swap(returned_);
            stopping = stopping_;
        }
        auto now = Steady::now();
        for (int fd : fresh) {
            if (stopping) {
                ::close(fd);
                continue;
            }
            auto conn = std::make_unique<Conn>();
            conn->fd = fd;
            conn->reader = HttpRequestReader(limits_.http);
            Address(fd, true, conn->ip, conn->port);
            conn->deadline = now + Seconds(limits_.requestTimeoutSeconds);
            Conn& c = *conn;
            conns_.emplace(fd, std::move(conn));
            ++open_;
            if (conns_.size() > static_cast<size_t>(std::max(1, limits_.maxConnections))) {
                c.started = now;
                Refuse(c, 503, "too many open connections", now);
            }
        }
        for (const Returned& r : back) {
            Conn& c = *r.conn;
            if (r.next == Next::Write) {
                // The client does not read as fast as we answer: the rest goes out from here,
                // and the worker is free for others.
                c.phase = Phase::Writing;
                c.deadline = now + Seconds(limits_.writeTimeoutSeconds);
            } else if (r.next == Next::Close) {
                BeginClose(c, now);
            } else {
                Written(c, now);
            }
        }
        if (stopping) {
            std::vector<Conn*> done;
            for (auto& [fd, c] : conns_)
                if (c->phase != Phase::Busy) done.push_back(c.get());
            for (Conn* c : done) {
                if (c->phase == Phase::Writing) {
                    c->entry.error = "server stopped before the client took the answer";
                    Log(std::move(c->entry));
                }
                Close(*c);
            }
            Sweep();
            if (conns_.empty()) break;
        }

        fds.clear();
        polled.clear();
        fds.push_back({wake_[0], POLLIN, 0});
        auto nearest = now + std::chrono::seconds(1);
        for (auto& [fd, c] : conns_) {
            if (c->phase == Phase::Busy) continue;
            // No more of a pipeline is read while an answer waits to be taken.
            fds.push_back({fd, static_cast<short>(c->phase == Phase::Writing ? POLLOUT : POLLIN), 0});
            polled.push_back(c.get());
            nearest = std::min(nearest, c->deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - now).count() + 1;
        const int rc = ::poll(fds.data(), fds.size(), static_cast<int>(std::clamp<long long>(wait, 0, 1000)));
        if (rc < 0 && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        now = Steady::now();
        if (fds[0].revents) {
            char drain[64];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        for (size_t i = 0; i < polled.size(); ++i) {
            Conn& c = *polled[i];
            if (fds[i + 1].revents) {
                if (c.phase == Phase::Writing)
                    SendMore(c, now);
                else
                    Receive(c, now);
                if (c.fd < 0) continue;  // closed
            }
            if (c.phase != Phase::Busy && now >= c.deadline) {
                if (c.phase == Phase::Reading) {
                    Refuse(c, 408,
                           "request not complete within " +
                               fmt::format("{:g}", limits_.requestTimeoutSeconds) + " s",
                           now);
                } else if (c.phase == Phase::Writing) {
                    c.entry.error = "client did not take the answer";
                    Log(std::move(c.entry));
                    Close(c);
                } else {
                    Close(c);  // idle past its time, or done lingering
                }
            }
        }
        Sweep();
    }
    std::lock_guard lock(mutex_);
    for (int fd : incoming_) ::close(fd);
    incoming_.clear();
}

void BoundedHttpServer::Connections::Receive(Conn& c, Steady::time_point now) {
    char buf[kReadChunk];
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) {
        Close(c);  // the client went away (mid-request or not: nothing to answer)
        return;
    }
    if (c.phase == Phase::Closing) {
        c.lingered += static_cast<size_t>(n);
        if (c.lingered > kLingerBytes) Close(c);
        return;
    }
    c.in.append(buf, static_cast<size_t>(n));
    Examine(c, now);
}

void BoundedHttpServer::Connections::Examine(Conn& c, Steady::time_point now) {
    if (c.phase == Phase::Idle) {
        c.phase = Phase::Reading;
        c.started = now;
        c.deadline = now + Seconds(limits_.requestTimeoutSeconds);
    }
    switch (c.reader.Advance(c.in)) {
    case HttpRequestReader::Progress::NeedMore:
        if (c.reader.headRead() && c.reader.head().expectContinue && !c.continueSent) {
            SendNow(c.fd, "HTTP/1.1 100 Continue\r\n\r\n");
            c.continueSent = true;
        }
        return;
    case HttpRequestReader::Progress::Ready: {
        c.phase = Phase::Busy;
        {
            std::lock_guard lock(mutex_);
            work_.push_back(&c);
        }
        workReady_.notify_one();
        return;
    }
    case HttpRequestReader::Progress::Rejected:
        Refuse(c, c.reader.rejectStatus(), c.reader.rejectReason(), now);
        return;
    }
}

void BoundedHttpServer::Connections::Refuse(Conn& c, int status, const std::string& why,
                                            Steady::time_point now) {
    const std::string answer = RefusalText(status);
    SendNow(c.fd, answer);
    RequestLogEntry entry;
    entry.remote = c.remote();
    // Filled as far as the reader got: the request line may have been read when a field failed.
    entry.method = c.reader.head().method;
    entry.target = c.reader.head().target;
    if (const std::string* f = c.reader.head().Find("X-Forwarded-For")) entry.forwardedFor = *f;
    entry.status = status;
    entry.bytesIn = c.in.size();
    entry.bytesOut = answer.size();
    entry.seconds = std::chrono::duration<double>(now - c.started).count();
    entry.error = why;
    Log(std::move(entry));
    BeginClose(c, now);
}

void BoundedHttpServer::Connections::BeginClose(Conn& c, Steady::time_point now) {
    ::shutdown(c.fd, SHUT_WR);
    c.phase = Phase::Closing;
    c.deadline = now + kLinger;
    c.in.clear();
    c.in.shrink_to_fit();
}

// Entries stay in conns_ (the loop may be walking them) until Sweep; no new connection is
// added between the two, so a reused descriptor number never meets its old entry.
void BoundedHttpServer::Connections::Close(Conn& c) {
    if (c.fd < 0) return;
    ::close(c.fd);
    c.fd = -1;
    --open_;
}

void BoundedHttpServer::Connections::Sweep() {
    for (auto it = conns_.begin(); it != conns_.end();)
        it = it->second->fd < 0 ? conns_.erase(it) : std::next(it);
}

void BoundedHttpServer::Connections::WorkLoop() {
    while (true) {
        Conn* c = nullptr;
        {
            std::unique_lock lock(mutex_);
            workReady_.wait(lock, [&] { return !work_.empty() || workersStop_; });
            if (work_.empty()) return;
            c = work_.front();
            work_.pop_front();
        }
        const Next next = Serve(*c);
        {
            std::lock_guard lock(mutex_);
            returned_.push_back({c, next});
        }
        Wake();
    }
}

BoundedHttpServer::Connections::Next BoundedHttpServer::Connections::Serve(Conn& c) {
    const HttpRequestHead& head = c.reader.head();
    ++c.served;
    const bool close = !head.keepAlive || c.served >= limits_.keepAliveRequests || closingAll_;
    RequestStream stream(c.reader.Canonical(close), c.fd, c.ip, c.port);
    bool closedByLibrary = false;
    try {
        server_.process_request(stream, close, closedByLibrary, nullptr);
    } catch (...) {
        stream.write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        closedByLibrary = true;
    }

    RequestLogEntry& entry = c.entry;
    entry = RequestLogEntry{};
    entry.remote = c.remote();
    if (const std::string* f = head.Find("X-Forwarded-For")) entry.forwardedFor = *f;
    entry.method = head.method;
    entry.target = head.target;
    entry.status = StatusOf(stream.answer());
    entry.bytesIn = c.reader.requestBytes();
    entry.bytesOut = stream.answer().size();

    c.in.erase(0, c.reader.requestBytes());
    c.reader.Reset();
    c.continueSent = false;
    c.keepAfterWrite = !close && !closedByLibrary;
    c.out = stream.answer();
    c.outSent = 0;
    switch (SendSome(c.fd, c.out, c.outSent)) {
    case Sent::All:
        return Next::Keep;  // the polling thread logs it and carries on with the connection
    case Sent::Blocked:
        return Next::Write;
    case Sent::Failed:
        break;
    }
    entry.error = "client went away before the answer";
    entry.seconds = std::chrono::duration<double>(Steady::now() - c.started).count();
    Log(std::move(entry));
    return Next::Close;
}

// The answer is out: logged, then the connection waits for the next request or closes.
void BoundedHttpServer::Connections::Written(Conn& c, Steady::time_point now) {
    c.entry.seconds = std::chrono::duration<double>(now - c.started).count();
    Log(std::move(c.entry));
    c.out.clear();
    c.out.shrink_to_fit();
    if (!c.keepAfterWrite) {
        BeginClose(c, now);
        return;
    }
    c.phase = Phase::Idle;
    c.deadline = now + Seconds(limits_.idleTimeoutSeconds);
    if (!c.in.empty()) Examine(c, now);  // a pipelined request already here
}

void BoundedHttpServer::Connections::SendMore(Conn& c, Steady::time_point now) {
    switch (SendSome(c.fd, c.out, c.outSent)) {
    case Sent::All:
        Written(c, now);
        return;
    case Sent::Blocked:
        return;
    case Sent::Failed:
        c.entry.error = "client went away before the answer";
        Log(std::move(c.entry));
        Close(c);
        return;
    }
}

// The library hands each accepted socket to its task queue; this one runs the task at once,
// on the accepting thread, and the task only passes the socket on to the polling thread.
class BoundedHttpServer::Queue final : public httplib::TaskQueue {
public:
    explicit Queue(Connections& connections) : connections_(connections) {}
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override { connections_.Stop(); }

private:
    Connections& connections_;
};

BoundedHttpServer::BoundedHttpServer(HttpServerLimits limits, RequestLogger log)
    : limits_(limits), connections_(std::make_unique<Connections>(*this, std::move(log))) {
    new_task_queue = [this] {
        connections_->Start();
        return new Queue(*connections_);
    };
    // The library's own limits as a second line, and its Keep-Alive header telling the truth.
    set_payload_max_length(limits_.http.maxBodyBytes);
    set_keep_alive_max_count(static_cast<size_t>(std::max(1, limits_.keepAliveRequests)));
    set_keep_alive_timeout(static_cast<time_t>(std::max(1.0, limits_.idleTimeoutSeconds)));
}

BoundedHttpServer::~BoundedHttpServer() {
    stop();
    connections_->Stop();
}

int BoundedHttpServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    // The library listens with a queue of 5: a burst of new connections would see dropped
    // handshakes and retry a second later. Listening again only deepens the queue.
    ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

size_t BoundedHttpServer::openConnections() const { return connections_->open(); }

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    connections_->Adopt(sock);
    return true;
}
