/*
 * Runs HTTP transfers on one curl multi handle. Start gives each request an id and a heap object
 * in requests_, which stays there until Finish, Cancel or CancelAll takes it out. Poll lets curl
 * move data, gathers the ids that are done and hands them to Finish, which builds the result and
 * runs the callback. A request that cannot start takes the same road: it keeps a null easy handle
 * and an error text, and a later Poll reports it.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// curl_global_init is not thread-safe and must run once before any other curl call; it stays
// initialised for the life of the process.
bool EnsureCurlInitialised() {
    static std::once_flag once;
    static bool ok = false;
    // A failed first attempt is remembered, not repeated: later clients get the same false and
    // keep multi_ null.
    std::call_once(once, [] {
        ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!ok) Debug::LogError("HttpClient: curl_global_init failed; requests will fail");
    });
    return ok;
}

// Loopback must never go through a proxy from the environment (tests, the local server).
std::string NoProxyList() {
    std::string list;
    if (const char* env = std::getenv("no_proxy")) list = env;
    else if (const char* env2 = std::getenv("NO_PROXY")) list = env2;
    // curl takes * as "every host" only when it stands alone, so nothing may be appended to it.
    if (list == "*") return list;
    if (!list.empty()) list += ",";
    return list + "localhost,127.0.0.1,::1";
}

HttpResult NetworkFailure(std::string error) {
    HttpResult r;
    r.kind = HttpResultKind::NetworkError;
    r.error = std::move(error);
    return r;
}

}  // namespace

const char* HttpResultKindName(HttpResultKind kind) {
    switch (kind) {
        case HttpResultKind::Ok: return "Ok";
        case HttpResultKind::HttpError: return "HttpError";
        case HttpResultKind::NetworkError: return "NetworkError";
    }
    return "?";
}

// During a transfer curl holds raw pointers to this object and its buffers, so it must not move.
// The map owns it through a unique_ptr, and a rehash moves only that pointer.
struct HttpClient::Request {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpCallback callback;
    std::string postBody;   // curl reads it in place; lives as long as the transfer
    std::string received;
    bool tooLarge = false;
    std::string startError;  // set when the transfer could not be started
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Request*>(user);
        const size_t n = size * count;
        // A body of exactly 8388608 bytes passes; one byte more stops the transfer. The flag lets
        // Finish tell this stop from other write errors.
        if (self->received.size() + n > kMaxBodyBytes) {
            self->tooLarge = true;
            return 0;  // aborts the transfer
        }
        self->received.append(data, n);
        return n;
    }

    ~Request() {
        // The easy handle goes first because it still refers to the header list. If it was added
        // to the multi handle, it must have been removed by now; Cancel, CancelAll and Finish do
        // that.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

HttpClient::HttpClient() {
    if (EnsureCurlInitialised()) multi_ = curl_multi_init();
    if (!multi_) Debug::LogError("HttpClient: curl_multi_init failed; requests will fail");
}

HttpClient::~HttpClient() {
    // The easy handles have to leave the multi handle before it is cleaned up.
    CancelAll();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequestId HttpClient::Post(const std::string& url, std::string body,
                               const HttpHeaders& headers, float timeoutSeconds,
                               HttpCallback callback) {
    return Start(url, &body, headers, timeoutSeconds, std::move(callback));
}

HttpRequestId HttpClient::Get(const std::string& url, const HttpHeaders& headers,
                              float timeoutSeconds, HttpCallback callback) {
    return Start(url, nullptr, headers, timeoutSeconds, std::move(callback));
}

HttpRequestId HttpClient::Start(const std::string& url, std::string* postBody,
                                const HttpHeaders& headers, float timeoutSeconds,
                                HttpCallback callback) {
    const HttpRequestId id = nextId_++;
    auto req = std::make_unique<Request>();
    req->callback = std::move(callback);
    Request& r = *req;
    // Stored before anything can fail, so that a request that never starts still has an entry for
    // Poll to report.
    requests_.emplace(id, std::move(req));

    if (!multi_) {
        r.startError = "HTTP is not available (curl failed to initialise)";
        return id;
    }
    r.easy = curl_easy_init();
    if (!r.easy) {
        r.startError = "curl_easy_init failed";
        return id;
    }

    const float seconds = timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds;
    // curl reads 0 as "no limit", so tiny values are raised: 0.0004 s is cut to 0 ms and becomes
    // 1, while 3 s gives 3000.
    const long timeoutMs = std::max(1L, static_cast<long>(seconds * 1000.0f));
    const std::string noProxy = NoProxyList();

    CURL* e = r.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Poll reads this id back to find the request that a finished handle belongs to.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    // Keeps curl from using signals, which would act on the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    // A URL with another scheme, such as file, fails and is reported as a NetworkError.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Speedway");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);

    if (postBody) {
        // Moved first, because the size and pointer below must come from the string's final place.
        // The explicit size lets the body hold zero bytes; without it curl would stop at the first
        // one.
        r.postBody = std::move(*postBody);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.postBody.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }

    // No "Expect: 100-continue" round trip for larger bodies.
    r.headers = curl_slist_append(r.headers, "Expect:");
    for (const auto& [name, value] : headers)
        r.headers = curl_slist_append(r.headers, (name + ": " + value).c_str());
    // curl does not copy the list, so the request keeps it until the handle is gone.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);

    if (CURLMcode mc = curl_multi_add_handle(static_cast<CURLM*>(multi_), e); mc != CURLM_OK) {
        r.startError = std::string("curl_multi_add_handle: ") + curl_multi_strerror(mc);
        curl_easy_cleanup(e);
        // A null handle marks the request as never started: Poll reports startError, and Cancel
        // has nothing to detach.
        r.easy = nullptr;
    }
    return id;
}

bool HttpClient::Cancel(HttpRequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return false;
    if (it->second->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    requests_.erase(it);
    return true;
}

bool HttpClient::IsPending(HttpRequestId id) const { return requests_.count(id) != 0; }

void HttpClient::CancelAll() {
    for (auto& [id, req] : requests_)
        if (req->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), req->easy);
    requests_.clear();
}

void HttpClient::Poll() {
    if (requests_.empty()) return;

    // Gather first, deliver after: a callback may start or cancel other requests.
    std::vector<std::pair<HttpRequestId, int>> done;
    // Finish takes the text from startError for these and does not use the code given here.
    for (const auto& [id, req] : requests_)
        if (!req->easy) done.emplace_back(id, CURLE_FAILED_INIT);
    // The map has no order, so sorting reports failed starts in the order they were made. Finished
    // transfers follow in the order curl names them.
    std::sort(done.begin(), done.end());

    if (multi_) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);  // non-blocking: does what is ready and returns
        int left = 0;
        // The id and code are copied out because a message is no longer valid once its handle is
        // removed, which Finish does.
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            done.emplace_back(static_cast<HttpRequestId>(reinterpret_cast<uintptr_t>(priv)),
                              static_cast<int>(msg->data.result));
        }
    }
    // Requests started by a callback are not in done, so they wait for a later Poll.
    for (const auto& [id, code] : done) Finish(id, code);
}

void HttpClient::Finish(HttpRequestId id, int curlCode) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;  // cancelled by an earlier callback of this poll
    // Taken out of the map before the callback runs, since the callback may change the map.
    // IsPending is already false for this id by then, and the request itself lives until this
    // function returns.
    std::unique_ptr<Request> req = std::move(it->second);
    requests_.erase(it);

    HttpResult result;
    if (!req->easy) {
        result = NetworkFailure(req->startError);
    } else {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), req->easy);
        const auto code = static_cast<CURLcode>(curlCode);
        long status = 0;
        curl_easy_getinfo(req->easy, CURLINFO_RESPONSE_CODE, &status);
        // Checked before the curl code: the stop made by Write also arrives as an error, and its
        // general text would hide the real reason.
        if (req->tooLarge) {
            result = NetworkFailure("answer larger than " + std::to_string(kMaxBodyBytes) + " bytes");
        } else if (code != CURLE_OK) {
            // curl may leave the buffer empty; the general text for the code is used then.
            result = NetworkFailure(req->errorBuffer[0] ? req->errorBuffer : curl_easy_strerror(code));
        } else if (status <= 0) {
            result = NetworkFailure("no HTTP status in the answer");
        } else {
            result.status = status;
            result.body = std::move(req->received);
            // 204 is Ok. 404 is an HttpError with the text "HTTP 404" and its body kept. Redirects
            // are not followed, so a 302 is an HttpError too.
            if (status >= 200 && status < 300) {
                result.kind = HttpResultKind::Ok;
            } else {
                result.kind = HttpResultKind::HttpError;
                result.error = "HTTP " + std::to_string(status);
            }
        }
    }
    if (req->callback) req->callback(result);
}

}  // namespace engine
