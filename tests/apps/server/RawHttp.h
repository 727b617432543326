// A client on a raw TCP socket for the server tests: it sends exactly the bytes it is given
// (malformed framing, half requests, pipelines) and reads answers one by one.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rawhttp {

struct Response {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? "" : it->second;
    }
};

class Connection {
public:
    // `receiveBuffer` (bytes, 0 for the system's) set small makes a client that reads slowly.
    explicit Connection(int port, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        const int yes = 1;
        if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : fd_(o.fd_), buffer_(std::move(o.buffer_)) { o.fd_ = -1; }

    bool connected() const { return fd_ >= 0; }

    // False once the server has closed the connection (or reset it).
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    // Sends what the socket takes at once; the bytes sent.
    size_t SendWithoutWaiting(std::string_view bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        return sent;
    }

    // The next answer, or nullopt when none arrives whole within `seconds`. An answer to HEAD
    // announces a length but carries no body (`toHead`).
    std::optional<Response> Read(double seconds = 3.0, bool toHead = false) {
        const auto end = Deadline(seconds);
        size_t headEnd;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill(end)) return std::nullopt;
        Response r;
        const std::string head = buffer_.substr(0, headEnd + 2);
        if (head.size() < 12 || head.compare(0, 5, "HTTP/") != 0) return std::nullopt;
        r.status = std::stoi(head.substr(9, 3));
        for (size_t pos = head.find("\r\n") + 2; pos < head.size();) {
            const size_t eol = head.find("\r\n", pos);
            const std::string line = head.substr(pos, eol - pos);
            const size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            r.headers[name] = line.substr(v);
            pos = eol + 2;
        }
        buffer_.erase(0, headEnd + 4);
        if (r.status == 100 || toHead) return r;  // an interim answer has no body
        const size_t length = r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
        while (buffer_.size() < length)
            if (!Fill(end)) return std::nullopt;
        r.body = buffer_.substr(0, length);
        buffer_.erase(0, length);
        return r;
    }

    // True when the server closes the connection within `seconds` (anything it still sends
    // is dropped).
    bool ClosedByServer(double seconds = 3.0) {
        const auto end = Deadline(seconds);
        while (true) {
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return true;
        }
    }

    // Nothing at all arrives within `seconds` (the server neither answers nor closes).
    bool Silent(double seconds) {
        pollfd p{fd_, POLLIN, 0};
        return buffer_.empty() && ::poll(&p, 1, static_cast<int>(seconds * 1000)) == 0;
    }

private:
    static std::chrono::steady_clock::time_point Deadline(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds));
    }
    bool Fill(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return false;
        buffer_.append(buf, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string buffer_;
};

inline std::string Post(const std::string& target, const std::string& body,
                        const std::string& extraFields = "") {
    return "POST " + target + " HTTP/1.1\r\nHost: game\r\nContent-Type: application/json\r\n" +
           extraFields + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

inline const std::string kServerTime = Post("/UserRequests.php?t=19", std::string(1, '\0'));

}  // namespace rawhttp
