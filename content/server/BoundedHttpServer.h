// An httplib::Server whose connections are read by one polling thread instead of one worker
// each. A request reaches a worker only once it has arrived whole and its framing has passed
// HttpRequestReader; the worker answers it through the library's own request handling and
// writes the answer in one piece, or leaves what a client is slow to take to the polling
// thread. So a slow, idle or non-reading client holds a connection slot, never a worker, and
// keep-alive clients cannot starve the others.
//
// Limits: head and body sizes (431 / 413, the body refused from its announced length before
// it is read), a deadline for each request from its first byte (408), an idle time for
// kept-alive connections, a write time-out, requests per connection, a fixed number of
// workers and of open connections (503 past it). A refused request's connection is closed.
//
// Routes and handlers are installed as on any httplib::Server (GameServer::Install). Each
// request, answered or refused, is reported once to the request logger.
#pragma once
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "content/server/HttpRequestReader.h"

struct HttpServerLimits {
    HttpLimits http;
    int threads = 4;                   // workers answering complete requests
    int maxConnections = 1024;         // open at once; more are answered 503 and closed
    double requestTimeoutSeconds = 5;  // from a request's first byte to its last
    double idleTimeoutSeconds = 5;     // a kept-alive connection waiting for its next request
    double writeTimeoutSeconds = 5;    // to hand an answer to a client that does not read
    int keepAliveRequests = 1000;      // requests on one connection before it is closed
};

struct RequestLogEntry {
    std::string remote;        // "127.0.0.1:50412"
    std::string forwardedFor;  // X-Forwarded-For as a load balancer set it; empty when absent
    std::string method;        // empty when the request line never arrived whole
    std::string target;
    int status = 0;
    size_t bytesIn = 0;   // the request as received, head and body
    size_t bytesOut = 0;  // the answer as written
    double seconds = 0;   // from the request's first byte to its answer written
    std::string error;    // why the request was refused; empty when it was answered
};

// One line of JSON (no line break): time (UTC, milliseconds), then the entry's fields;
// forwarded_for and error only when set.
std::string FormatRequestLog(const RequestLogEntry& entry, std::chrono::system_clock::time_point at);

class BoundedHttpServer : public httplib::Server {
public:
    using RequestLogger = std::function<void(const RequestLogEntry&)>;

    // `log` is called from the server's threads, one call per request; it must be thread-safe.
    explicit BoundedHttpServer(HttpServerLimits limits = {}, RequestLogger log = {});
    ~BoundedHttpServer() override;
    BoundedHttpServer(const BoundedHttpServer&) = delete;
    BoundedHttpServer& operator=(const BoundedHttpServer&) = delete;

    // Binds `host`:`port` (0: a free port) with a listen queue deep enough for bursts of
    // connections; the port bound, or -1. Then listen_after_bind() serves.
    int Bind(const std::string& host, int port);

    const HttpServerLimits& limits() const { return limits_; }
    // Connections open now, idle ones included.
    size_t openConnections() const;

private:
    class Connections;
    class Queue;

    bool process_and_close_socket(socket_t sock) override;

    HttpServerLimits limits_;
    std::unique_ptr<Connections> connections_;
};
