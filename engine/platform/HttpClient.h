// HTTP requests over curl's multi interface. The client is a runtime system: every frame it
// drives the transfers without waiting (OnInput) and runs the callbacks of finished requests
// there, on the main thread. Nothing in a frame ever waits on the network.
//
//     auto& http = Runtime::current().GetSystem<HttpClient>();
//     http.Post(url, "{}", {{"Content-Type", "application/json"}}, 3.0f,
//               [](const HttpResult& r) { ... });
//
// Every request has a time-out (a whole-transfer limit, and the connect phase within it).
// Host names are resolved by curl's threaded resolver, so they do not block a frame either.
// At shutdown pending requests are dropped without their callbacks: by then the objects a
// callback would touch are being torn down.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/System.h"

namespace engine {

enum class HttpResultKind {
    Ok,            // the server answered with a 2xx status
    HttpError,     // the server answered with another status (status holds it)
    NetworkError,  // no answer: refused, unreachable, name not found, timed out, cancelled
};

struct HttpResult {
    HttpResultKind kind = HttpResultKind::NetworkError;
    long status = 0;    // HTTP status; 0 when no answer arrived
    std::string body;   // the answer's body (also for HttpError); empty on NetworkError
    std::string error;  // why it failed; empty when Ok

    bool ok() const { return kind == HttpResultKind::Ok; }
};

using HttpRequestId = uint64_t;  // 0 is never a request
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpCallback = std::function<void(const HttpResult&)>;

const char* HttpResultKindName(HttpResultKind kind);

class HttpClient : public System {
public:
    static constexpr SystemKind kind = SystemKind::Http;
    static constexpr float kDefaultTimeoutSeconds = 10.0f;  // used when a caller passes <= 0
    static constexpr size_t kMaxBodyBytes = 8u << 20;       // larger answers fail as NetworkError

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; the callback runs from a later Poll, never from inside these calls.
    // The body is sent byte for byte (an embedded zero byte included). timeoutSeconds bounds
    // the whole transfer.
    HttpRequestId Post(const std::string& url, std::string body, const HttpHeaders& headers,
                       float timeoutSeconds, HttpCallback callback);
    HttpRequestId Get(const std::string& url, const HttpHeaders& headers, float timeoutSeconds,
                      HttpCallback callback);

    // Stops a pending request; its callback never runs. False when it is not pending.
    bool Cancel(HttpRequestId id);
    bool IsPending(HttpRequestId id) const;
    size_t pendingCount() const { return requests_.size(); }

    // Advances the transfers and delivers finished ones; returns at once. Runs every frame.
    void Poll();

    void OnInput() override { Poll(); }
    void OnShutdown() override { CancelAll(); }

private:
    struct Request;

    HttpRequestId Start(const std::string& url, std::string* postBody,
                        const HttpHeaders& headers, float timeoutSeconds, HttpCallback callback);
    void Finish(HttpRequestId id, int curlCode);
    void CancelAll();

    void* multi_ = nullptr;  // CURLM*
    std::unordered_map<HttpRequestId, std::unique_ptr<Request>> requests_;
    HttpRequestId nextId_ = 1;
};

}  // namespace engine
